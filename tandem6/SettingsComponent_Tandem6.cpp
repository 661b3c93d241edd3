#include "tandem6/SettingsComponent_Tandem6.h"

#include "tandem6/Tandem6Component.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Layout.h>
#include <folders/SpecialFolders.h>
#include <device/Tandem6Device.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{

namespace
{

const char* const linkQuery = "?utm_medium=Software&utm_source=Zentrop&utm_campaign=TANDEM+6";

juce::Font linkFont()
{
    return juce::Font (getLanguageFontName(), 14.0f, juce::Font::underlined);
}

void styleRowLabel (juce::Label& label, const juce::String& text, int colourId = ZTLookAndFeel::textColourId,
                    juce::Justification justification = juce::Justification::centredLeft)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (makeFont (14.0f));
    label.setJustificationType (justification);
    label.setBorderSize ({ 1, 0, 1, 5 });
    label.setColour (juce::Label::textColourId, label.findColour (colourId));
}

void styleLink (juce::HyperlinkButton& link, const char* caption, const juce::String& url)
{
    link.setButtonText (juce::translate (caption));
    link.setURL (juce::URL (url));
    link.setColour (juce::HyperlinkButton::textColourId, link.findColour (ZTLookAndFeel::textColourId));
    link.setFont (linkFont(), false, juce::Justification::centredLeft);
}

// The link sized to its text at the area's position.
void shrinkLinkToText (juce::HyperlinkButton& link, juce::Rectangle<int> area)
{
    link.setBounds (area);
    link.changeWidthToFitText();
    link.setBounds (area.withWidth (juce::jmin (area.getWidth(), link.getWidth())));
}

Tandem6Component* screenOf (DeviceRoot* root)
{
    return root != nullptr ? root->asTandem6Component() : nullptr;
}

} // namespace

SettingsComponent_Tandem6::SettingsComponent_Tandem6 (ref::Identity* parentIdentity, DeviceRoot* root, std::function<void()> tour)
    : DeviceRootReferrer (root),
      ref::Identity (ids::HardwareBox),
      checkForUpdatesButton (1, juce::translate ("Check for updates"), makeBoldFont (14.0f)),
      manualUpdateButton (0, juce::translate ("Manual update"), makeBoldFont (14.0f)),
      tourCallback (std::move (tour))
{
    parent = parentIdentity;
    auto* screen = screenOf (root);
    const auto programVersion = screen != nullptr ? screen->programVersionText : juce::String ("5.1.1");
    const auto firmwareVersion = screen != nullptr ? screen->firmwareVersionText : juce::String ("0.0.0");
    updateInfo = std::make_unique<update::UpdateInfo> (programVersion, firmwareVersion);

    titleLabel.setText (juce::translate ("Settings"), juce::dontSendNotification);
    titleLabel.setFont (juce::Font (getLanguageFontName(), 16.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::topLeft);
    titleLabel.setBorderSize ({ 0, 0, 0, 5 });
    titleLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));

    const auto top = juce::Justification::topLeft;
    styleRowLabel (programVersionLabel, juce::translate ("ZENTROP version") + " " + programVersion, ZTLookAndFeel::textColourId, top);
    styleRowLabel (modelLabel, juce::translate ("TANDEM 6"), ZTLookAndFeel::accentColourId, top);
    styleRowLabel (firmwareVersionLabel, juce::translate ("firmware version") + " " + firmwareVersion, ZTLookAndFeel::textColourId, top);
    styleRowLabel (automaticUpdatesLabel, juce::translate ("Automatically check for updates and install?"));
    styleRowLabel (usageDataLabel, juce::translate ("Send usage data?"));
    styleRowLabel (tooltipsLabel, juce::translate ("Show tooltips"));
    styleRowLabel (onboardingLabel, juce::translate ("Retrigger onboarding"));

    styleLink (learnMoreLink, "Learn more", juce::String ("https://www.varsel-audio.example/about/privacy") + linkQuery);
    styleLink (registerLink, "Register your product at myVARSEL", juce::String ("https://my.varsel-audio.example/") + linkQuery);
    styleLink (supportLink, "Online support", juce::String ("https://www.varsel-audio.example/support/online-guides/tandem6") + linkQuery);
    styleLink (bugLink, "File a bug", "mailto:support@varsel-audio.example?subject=Zentrop&body=");

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &topSeparator, &columnSeparator, &titleLabel, &middleSeparator, &programVersionLabel, &modelLabel, &firmwareVersionLabel,
             &checkForUpdatesButton, &manualUpdateButton, &automaticUpdatesLabel, &automaticUpdatesSwitch, &usageDataLabel,
             &learnMoreLink, &usageDataSwitch, &tooltipsLabel, &tooltipsSwitch, &onboardingLabel, &onboardingSwitch, &registerLink,
             &supportLink, &bugLink, &sections })
        addAndMakeVisible (c);

    // One default with the screen's countdown: a missing "automaticUpdates" means on.
    automaticUpdatesSwitch.setToggleState (settings::getBoolValue (generalSettings, "automaticUpdates", true), juce::dontSendNotification);
    usageDataSwitch.setToggleState (settings::getBoolValue (generalSettings, "dataAnalytics", true), juce::dontSendNotification);
    tooltipsSwitch.setToggleState (settings::getBoolValue (generalSettings, "showTooltips", true), juce::dontSendNotification);
    onboardingSwitch.setToggleState (settings::getBoolValue (generalSettings, "onboardingDidNotRunYet", true), juce::dontSendNotification);

    checkForUpdatesButton.onClick = [this] { onCheckForUpdates(); };
    manualUpdateButton.onClick = [this] { onManualUpdate(); };
    automaticUpdatesSwitch.onClick = [this] { onAutomaticUpdatesToggled(); };
    usageDataSwitch.onClick = [this] { onSendUsageDataToggled(); };
    tooltipsSwitch.onClick = [this] { onShowTooltipsToggled(); };
    onboardingSwitch.onClick = [this] { onRetriggerOnboardingToggled(); };

    createSections();
    setSize (900, 550);
}

