#pragma once

#include <controls/ComboBox.h>
#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>

#include <functional>
#include <memory>

namespace varsel::component::tandem2
{

// The band at the top of the two-channel screen (773 x 50): logo, sample-rate selector
// and the button of the settings window.
class MainHeaderPanel : public Panel, public DeviceRootReferrer
{
public:
    MainHeaderPanel (tooltips::TooltipRange tooltip, DeviceRoot* root, MultiRes background, std::function<void()> tourCallback);
    ~MainHeaderPanel() override;

    void resized() override;
    // Opens the settings window, or brings the open one to the front.
    void openSettingsWindow();

    tooltips::TooltipRange tooltip;
    Button settingsButton;
    std::unique_ptr<Picture> logo;
    ComboBox sampleRateSelector;
    juce::Label sampleRateLabel;
    OwningSafePointer<juce::Component> settingsWindow;
    std::function<void()> tourCallback;
};

} // namespace varsel::component::tandem2
