#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>
#include <controls/Windows.h>

#include <functional>

namespace varsel::component::tandem6
{

// The channel strip of one analogue input: auto-setup, gain, phantom power, low cut, phase,
// mute, the processing switches and windows, clip mark and meter, and the sends to the mixes.
class InputChannelPanel : public NamedPanel, public ref::Identity, public DeviceRootReferrer
{
public:
    InputChannelPanel (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths, const juce::String& title,
                       DeviceRoot* root);
    ~InputChannelPanel() override;

    void resized() override;

    void openEqualizerWindow();
    void openCompressorWindow();
    void openExpanderWindow();
    void openAutoSetupWindow();

    // The title the auto-setup wizard's window gets.
    juce::String autoSetupWindowTitle() const;

    Button autoSetupButton;
    Knob gainKnob;
    Button phantomSwitch, lowCutSwitch, phaseSwitch, muteSwitch;
    Button expanderSwitch, expanderWindowButton;
    Button compressorSwitch, compressorWindowButton;
    Button equalizerSwitch, equalizerWindowButton;
    ClipMark clipMark;
    Meter meter;
    VertSlider faderA, faderB;
    Picture scale;
    Button sendASwitch, sendBSwitch, linkSwitch;

    OwningSafePointer<PopupWindow> equalizerWindow, compressorWindow, expanderWindow;

private:
    // Brings the slot's window forward, or makes one with `create`, keeps it and binds it.
    void openWindow (OwningSafePointer<PopupWindow>& slot, const std::function<PopupWindow*()>& create);
};

} // namespace varsel::component::tandem6
