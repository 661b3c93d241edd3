#include "SettingsWindow.h"

#include "AudioSettingsComponent.h"
#include "CustomSettingsComponent.h"
#include "DeviceCommands.h"
#include "LEDsSettingsComponent.h"
#include "SettingsLabels.h"
#include "Tandem2WindowHost.h"

#include <app/AppSettings.h>
#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/Labels.h>
#include <controls/Layout.h>
#include <device/Tandem2Device.h>
#include <folders/SpecialFolders.h>
#include <params/Binding.h>
#include <params/ProgramStrings.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace links
{
namespace
{

const juce::String website = "https://www.varsel.audio";
const juce::String customerPortal = "https://my.varsel.audio";
const juce::String supportAddress = "support@varsel.audio";
const juce::String campaign = "utm_medium=Software&utm_source=Zentrop&utm_campaign=TANDEM+2";

} // namespace

juce::URL privacy() { return juce::URL (website + "/about/privacy?" + campaign); }
juce::URL registration() { return juce::URL (customerPortal + "/?" + campaign); }
juce::URL onlineGuide() { return juce::URL (website + "/support/online-guides/tandem2?" + campaign); }
juce::URL bugReport() { return juce::URL ("mailto:" + supportAddress + "?subject=Zentrop&body="); }

} // namespace links

namespace
{

constexpr int sectionHeaderHeight = 45;
constexpr int customSectionIconTooltip = 768;

settings::Section general (const juce::String& prefix)
{
    return settings::Section { prefix };
}

juce::Font linkFont()
{
    return juce::Font (getLanguageFontName(), 14.0f, juce::Font::underlined);
}

void styleLink (juce::HyperlinkButton& link, const char* text, const juce::URL& target)
{
    link.setButtonText (juce::translate (text));
    link.setURL (target);
    link.setFont (linkFont(), false, juce::Justification::centredLeft);
    link.setColour (juce::HyperlinkButton::textColourId, settingsColour (ZTLookAndFeel::textColourId));
}

} // namespace

SettingsWindow::SettingsWindow (const juce::String& title, std::unique_ptr<juce::Component> content)
    : PopupWindow (title, std::move (content), true)
{
}

SettingsWindow::~SettingsWindow() = default;

