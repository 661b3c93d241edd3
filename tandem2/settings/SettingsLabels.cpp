#include "SettingsLabels.h"

#include <app/Fonts.h>

namespace varsel::component::tandem2
{

void styleSettingsLabel (juce::Label& label, const juce::String& text, juce::Colour colour, juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, colour);
    label.setFont (makeFont (14.0f));
    label.setJustificationType (justification);
    label.setBorderSize ({ 0, 0, 0, 5 });
}

juce::Colour settingsColour (int colourId)
{
    return juce::LookAndFeel::getDefaultLookAndFeel().findColour (colourId);
}

} // namespace varsel::component::tandem2
