#include "app/program/PlaceholderScreen.h"

#include "app/Fonts.h"
#include "app/ZTLookAndFeel.h"

namespace varsel::program
{

PlaceholderScreen::PlaceholderScreen (juce::String unitName_, juce::String serial_, int naturalWidth, int naturalHeight)
    : unitName (std::move (unitName_)), serial (std::move (serial_))
{
    setSize (naturalWidth, naturalHeight);
}

void PlaceholderScreen::paint (juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    g.fillAll (lf.findColour (ZTLookAndFeel::windowBackgroundColourId));
    g.setColour (lf.findColour (ZTLookAndFeel::textColourId));
    g.setFont (juce::Font (getLanguageFontName(), 40.0f, juce::Font::bold));
    auto area = getLocalBounds();
    g.drawText (unitName, area.removeFromTop (getHeight() / 2 + 20), juce::Justification::centredBottom);
    g.setFont (juce::Font (getLanguageFontName(), 20.0f, juce::Font::plain));
    g.drawText (serial, area.reduced (0, 10), juce::Justification::centredTop);
}

} // namespace varsel::program