SettingsComponent::SettingsComponent (ref::Identity* screenIdentity, DeviceRoot* root, std::function<void()> tour)
    : DeviceRootReferrer (root),
      ref::Identity (ref::makeRelativePath (ids::HardwareBox)),
      checkForUpdatesButton (1, {}, makeFont (13.0f)),
      manualUpdateButton (0, {}, makeFont (13.0f)),
      autoUpdateSwitch ({}),
      usageDataSwitch ({}),
      tooltipsSwitch ({}),
      onboardingSwitch ({}),
      factoryResetButton (0, juce::translate ("Factory reset"), juce::Font (14.0f)),
      settingsPrefix (constants::settingsGeneral),
      startTour (std::move (tour))
{
    parent = screenIdentity;

    for (auto* c : std::initializer_list<juce::Component*> {
             &titleSeparator, &columnSeparator, &versionSeparator, &titleLabel, &sections, &programVersionLabel,
             &deviceNameLabel, &firmwareVersionLabel, &checkForUpdatesButton, &manualUpdateButton, &autoUpdateLabel,
             &autoUpdateSwitch, &usageDataLabel, &learnMoreLink, &usageDataSwitch, &tooltipsLabel, &tooltipsSwitch,
             &onboardingLabel, &onboardingSwitch, &registerLink, &onlineSupportLink, &fileBugLink, &factoryResetButton })
        addAndMakeVisible (c);

    const auto text = settingsColour (ZTLookAndFeel::textColourId);
    const auto accent = settingsColour (ZTLookAndFeel::accentColourId);

    titleLabel.setText (juce::translate ("Settings"), juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, text);
    titleLabel.setFont (makeBoldFont (16.0f));
    titleLabel.setJustificationType (juce::Justification::topLeft);
    titleLabel.setBorderSize ({ 0, 0, 0, 5 });

    auto* host = findWindowHost (root);
    const juce::String programVersion = host != nullptr ? host->getProgramVersion() : juce::String();
    const juce::String firmwareVersion = host != nullptr ? host->getFirmwareVersion() : juce::String();
    updateInfo = std::make_unique<update::UpdateInfo> (programVersion, firmwareVersion);

    styleSettingsLabel (programVersionLabel, juce::translate ("ZENTROP version") + " " + programVersion, text,
                        juce::Justification::topLeft);
    styleSettingsLabel (deviceNameLabel, juce::translate ("TANDEM 2"), accent, juce::Justification::topLeft);
    styleSettingsLabel (firmwareVersionLabel, juce::translate ("firmware version") + " " + firmwareVersion, text,
                        juce::Justification::topLeft);

    checkForUpdatesButton.setFont (makeBoldFont (14.0f));
    checkForUpdatesButton.setButtonText (juce::translate ("Check for updates"));
    checkForUpdatesButton.onClick = [this] { onCheckForUpdates(); };
    manualUpdateButton.setFont (makeBoldFont (14.0f));
    manualUpdateButton.setButtonText (juce::translate ("Manual update"));
    manualUpdateButton.onClick = [this] { onManualUpdate(); };

    styleSettingsLabel (autoUpdateLabel, juce::translate ("Automatically check for updates and install?"), text);
    styleSettingsLabel (tooltipsLabel, juce::translate ("Show tooltips"), text);
    styleSettingsLabel (onboardingLabel, juce::translate ("Retrigger onboarding"), text);
    styleSettingsLabel (usageDataLabel, juce::translate ("Send usage data?"), text);
    autoUpdateSwitch.onClick = [this] { onAutomaticUpdatesToggled(); };
    tooltipsSwitch.onClick = [this] { onShowTooltipsToggled(); };
    onboardingSwitch.onClick = [this] { onRetriggerOnboardingToggled(); };
    usageDataSwitch.onClick = [this] { onSendUsageDataToggled(); };

    const auto section = general (settingsPrefix);
    autoUpdateSwitch.setToggleState (settings::getBoolValue (section, constants::settingsAutomaticUpdates, true),
                                     juce::dontSendNotification);
    usageDataSwitch.setToggleState (settings::getBoolValue (section, constants::settingsDataAnalytics, true),
                                    juce::dontSendNotification);
    tooltipsSwitch.setToggleState (settings::getBoolValue (section, constants::settingsShowTooltips, true),
                                   juce::dontSendNotification);
    onboardingSwitch.setToggleState (settings::getBoolValue (section, constants::settingsOnboardingDidNotRunYet, true),
                                     juce::dontSendNotification);

    styleLink (learnMoreLink, "Learn more", links::privacy());
    styleLink (registerLink, "Register your product at myVARSEL", links::registration());
    styleLink (onlineSupportLink, "Online support", links::onlineGuide());
    styleLink (fileBugLink, "File a bug", links::bugReport());

    factoryResetButton.setFont (makeBoldFont (14.0f));
    factoryResetButton.onClick = [this] { onFactoryReset(); };

    createSections();
    setSize (900, 550);
}

SettingsComponent::~SettingsComponent()
{
    for (auto* header : sectionHeaders)
        header->removeChangeListener (this);
}

void SettingsComponent::createSections()
{
    auto* root = getDeviceRoot();
    juce::Component* panels[] = { new AudioSettingsComponent (root), new LEDsSettingsComponent (root),
                                  new CustomSettingsComponent (root),
                                  new Label ({}, {}, {}, juce::Justification::centredLeft, makeFont (13.0f)) };
    for (int i = 0; i < 4; ++i)
        sections.addPanel (i, panels[i], true);

    const char* titles[] = { "Audio", "LEDs", "Custom button" };
    const auto text = settingsColour (ZTLookAndFeel::textColourId);
    const auto arrow = settingsColour (ZTLookAndFeel::concertinaArrowColourId);
    for (const auto* title : titles)
        sectionHeaders.add (new ConcertinaHeader (juce::translate (title), makeBoldFont (14.0f), text, arrow,
                                                  { 12, 0, 5, 20 }, 8));
    sectionHeaders.add (new ConcertinaHeader ({}, juce::Font(), juce::Colour(), juce::Colour(), {}, 0));

    for (int i = 0; i < 4; ++i)
    {
        auto* header = sectionHeaders[i];
        header->addChangeListener (this);
        header->collapsedTop = i * sectionHeaderHeight;
        if (i > 0)
            sectionHeaders[i - 1]->next = header;
        if (i == 2)
            addIcon (*header, 20);
        sections.setCustomPanelHeader (panels[i], header, false);
        sections.setPanelHeaderSize (panels[i], header->name.isNotEmpty() ? sectionHeaderHeight : 0);
    }
}

