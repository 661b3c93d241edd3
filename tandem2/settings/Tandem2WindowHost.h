#pragma once

#include <controls/DeviceRoot.h>

#include <juce_core/juce_core.h>

#include <functional>

namespace VSL::Tandem2
{
class Tandem2Device;
}

namespace varsel::component::tandem2
{

// What the settings window and the auto-setup wizard need of the two-channel screen
// beyond its device tree. The screen implements it beside DeviceRoot; the windows find
// it with a dynamic cast of the DeviceRoot they were given.
class Tandem2WindowHost
{
public:
    virtual ~Tandem2WindowHost() = default;

    // The screen's device; null when the screen has none.
    virtual VSL::Tandem2::Tandem2Device* getTandem2Device() = 0;
    // The device's streaming mode read when the screen was built: 0 normal, 1 macOS streaming.
    virtual int getDeviceMode() = 0;
    virtual juce::String getProgramVersion() = 0;
    // Major, minor and patch joined by "."; empty when the device gave no information.
    virtual juce::String getFirmwareVersion() = 0;

    // Stops the 20 ms poll and lets the traffic settle.
    virtual void stopPolling() = 0;
    // One full sync, then the 20 ms poll runs again. Throws the back-end's exception.
    virtual void resumePolling() = 0;
    // Shows or hides the dimming over the input strips and disables or enables the
    // "Autosetup" button with it; kind 0 auto gain, 1 denoise, any other the wizard.
    virtual void showMeasurementOverlay (bool show, int kind) = 0;

    // Opens the power-cycle window that switches the device to `mode` on "OK", with the
    // given text. `beforeSwitch`, when set, runs on "OK" before the mode is written and
    // never on "Cancel".
    virtual void openPowerCycleWindow (int mode, const juce::String& text, std::function<void()> beforeSwitch) = 0;
};

// The screen behind `root` as a window host, or null. A two-channel screen that does not
// implement the interface itself is reached through a stand-in that forwards to it; the
// pointer is then only good for the current call.
Tandem2WindowHost* findWindowHost (DeviceRoot* root);

} // namespace varsel::component::tandem2
