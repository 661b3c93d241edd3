#pragma once

#include <controls/DeviceRoot.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>

#include <functional>
#include <memory>

namespace varsel::component::tandem2
{

class Tandem2Component;

// The content of the power-cycle window: the message, a 4 s wait with a progress bar,
// then "OK" (switch the device to the wanted mode) and "Cancel".
class PowerCycleComponent : public Component, public DeviceRootReferrer, public juce::Timer
{
public:
    PowerCycleComponent (DeviceRoot* root, int mode, const juce::String& text);
    ~PowerCycleComponent() override;

    // "OK": switches the device to the wanted mode when the screen and its device are
    // still there and the device is not in that mode yet, then closes the window. When
    // the switch fails (a unit in neither mode, a failed write), the window closes all
    // the same and the user is told why; nothing of the switch is left to send.
    void applyDeviceMode();
    // "Cancel": closes the window, nothing is written.
    void onCancel();

    void timerCallback() override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Ticks of the wait (100 ms each) before the buttons appear.
    static constexpr int waitTicks = 40;
    static constexpr int tickMs = 100;
    // Ticks of the running wait; shared by every window, back to 0 when a wait ends.
    static int tickCounter;

    std::unique_ptr<juce::Label> messageLabel;
    std::shared_ptr<VarselTextButton> okButton;
    std::shared_ptr<VarselTextButton> cancelButton;
    juce::ImageComponent icon;
    int wantedMode;
    double progress = 0.0;
    std::unique_ptr<juce::ProgressBar> progressBar;

    // Tells the user a text in a message box of its own; called after the window closed.
    std::function<void (const juce::String&)> showMessage;

private:
    void closeWindow();

    // The screen the window was opened from; null once that screen is gone (device
    // unplugged or restarted), and then "OK" only closes the window.
    juce::Component::SafePointer<Tandem2Component> screen;
};

// The modal window shown before a change of the streaming mode (and after a factory
// reset in that mode); it deletes itself when answered.
class PowerCycleWindow : public juce::DocumentWindow
{
public:
    PowerCycleWindow (DeviceRoot* root, int mode, const juce::String& text);
    ~PowerCycleWindow() override;

    DeviceRoot* root;
    PowerCycleComponent* content;
};

} // namespace varsel::component::tandem2