SettingsComponent_Tandem6::~SettingsComponent_Tandem6()
{
    for (auto& header : headers)
        if (header != nullptr)
            header->removeChangeListener (this);
}

void SettingsComponent_Tandem6::createSections()
{
    const auto headerFont = juce::Font (getLanguageFontName(), 14.0f, juce::Font::bold);
    const auto text = findColour (ZTLookAndFeel::textColourId), arrow = findColour (ZTLookAndFeel::concertinaArrowColourId);
    headers[0] = std::make_unique<ConcertinaHeader> (juce::translate ("General"), headerFont, text, arrow, juce::Rectangle<int> (12, 0, 5, 20), 8);
    headers[1] = std::make_unique<ConcertinaHeader> (juce::translate ("Channel mapping info"), headerFont, text, arrow,
                                                     juce::Rectangle<int> (12, 0, 5, 20), 8);
    headers[2] = std::make_unique<ConcertinaHeader> (juce::String(), juce::Font(), juce::Colour(), juce::Colour(), juce::Rectangle<int>(), 0);

    auto* filler = new Label ({}, {}, {}, juce::Justification::centredLeft, makeFont (13.0f));
    juce::Component* panels[] = { new GeneralSettingsComponent (deviceRoot), new MappingInfoComponent (deviceRoot), filler };
    for (int i = 0; i < 3; ++i)
    {
        auto& header = *headers[(std::size_t) i];
        header.addChangeListener (this);
        header.collapsedTop = 45 * i;
        if (i > 0)
            headers[(std::size_t) i - 1]->next = &header;
        sections.addPanel (-1, panels[i], true);
        sections.setCustomPanelHeader (panels[i], &header, false);
        sections.setPanelHeaderSize (panels[i], header.name.isNotEmpty() ? 45 : 0);
    }
}

void SettingsComponent_Tandem6::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* header = dynamic_cast<ConcertinaHeader*> (source);
    if (header == nullptr)
        return;
    int index = -1;
    for (int i = 0; i < (int) headers.size(); ++i)
        if (headers[(std::size_t) i].get() == header)
            index = i;
    if (index < 0)
        return;
    if (header->isExpanded())
        index = (int) headers.size() - 1;
    expandSection (index);
}

void SettingsComponent_Tandem6::expandSection (int index)
{
    if (auto* panel = sections.getPanel (index))
        sections.expandPanelFully (panel, false);
}

