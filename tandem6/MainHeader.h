#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>
#include <controls/PresetComboBox.h>
#include <controls/Windows.h>
#include <params/PresetManager.h>

#include <functional>
#include <memory>

namespace varsel::component::tandem6
{

// The settings window of the six-channel screen.
class SettingsWindow : public PopupWindow
{
public:
    using PopupWindow::PopupWindow;
    ~SettingsWindow() override;
};

// The top band of the six-channel screen: logo, presets of the scope "main", sample rate
// and the settings button.
class MainHeader : public Panel, public DeviceRootReferrer
{
public:
    MainHeader (tooltips::TooltipRange tooltip, DeviceRoot* root, std::function<void()> tourCallback);
    ~MainHeader() override;

    void resized() override;

    // Opens the settings window, or brings the open one to the front.
    void openSettingsWindow();

    std::unique_ptr<juce::Drawable> logo;
    preset::PresetManager presetManager;
    juce::Label presetLabel;
    PresetComboBox presetSelector;
    juce::Label sampleRateLabel;
    ComboBox sampleRateSelector;
    Button settingsButton;
    OwningSafePointer<SettingsWindow> settingsWindow;
    std::function<void()> tourCallback;
};

} // namespace varsel::component::tandem6
