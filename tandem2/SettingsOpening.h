#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::component::tandem2
{

class MainHeaderPanel;

// Builds the two-channel settings window for the header's screen, binds its content to
// the device tree and returns it (null when there is none to show).
juce::Component* openTandem2SettingsWindow (MainHeaderPanel& header);

} // namespace varsel::component::tandem2
