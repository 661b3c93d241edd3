#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel
{

// What the window content needs of a model screen (the six-channel and the two-channel
// screen both derive from it beside juce::Component).
class ModelScreen
{
public:
    virtual ~ModelScreen() = default;

    // Stops the screen's 20 ms tick and lets the device traffic settle (the call waits 40 ms).
    virtual void stopPolling() = 0;
};

// The window content as a model screen sees it: a screen that is about to write firmware
// finds it up its parent chain (findParentComponentOfClass<ScreenHost>()) and stops the
// hot-plug detector; the content does not start it again.
class ScreenHost
{
public:
    virtual ~ScreenHost() = default;

    virtual void stopUsbDetection() = 0;
};

} // namespace varsel
