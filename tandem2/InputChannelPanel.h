#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>
#include <controls/Windows.h>
#include <params/Identity.h>

#include <memory>

namespace varsel::component::tandem2
{

class Tandem2Component;

// One input strip of the two-channel screen (166 x 292): gain knob with gain-reduction
// ring, low cut, clip guard, phantom power (microphone only), preamp styles, "Denoise",
// "Comp", "MUTE", level meter with clip mark and the auto-gain button.
class InputChannelPanel : public NamedPanel, public ref::Identity, public DeviceRootReferrer
{
public:
    InputChannelPanel (tooltips::TooltipRange tooltip, ref::IdentityPath path, juce::String title, DeviceRoot* root,
                       int channelIndex);
    ~InputChannelPanel() override;

    void resized() override;

    // "Denoise" switched on: measurement mode, overlay and the denoise window.
    void openDenoiseWindow();
    // The auto-gain button: measurement mode, overlay and the auto-gain window.
    void openAutoGainWindow();
    void onCompressorClicked();
    // Completion of the denoise window: overlay away, "Denoise" shows the outcome,
    // measurement mode ends; a failure also switches denoise off on the unit.
    void onDenoiseFinished (bool success);
    // Completion of the auto-gain window.
    void onAutoGainFinished();
    // Enters (switching denoise and compressor off and covering them) or leaves the state
    // of a 96 kHz sample rate.
    void setHighSampleRateState (bool at96kHz);

    Tandem2Component& screen() const;

    Knob gainKnob;
    Picture channelIcon;
    RotaryMeter gainReductionRing;
    Button lowCutButton;
    Button clipGuardButton;
    Button cleanButton;
    Button warmButton;
    Button vividButton;
    Button denoiseButton;
    Button compressorButton;
    Button muteButton;
    Button autoGainButton;
    Picture levelScale;
    Meter levelMeter;
    ClipMark clipMark;
    int channelIndex;
    ButtonDisabledOverlay denoiseCover;
    ButtonDisabledOverlay compressorCover;
    std::unique_ptr<Button> phantomPowerButton;

private:
    void endMeasurement();
};

} // namespace varsel::component::tandem2
