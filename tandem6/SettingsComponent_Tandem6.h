#pragma once

#include "tandem6/SettingsSections.h"

#include <controls/Indicators.h>
#include <controls/TextButtons.h>
#include <update/Update.h>

#include <array>
#include <functional>
#include <memory>

namespace varsel::component::tandem6
{

// The content of the six-channel settings window: device settings and channel mapping on
// the left, versions, update buttons, program switches and links on the right.
class SettingsComponent_Tandem6 : public Component,
                                  public DeviceRootReferrer,
                                  public ref::Identity,
                                  private juce::ChangeListener
{
public:
    SettingsComponent_Tandem6 (ref::Identity* parentIdentity, DeviceRoot* root, std::function<void()> tourCallback);
    ~SettingsComponent_Tandem6() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void onCheckForUpdates();
    void onManualUpdate();
    void onFirmwareFileChosen (const juce::FileChooser& chooser);
    void onAutomaticUpdatesToggled();
    void onSendUsageDataToggled();
    void onShowTooltipsToggled();
    void onRetriggerOnboardingToggled();

    // Opens section i over the full height (the filler when i is the last).
    void expandSection (int index);

    SeparatorLine topSeparator { 0 }, columnSeparator { 1 };
    juce::Label titleLabel;
    SeparatorLine middleSeparator { 0 };
    juce::Label programVersionLabel, modelLabel, firmwareVersionLabel;
    VarselTextButton checkForUpdatesButton, manualUpdateButton;
    juce::Label automaticUpdatesLabel;
    CapsuleToggleButton automaticUpdatesSwitch { {} };
    juce::Label usageDataLabel;
    juce::HyperlinkButton learnMoreLink;
    CapsuleToggleButton usageDataSwitch { {} };
    juce::Label tooltipsLabel;
    CapsuleToggleButton tooltipsSwitch { {} };
    juce::Label onboardingLabel;
    CapsuleToggleButton onboardingSwitch { {} };
    juce::HyperlinkButton registerLink, supportLink, bugLink;
    settings::Section generalSettings { settings::generalSection };
    std::function<void()> tourCallback;
    std::unique_ptr<juce::FileChooser> firmwareChooser;
    std::unique_ptr<update::UpdateInfo> updateInfo;
    juce::ConcertinaPanel sections;
    std::array<std::unique_ptr<ConcertinaHeader>, 3> headers;

private:
    void createSections();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void storeSwitch (const juce::String& key, const juce::Button& button);
};

} // namespace varsel::component::tandem6
