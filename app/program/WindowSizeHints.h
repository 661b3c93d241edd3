#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel
{

// The size rules of a resizable window, in the window's own (client) pixels.
struct WindowSizeRules
{
    int minimumWidth = 0, minimumHeight = 0;
    int maximumWidth = 0, maximumHeight = 0;
    // The shape the window keeps; 0 when it may take any.
    int aspectWidth = 0, aspectHeight = 0;
};

// Tells the window manager the window's size limits and aspect ratio, so that a corner
// dragged by the user keeps the shown view's shape and the limits; every later record of the
// window's place and size that the framework writes carries them too. Does nothing for a
// window without a native peer.
void announceWindowSizeRules (juce::Component& window, const WindowSizeRules& rules);

// The window goes: its rules are no longer added to what is written for it.
void forgetWindowSizeRules (juce::Component& window);

} // namespace varsel
