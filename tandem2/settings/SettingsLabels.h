#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::component::tandem2
{

// A settings-window label: the given colour, regular font of height 14, centred-left,
// a right border of 5.
void styleSettingsLabel (juce::Label& label, const juce::String& text, juce::Colour colour,
                         juce::Justification justification = juce::Justification::centredLeft);

// The look-and-feel colour of a role, from the desktop default look-and-feel.
juce::Colour settingsColour (int colourId);

} // namespace varsel::component::tandem2