void SettingsComponent_Tandem6::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void SettingsComponent_Tandem6::resized()
{
    auto area = getLocalBounds();
    auto titleRow = area.removeFromTop (juce::jmin (area.getHeight(), 52));
    topSeparator.setBounds (titleRow.removeFromBottom (2));
    titleLabel.setBounds (titleRow.reduced (20, 0).withTrimmedTop (15).withHeight (22));

    auto left = area.removeFromLeft (juce::jmin (area.getWidth(), area.getWidth() / 2));
    columnSeparator.setBounds (area.removeFromLeft (2));
    auto right = area;
    left.removeFromTop (15);
    right.removeFromTop (15);
    sections.setBounds (left.reduced (20, 0).withTrimmedBottom (10));

    // The column's content starts 20 pixels right of the separator and keeps 20 free at
    // the right; `right` already begins after the separator.
    auto content = right.withTrimmedLeft (20).withWidth (juce::jmax (0, right.getWidth() - 40));
    const auto row = [&content] { return content.removeFromTop (juce::jmin (content.getHeight(), 30)); };

    programVersionLabel.setBounds (row());
    auto modelRow = row();
    fitLabelWidth (modelLabel, modelRow);
    firmwareVersionLabel.setBounds (modelLabel.getRight(), modelRow.getY(), modelRow.getWidth(), modelRow.getHeight());
    auto buttonRow = row();
    fitTextButton (checkForUpdatesButton, buttonRow, 140);
    fitTextButton (manualUpdateButton, buttonRow.withX (checkForUpdatesButton.getRight() + 20), 140);
    auto separatorRow = row();
    middleSeparator.setBounds (separatorRow.getX() - 20, separatorRow.getY(), right.getWidth(), separatorRow.getHeight());

    const auto switchIn = [] (juce::Rectangle<int> r) { return juce::Rectangle<int> (r.getRight() - 40, r.getY() + (r.getHeight() - 18) / 2, 40, 18); };

    auto automaticRow = row();
    automaticUpdatesLabel.setBounds (automaticRow.withTrimmedRight (40));
    automaticUpdatesSwitch.setBounds (switchIn (automaticRow));

    auto usageRow = row();
    fitLabelWidth (usageDataLabel, usageRow);
    shrinkLinkToText (learnMoreLink, juce::Rectangle<int> (usageDataLabel.getRight(), usageRow.getY(), usageRow.getWidth() - 40, usageRow.getHeight()));
    usageDataSwitch.setBounds (switchIn (usageRow));

    auto tooltipsRow = row();
    tooltipsLabel.setBounds (tooltipsRow.withTrimmedRight (40));
    tooltipsSwitch.setBounds (switchIn (tooltipsRow));

    auto onboardingRow = row();
    onboardingLabel.setBounds (onboardingRow.withTrimmedRight (40));
    onboardingSwitch.setBounds (switchIn (onboardingRow));

    for (auto* link : { &registerLink, &supportLink, &bugLink })
        shrinkLinkToText (*link, row());
}

void SettingsComponent_Tandem6::storeSwitch (const juce::String& key, const juce::Button& button)
{
    settings::setValue (generalSettings, key, button.getToggleState());
}

void SettingsComponent_Tandem6::onAutomaticUpdatesToggled()
{
    storeSwitch ("automaticUpdates", automaticUpdatesSwitch);
}

void SettingsComponent_Tandem6::onSendUsageDataToggled()
{
    storeSwitch ("dataAnalytics", usageDataSwitch);
}

void SettingsComponent_Tandem6::onShowTooltipsToggled()
{
    storeSwitch ("showTooltips", tooltipsSwitch);
}

void SettingsComponent_Tandem6::onRetriggerOnboardingToggled()
{
    storeSwitch ("onboardingDidNotRunYet", onboardingSwitch);
    if (! onboardingSwitch.getToggleState())
        return;
    if (tourCallback)
        tourCallback();
    // The window closes once the click has been handled; this component goes with it.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (window)] { delete safe.getComponent(); });
}

void SettingsComponent_Tandem6::onCheckForUpdates()
{
    auto* screen = screenOf (deviceRoot);
    if (screen == nullptr || screen->device == nullptr)
        return;
    if (screen->updateInProgress.exchange (true))
        return;
    const int result = update::checkForUpdates (*updateInfo, update::tandem6Kind);
    update::showRemoteUpdateWindow (*updateInfo, screen->device, result, deviceRoot, update::tandem6Kind);
}

void SettingsComponent_Tandem6::onManualUpdate()
{
    const auto documents = zt::folders::userDocuments();
    const auto start = documents.empty() ? juce::File() : juce::File (juce::String (documents.string()));
    firmwareChooser = std::make_unique<juce::FileChooser> ("Select firmware file...", start, "*.dfu");
    firmwareChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [this] (const juce::FileChooser& chooser) { onFirmwareFileChosen (chooser); });
}

void SettingsComponent_Tandem6::onFirmwareFileChosen (const juce::FileChooser& chooser)
{
    const auto path = chooser.getResult().getFullPathName();
    if (path.isNotEmpty())
    {
        auto* screen = screenOf (deviceRoot);
        if (screen != nullptr && screen->device != nullptr && ! screen->updateInProgress.exchange (true))
        {
            screen->stopPollingAndUsbDetection();
            update::openLocalUpdateWindow (*updateInfo, screen->device, path, deviceRoot);
        }
    }
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<SettingsComponent_Tandem6> (this)] {
        if (safe != nullptr)
            safe->firmwareChooser.reset();
    });
}

} // namespace varsel::component::tandem6
