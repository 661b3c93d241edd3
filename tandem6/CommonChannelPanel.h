#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>
#include <controls/Windows.h>

#include <memory>

namespace varsel::component
{

// The short stereo strip of the six-channel screen (aux, mobile and the four playback pairs):
// levels, sends to the mixes, link and ducker. The aux and mobile strips show a "connect"
// picture instead of their controls while nothing is plugged in.
class CommonChannelPanel : public NamedPanel, public ref::ListeningPropertyBinder, public DeviceRootReferrer
{
public:
    CommonChannelPanel (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths, const juce::String& title,
                        bool inputStrip, DeviceRoot* root, int channelNumber);
    ~CommonChannelPanel() override;

    // Shows the controls only while the property at the path is 1.
    void setConnectionIndicator (ref::IdentityPath path, MultiRes picture, const juce::String& labelText);
    void showConnectedState (int value);
    void valueChanged (juce::Value&) override;
    void openDuckerWindow();
    void resized() override;

    tooltips::TooltipRange tooltip;
    int channelNumber;
    OwningSafePointer<PopupWindow> duckerWindow;
    std::unique_ptr<Picture> indicatorPicture;
    std::unique_ptr<juce::Label> indicatorLabel;
    int indicatorSlot = -1;
    int connectedValue = 0;

    Meter leftMeter, rightMeter;
    Picture divider;
    VertSlider faderA, faderB;
    Picture scale;
    Button sendASwitch, sendBSwitch, linkSwitch;
    Button duckerSwitch, duckerWindowButton;
};

} // namespace varsel::component
