#pragma once

#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>

#include <array>

// Pictures and caption colours shared by the parts of the two-channel screen.
namespace varsel::component::tandem2::art
{

// The four state pictures (normal, down, over, on) named base + "_normal" and so on.
inline std::array<MultiRes, 4> keySet (const juce::String& base)
{
    return { artwork::picture ((base + "_normal").toRawUTF8()), artwork::picture ((base + "_down").toRawUTF8()),
             artwork::picture ((base + "_over").toRawUTF8()), artwork::picture ((base + "_on").toRawUTF8()) };
}

// Caption colours of a key by state (normal, down, over, on).
inline const std::array<int, 4> plainColours { ZTLookAndFeel::textColourId, ZTLookAndFeel::textColourId,
                                               ZTLookAndFeel::textColourId, ZTLookAndFeel::textColourId };
inline const std::array<int, 4> accentColours { ZTLookAndFeel::textColourId, ZTLookAndFeel::textOnAccentColourId,
                                                ZTLookAndFeel::textColourId, ZTLookAndFeel::textOnAccentColourId };

} // namespace varsel::component::tandem2::art