void SettingsComponent::addIcon (ConcertinaHeader& header, int gap)
{
    const int titleWidth = (int) std::ceil (header.titleLabel.getFont().getStringWidthFloat (header.name));
    customSectionIcon = std::make_unique<Picture> (tooltips::TooltipRange { customSectionIconTooltip, customSectionIconTooltip + 1, nullptr },
                                                   artwork::picture ("t2_settings_custom_icon"), false, doNotResize);
    header.addAndMakeVisible (*customSectionIcon);
    customSectionIcon->setBounds (15 + gap + titleWidth, 5, 15, 15);
}

void SettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void SettingsComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    auto area = getLocalBounds();
    auto top = area.removeFromTop (juce::jmin (52, H));
    titleLabel.setBounds (top.reduced (20, 15));
    titleSeparator.setBounds (top.removeFromBottom (2));

    auto left = area.removeFromLeft (W / 2);
    columnSeparator.setBounds (area.removeFromLeft (2));
    auto right = area;

    left.removeFromTop (juce::jmin (15, left.getHeight()));
    left.removeFromBottom (juce::jmin (10, left.getHeight()));
    sections.setBounds (left);

    const int x = right.getX() + 20;
    const int w = right.getWidth() - 40;
    const int rowH = 30;
    int y = right.getY() + 15;

    programVersionLabel.setBounds (x, y, w, rowH);
    y += rowH;
    fitLabelWidth (deviceNameLabel, { x, y, w, rowH });
    firmwareVersionLabel.setBounds (deviceNameLabel.getRight(), y, w, rowH);
    y += rowH;
    fitTextButton (checkForUpdatesButton, { x, y, w, rowH }, 140);
    fitTextButton (manualUpdateButton, { checkForUpdatesButton.getRight() + 20, y, w, rowH }, 140);
    y += rowH;
    versionSeparator.setBounds (right.getX(), y, right.getWidth(), rowH);
    y += rowH;

    auto placeSwitch = [&] (juce::Button& toggle, int rowY) { toggle.setBounds (x + w - 40, rowY + 6, 40, 18); };
    autoUpdateLabel.setBounds (x, y, w - 40, rowH);
    placeSwitch (autoUpdateSwitch, y);
    y += rowH;
    fitLabelWidth (usageDataLabel, { x, y, w, rowH });
    learnMoreLink.setBounds (usageDataLabel.getRight(), y, 0, rowH);
    learnMoreLink.changeWidthToFitText();
    placeSwitch (usageDataSwitch, y);
    y += rowH;
    tooltipsLabel.setBounds (x, y, w - 40, rowH);
    placeSwitch (tooltipsSwitch, y);
    y += rowH;
    onboardingLabel.setBounds (x, y, w - 40, rowH);
    placeSwitch (onboardingSwitch, y);
    y += rowH;
    for (auto* link : { &registerLink, &onlineSupportLink, &fileBugLink })
    {
        link->setBounds (x, y, 0, rowH);
        link->changeWidthToFitText();
        y += rowH;
    }

    factoryResetButton.setBounds (W - 160, H - 50, 140, 30);
}

void SettingsComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* header = dynamic_cast<ConcertinaHeader*> (source);
    if (header == nullptr)
        return;
    int index = sectionHeaders.indexOf (header);
    if (index < 0)
        return;
    if (header->isExpanded())
        index = sections.getNumPanels() - 1;
    sections.setPanelSize (sections.getPanel (index), sections.getHeight(), true);
}

void SettingsComponent::storeSwitch (const juce::String& name, const juce::Button& toggle)
{
    settings::setValue (general (settingsPrefix), name, toggle.getToggleState());
}

void SettingsComponent::onAutomaticUpdatesToggled()
{
    storeSwitch (constants::settingsAutomaticUpdates, autoUpdateSwitch);
}

void SettingsComponent::onSendUsageDataToggled()
{
    storeSwitch (constants::settingsDataAnalytics, usageDataSwitch);
}

void SettingsComponent::onShowTooltipsToggled()
{
    storeSwitch (constants::settingsShowTooltips, tooltipsSwitch);
}

void SettingsComponent::onRetriggerOnboardingToggled()
{
    storeSwitch (constants::settingsOnboardingDidNotRunYet, onboardingSwitch);
    if (onboardingSwitch.getToggleState() && startTour)
    {
        startTour();
        closeWindowLater();
    }
}

