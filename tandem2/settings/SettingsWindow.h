#pragma once

#include <controls/DeviceRoot.h>
#include <controls/Indicators.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>
#include <controls/ImageButtons.h>
#include <controls/Windows.h>
#include <update/Update.h>

#include <functional>
#include <memory>

namespace varsel::component::tandem2
{

// The two-channel settings window; its type lets the header find an open one.
class SettingsWindow : public PopupWindow
{
public:
    // A window with a close button, owning the content.
    SettingsWindow (const juce::String& title, std::unique_ptr<juce::Component> content);
    ~SettingsWindow() override;
};

// The settings window's content: the collapsible audio, LED and custom-button sections
// on the left; versions, updates, program switches, links and the factory reset on the
// right. Device values are bound below "HardwareBox" of the screen's device tree.
class SettingsComponent : public Component,
                          public DeviceRootReferrer,
                          public ref::Identity,
                          public juce::ChangeListener
{
public:
    // `screenIdentity` is the two-channel screen's identity ("Main"); the window is not its
    // child, so the content names it as its explicit parent.
    SettingsComponent (ref::Identity* screenIdentity, DeviceRoot* root, std::function<void()> startTour);
    ~SettingsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    // A section header was clicked.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void onCheckForUpdates();
    void onManualUpdate();
    void onFirmwareFileChosen (const juce::FileChooser& chooser);
    void onAutomaticUpdatesToggled();
    void onSendUsageDataToggled();
    void onShowTooltipsToggled();
    void onRetriggerOnboardingToggled();
    // Asks before the device is reset; only a confirmed reset is sent.
    void onFactoryReset();

    // The text of the question before a factory reset, by the device's streaming mode.
    static juce::String factoryResetQuestion (int deviceMode);

    SeparatorLine titleSeparator { 0 };
    SeparatorLine columnSeparator { 1 };
    juce::Label titleLabel;
    juce::ConcertinaPanel sections;
    juce::OwnedArray<ConcertinaHeader> sectionHeaders;
    SeparatorLine versionSeparator { 0 };
    juce::Label programVersionLabel;
    juce::Label deviceNameLabel;
    juce::Label firmwareVersionLabel;
    VarselTextButton checkForUpdatesButton;
    VarselTextButton manualUpdateButton;
    juce::Label autoUpdateLabel;
    CapsuleToggleButton autoUpdateSwitch;
    juce::Label usageDataLabel;
    juce::HyperlinkButton learnMoreLink;
    CapsuleToggleButton usageDataSwitch;
    juce::Label tooltipsLabel;
    CapsuleToggleButton tooltipsSwitch;
    juce::Label onboardingLabel;
    CapsuleToggleButton onboardingSwitch;
    juce::HyperlinkButton registerLink;
    juce::HyperlinkButton onlineSupportLink;
    juce::HyperlinkButton fileBugLink;
    VarselTextButton factoryResetButton;
    juce::String settingsPrefix;
    std::unique_ptr<juce::FileChooser> firmwareChooser;
    std::unique_ptr<update::UpdateInfo> updateInfo;
    std::function<void()> startTour;
    // The icon beside the "Custom button" header's title.
    std::unique_ptr<Picture> customSectionIcon;

private:
    void createSections();
    void addIcon (ConcertinaHeader& header, int gap);
    void storeSwitch (const juce::String& name, const juce::Button& toggle);
    // Deletes the window of this content after the current event.
    void closeWindowLater();
};

// Opens the settings window into `handle`, or brings the open one to the front. The
// content is bound to the screen's device tree once, here.
void openSettingsWindow (OwningSafePointer<SettingsWindow>& handle, ref::Identity* screenIdentity, DeviceRoot* root,
                         std::function<void()> startTour);

// The addresses behind the window's links.
namespace links
{
juce::URL privacy();
juce::URL registration();
juce::URL onlineGuide();
juce::URL bugReport();
} // namespace links

} // namespace varsel::component::tandem2
