#pragma once

// Small helpers the six-channel strips share to build their widgets.

#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/MultiRes.h>
#include <params/Binding.h>
#include <params/IdentityPath.h>

#include <array>
#include <vector>

namespace varsel::component::tandem6
{

// The four pictures (normal, down, over, on) of a key of this screen.
inline std::array<MultiRes, 4> keyPictures (const juce::String& name)
{
    return { artwork::picture ((name + "_normal").toRawUTF8()), artwork::picture ((name + "_down").toRawUTF8()),
             artwork::picture ((name + "_over").toRawUTF8()), artwork::picture ((name + "_on").toRawUTF8()) };
}

// The same picture for down and on, as the switches show a pressed and a lit key alike.
inline std::array<MultiRes, 4> switchPictures (const juce::String& name)
{
    auto pictures = keyPictures (name);
    pictures[1] = pictures[3];
    return pictures;
}

// A two-state key: normal, and down, which also stands for over and on.
inline std::array<MultiRes, 4> twoStatePictures (const juce::String& name)
{
    const auto normal = artwork::picture ((name + "_normal").toRawUTF8());
    const auto on = artwork::picture ((name + "_on").toRawUTF8());
    return { normal, on, MultiRes(), MultiRes() };
}

// Caption colours of a switch: one colour in every state.
inline std::array<int, 4> plainCaption()
{
    return { ZTLookAndFeel::textColourId, ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId,
             ZTLookAndFeel::transparentColourId };
}

// Caption colours of a window button: accent while over, down or on.
inline std::array<int, 4> accentCaption()
{
    return { ZTLookAndFeel::textColourId, ZTLookAndFeel::accentColourId, ZTLookAndFeel::accentColourId,
             ZTLookAndFeel::accentColourId };
}

// One relative path of one or two elements.
inline std::vector<ref::IdentityPath> rel (const juce::Identifier& a)
{
    return ref::makeRelativePath (a);
}

inline std::vector<ref::IdentityPath> rel (const juce::Identifier& a, const juce::Identifier& b)
{
    return { ref::joinIdentifiers (a, b) };
}

// The paths of a send fader: its own level, the partner's level and the link flag.
inline std::vector<ref::IdentityPath> faderPaths (const juce::Identifier& own, const juce::Identifier& partner,
                                                  const juce::Identifier& link)
{
    return { ref::IdentityPath (own, true), ref::IdentityPath (partner, true), ref::IdentityPath (link, true) };
}

inline std::array<MultiRes, 2> faderTracks (const char* length)
{
    return { artwork::picture ((juce::String ("t6_fader_track_") + length).toRawUTF8()),
             artwork::picture ((juce::String ("t6_fader_track_disabled_") + length).toRawUTF8()) };
}

inline MultiRes faderFill (const char* length)
{
    return artwork::picture ((juce::String ("t6_fader_fill_") + length).toRawUTF8());
}

// Normal and disabled thumbs; no pressed thumb.
inline std::array<MultiRes, 3> faderThumbs()
{
    return { artwork::picture ("t6_fader_thumb"), MultiRes(), artwork::picture ("t6_fader_thumb_disabled") };
}

inline std::array<MultiRes, 2> meterPictures (const char* name)
{
    return { artwork::picture ((juce::String (name) + "_unlit").toRawUTF8()), artwork::picture ((juce::String (name) + "_lit").toRawUTF8()) };
}

// Binds every identity in a freshly opened window's content to the device tree.
inline void bindWindowContent (juce::Component* content, tree::Group* rootGroup)
{
    if (content == nullptr || rootGroup == nullptr || dynamic_cast<ref::Identity*> (content) == nullptr)
        return;
    ref::forEachIdentityRecursive (content, [rootGroup] (juce::Component* c) {
        if (auto* identity = dynamic_cast<ref::Identity*> (c))
            ref::bindIdentityToDeviceTree (identity, rootGroup);
    });
}

} // namespace varsel::component::tandem6