void SettingsComponent::closeWindowLater()
{
    juce::Component::SafePointer<juce::Component> window (getTopLevelComponent());
    juce::MessageManager::callAsync ([window] {
        if (auto* w = window.getComponent())
            delete w;
    });
}

void SettingsComponent::onCheckForUpdates()
{
    auto* host = findWindowHost (getDeviceRoot());
    auto* updates = update::findUpdateHost (getDeviceRoot());
    if (host == nullptr || updates == nullptr || host->getTandem2Device() == nullptr)
        return;
    if (updates->getUpdateCheckInProgress().exchange (true))
        return;
    const int mask = update::checkForUpdates (*updateInfo, update::tandem2Kind);
    update::showRemoteUpdateWindow (*updateInfo, host->getTandem2Device(), mask, getDeviceRoot(), update::tandem2Kind);
}

void SettingsComponent::onManualUpdate()
{
    const auto documents = juce::File (juce::String (zt::folders::userDocuments().string()));
    firmwareChooser = std::make_unique<juce::FileChooser> ("Select firmware file...",
                                                           documents.isDirectory() ? documents : juce::File(), "*.dfu");
    firmwareChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [this] (const juce::FileChooser& chooser) { onFirmwareFileChosen (chooser); });
}

void SettingsComponent::onFirmwareFileChosen (const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();
    auto* host = findWindowHost (getDeviceRoot());
    auto* updates = update::findUpdateHost (getDeviceRoot());
    if (file.getSize() > 0 && host != nullptr && updates != nullptr && host->getTandem2Device() != nullptr
        && ! updates->getUpdateCheckInProgress().exchange (true))
    {
        updates->stopPollingAndUsbDetection();
        update::openLocalUpdateWindow (*updateInfo, host->getTandem2Device(), file.getFullPathName(), getDeviceRoot());
    }
    firmwareChooser.reset();
}

juce::String SettingsComponent::factoryResetQuestion (int deviceMode)
{
    if (deviceMode == 1)
        return juce::translate ("Performing a factory reset will") + "\n" + juce::translate ("restart your VARSEL USB device. Do")
               + "\n" + juce::translate ("you want to continue?");
    return juce::translate ("Performing a factory reset will return every") + "\n"
           + juce::translate ("setting of your VARSEL USB device to its") + "\n"
           + juce::translate ("factory value. Do you want to continue?");
}

void SettingsComponent::onFactoryReset()
{
    auto* host = findWindowHost (getDeviceRoot());
    if (host == nullptr || host->getTandem2Device() == nullptr)
        return;

    // Nothing reaches the device before the user has agreed. The answer may come after
    // this window is gone, so it reaches the device through the screen, checked again.
    juce::Component::SafePointer<juce::Component> screen (dynamic_cast<juce::Component*> (getDeviceRoot()));
    auto* root = getDeviceRoot();
    if (host->getDeviceMode() == 1)
    {
        // The reset and the return to the normal mode go out together on "OK".
        host->openPowerCycleWindow (0, factoryResetQuestion (1), [screen, root] {
            if (screen == nullptr)
                return;
            if (auto* h = findWindowHost (root); h != nullptr && h->getTandem2Device() != nullptr)
                commands::sendNow (*h->getTandem2Device(), commands::factoryReset);
        });
        return;
    }

    box::showYesNo (juce::translate ("Factory reset"), factoryResetQuestion (0), [screen, root] {
        if (screen == nullptr)
            return;
        if (auto* h = findWindowHost (root); h != nullptr && h->getTandem2Device() != nullptr)
            commands::queue (*h->getTandem2Device(), commands::factoryReset);
    });
}

void openSettingsWindow (OwningSafePointer<SettingsWindow>& handle, ref::Identity* screenIdentity, DeviceRoot* root,
                         std::function<void()> startTour)
{
    if (auto* open = handle.get())
    {
        open->toFront (true);
        return;
    }

    auto content = std::make_unique<SettingsComponent> (screenIdentity, root, std::move (startTour));
    auto* contentIdentity = static_cast<ref::Identity*> (content.get());
    auto* window = new SettingsWindow (juce::translate ("Settings"), std::move (content));
    handle = window;

    if (root != nullptr)
        if (auto* group = root->getDeviceTree().root.get())
            ref::bindComponentTree (contentIdentity, group);
}

} // namespace varsel::component::tandem2
