#pragma once

#include <controls/ComboBox.h>
#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>

#include <memory>

namespace varsel::component::tandem6
{

// The narrow strip of one output: stereo meter, level fader, the mix that feeds it and, for
// the speaker, headphone and mobile outputs, a mute switch.
class OutputChannelPanel : public NamedPanel, public ref::ListeningPropertyBinder
{
public:
    OutputChannelPanel (tooltips::TooltipRange tooltip, const juce::Identifier& group, MultiRes titlePicture, bool withMute);
    ~OutputChannelPanel() override;

    // Shows the controls only while the property at the path is 1.
    void setConnectionIndicator (ref::IdentityPath path, MultiRes picture);
    void showConnectedState (int value);
    void valueChanged (juce::Value&) override;
    void resized() override;

    tooltips::TooltipRange tooltip;
    Meter leftMeter, rightMeter;
    Picture scale;
    Picture divider;
    VertSlider fader;
    ComboBox sourceSelector;
    std::unique_ptr<Button> muteSwitch;
    std::unique_ptr<Picture> indicatorPicture;
    int indicatorSlot = -1;
    int connectedValue = 0;
};

} // namespace varsel::component::tandem6
