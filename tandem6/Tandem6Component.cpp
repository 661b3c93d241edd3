#include "tandem6/Tandem6Component.h"

#include "tandem6/StripParts.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <device/Exceptions.h>
#include <device/Tandem6Device.h>
#include <folders/SpecialFolders.h>
#include <params/Binding.h>
#include <params/TreeGroup.h>
#include <params/TreeIdentifiers.h>
#include <params/TreeProperty.h>
#include <params/trees/Tandem6DeviceTree.h>
#include <update/Update.h>
#include <update/UpdateServices.h>

#include <thread>

namespace varsel::component
{

tandem6::Tandem6Component* DeviceRoot::asTandem6Component()
{
    return dynamic_cast<tandem6::Tandem6Component*> (this);
}

} // namespace varsel::component

namespace varsel::component::tandem6
{

namespace
{

const char* const programVersion = "5.1.1";

std::unique_ptr<ChannelsCaption> makeCaption (const char* title, const char* picture)
{
    return std::make_unique<ChannelsCaption> (juce::translate (title), artwork::picture (picture));
}

struct CommonStripRow
{
    std::uint32_t firstId;
    const juce::Identifier* group;
    const char* title;
    bool input;
};

struct OutputStripRow
{
    std::uint32_t firstId;
    const juce::Identifier* group;
    const char* titlePicture;
    bool withMute;
};

const CommonStripRow commonStripRows[] = {
    { 1300, &ids::AuxIn, "Aux in", true },    { 1310, &ids::MobileIn, "Mobile in", true }, { 1320, &ids::Out12, "Out 1/2", false },
    { 1330, &ids::Out34, "Out 3/4", false }, { 1340, &ids::Out56, "Out 5/6", false },     { 1350, &ids::Out78, "Out 7/8", false },
};

const OutputStripRow outputStripRows[] = {
    { 1380, &ids::Loopback, "t6_title_loopback", false },   { 1400, &ids::Loopback2, "t6_title_loopback", false },
    { 1410, &ids::Loopback3, "t6_title_loopback", false },  { 1420, &ids::Speakers, "t6_title_speakers", true },
    { 1430, &ids::Headphone1, "t6_title_headphone", true }, { 1440, &ids::Headphone2, "t6_title_headphone", true },
    { 1450, &ids::MobileOut, "t6_title_mobile", true },
};

tooltips::TooltipRange rangeOf (const tooltips::TooltipRange& screen, std::uint32_t first, std::uint32_t end)
{
    return { first, end, screen.table };
}

ref::IdentityPath mobileStatusPath()
{
    return ref::IdentityPath ({ ids::Main, ids::HardwareBox, ids::MobileStatus }, false);
}

// True when some user edit has not been merged into the device copy yet.
bool hasUnsentEdits (VSL::Tandem6::Tandem6Device& unit)
{
    return ! unit.settings().device.sameBytes (unit.settings().desired) || ! unit.mixer().device.sameBytes (unit.mixer().desired)
           || ! unit.dspTweaking().device.sameBytes (unit.dspTweaking().desired)
           || unit.sampleRate().device != unit.sampleRate().desired || unit.bufferSize().device != unit.bufferSize().desired;
}

} // namespace

bool isFirmwareAboveThreshold (const juce::String& deviceVersion, const juce::String& threshold)
{
    juce::StringArray required, actual;
    required.addTokens (threshold, ".", {});
    actual.addTokens (deviceVersion, ".", {});
    if (required.size() != actual.size() || required.size() != 3)
        return false;

    for (int i = 0; i < 3; ++i)
    {
        const int have = actual[i].getIntValue(), need = required[i].getIntValue();
        if (have != need || i == 2)
            return have > need;
    }
    return false;
}

Tandem6Component::Tandem6Component (VSL::Tandem6::Tandem6Device* unit, bool applicationMode)
    : TickTimer (static_cast<juce::Component&> (*this)),
      ref::Identity (std::vector<ref::IdentityPath> { ref::IdentityPath (ids::Main, false) }),
      tooltipRange { 1000, 5000, &tooltipTable },
      header (rangeOf (tooltipRange, 1001, 1010), this, [this] { startTour(); }),
      captions { makeCaption ("Hardware inputs", "t6_caption_inputs"), makeCaption ("Software channels", "t6_caption_software"),
                 makeCaption ("Master mixes", "t6_caption_mixes"), makeCaption ("Loopback channels", "t6_caption_loopback"),
                 makeCaption ("Hardware outputs", "t6_caption_outputs") },
      input1 (rangeOf (tooltipRange, 1100, 1200), ref::makeRelativePath (ids::Input1), juce::translate ("Input 1"), this),
      input2 (rangeOf (tooltipRange, 1200, 1300), ref::makeRelativePath (ids::Input2), juce::translate ("Input 2"), this),
      stereoLinkButton (rangeOf (tooltipRange, 1010, 1011), ref::makeRelativePath (ids::Input12StereoLinked), keyPictures ("t6_link"),
                        true, false, {}, plainCaption(), makeFont (12.0f), 0),
      stereoLinkCover ({}, {}, {}, juce::Justification::centredLeft, makeFont (13.0f)),
      statusBar (artwork::picture ("t6_statusbar")),
      device (unit),
      appMode (applicationMode),
      tourBack (2, {}, makeFont (13.0f)),
      tourNext (1, {}, makeFont (13.0f)),
      tourSkip (3, {}, makeFont (13.0f)),
      tourDots (7.0f, 10.0f),
      updateFirmwareButton (1, juce::translate ("Update firmware"), makeFont (13.0f)),
      cancelButton (3, juce::translate ("Cancel"), makeFont (13.0f)),
      manualUpdateButton (3, juce::translate ("Manual update"), makeFont (13.0f))
{
    for (std::size_t i = 0; i < commonStrips.size(); ++i)
    {
        const auto& row = commonStripRows[i];
        commonStrips[i] = std::make_unique<CommonChannelPanel> (rangeOf (tooltipRange, row.firstId, row.firstId + 10),
                                                                ref::makeRelativePath (*row.group), juce::translate (row.title),
                                                                row.input, this, (int) i + 1);
    }
    mixers[0] = std::make_unique<MixerPanel> (rangeOf (tooltipRange, 1360, 1370), ids::MixerA, juce::translate ("Mix A"));
    mixers[1] = std::make_unique<MixerPanel> (rangeOf (tooltipRange, 1370, 1380), ids::MixerB, juce::translate ("Mix B"));
    for (std::size_t i = 0; i < outputStrips.size(); ++i)
    {
        const auto& row = outputStripRows[i];
        outputStrips[i] = std::make_unique<OutputChannelPanel> (rangeOf (tooltipRange, row.firstId, row.firstId + 10), *row.group,
                                                                artwork::picture (row.titlePicture), row.withMute);
    }
    stripFiller.colourId = ZTLookAndFeel::raisedBackgroundColourId;
    captionFiller.colourId = ZTLookAndFeel::raisedBackgroundColourId;

    setOpaque (true);

    addAndMakeVisible (header);
    for (auto& caption : captions)
        addAndMakeVisible (*caption);
    addAndMakeVisible (input1);
    addAndMakeVisible (input2);
    addChildComponent (stereoLinkCover);
    for (auto& strip : commonStrips)
        addAndMakeVisible (*strip);
    for (auto& mixer : mixers)
        addAndMakeVisible (*mixer);
    for (auto& strip : outputStrips)
        addAndMakeVisible (*strip);
    addAndMakeVisible (stereoLinkButton);
    addAndMakeVisible (statusBar);
    addAndMakeVisible (stripFiller);
    addAndMakeVisible (captionFiller);

    stereoLinkCover.setColour (juce::Label::backgroundColourId, findColour (ZTLookAndFeel::noticeLabelBackgroundColourId));
    stereoLinkCover.bindVisibility (ref::IdentityPath (ids::Input12StereoLinked, true));

    auto& aux = *commonStrips[0];
    auto& mobile = *commonStrips[1];
    aux.setConnectionIndicator (ref::IdentityPath (ids::Connected, true), artwork::picture ("t6_connect_aux"), {});
    mobile.setConnectionIndicator (mobileStatusPath(), artwork::picture ("t6_connect_mobile"), {});
    outputStrips[6]->setConnectionIndicator (mobileStatusPath(), artwork::picture ("t6_connect_mobile"));
    for (auto* strip : { &aux, &mobile })
        strip->setTitleChangeCallback ([strip] {
            strip->indicatorLabel->setText (juce::translate ("Connect") + "\n" + strip->getTitle().toLowerCase(), juce::dontSendNotification);
        });

    tooltips::loadTooltips (tooltipTable, getUserLanguageCode(), "en");

    firmwareVersionText = "0.0.0";
    if (appMode)
    {
        if (device != nullptr)
        {
            device->sync (true);
            deviceTree.setRoot (buildDeviceTree (*device));
            ref::bindComponentTree (this, deviceTree.root.get());
            startTimer (tickMs);
            if (const auto info = device->getDeviceInfo())
            {
                firmwareVersionText = juce::String (info->firmwareMajor) + "." + juce::String (info->firmwareMinor) + "." + juce::String (info->firmwarePatch);
                firmwareUpToDate = isFirmwareAboveThreshold (firmwareVersionText);
            }
        }
        initTourWidgets();
    }

    if (isShowingFirmwareNotice())
        showFirmwareNotice();

    programVersionText = programVersion;
    updateInfo = std::make_unique<update::UpdateInfo> (programVersionText, firmwareVersionText);

    setSize (screenWidth, screenHeight);

    if (appMode && firmwareUpToDate)
    {
        if (settings::getBoolValue (tourSettings, "onboardingDidNotRunYet", true))
            showTourStep (1);
        if (settings::getBoolValue (updateSettings, "automaticUpdates", true))
            updateCountdown = std::min (updateCountdownTicks, update::services().automaticCheckTicks);
    }
}

Tandem6Component::~Tandem6Component()
{
    stopTimer();
    // Every secondary window goes before the device tree its widgets are bound to.
    // A wizard closed mid-test writes the gain it raised back into the tree; no tick
    // follows, so that write is sent here while the unit may still be attached.
    const bool wizardWasOpen = autoSetupWindow.get() != nullptr;
    autoSetupWindow.reset();
    if (wizardWasOpen && device != nullptr)
    {
        try
        {
            device->sync (true);
        }
        catch (const std::exception&)
        {
            // The unit has gone (or is restarting): there is nothing left to restore.
        }
    }
    header.settingsWindow.reset();
    for (auto* strip : { &input1, &input2 })
    {
        strip->equalizerWindow.reset();
        strip->compressorWindow.reset();
        strip->expanderWindow.reset();
    }
    for (auto& strip : commonStrips)
        strip->duckerWindow.reset();
    // Windows that reach back to this screen (the update windows) own themselves; they hold
    // the device, so they go with the screen too.
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* referrer = dynamic_cast<DeviceRootReferrer*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (referrer->getDeviceRoot() == this)
                delete juce::TopLevelWindow::getTopLevelWindow (i);
    firmwareChooser.reset();
}

void Tandem6Component::timerCallback()
{
    if (updateCountdown > 0 && --updateCountdown == 0 && ! updateInProgress.exchange (true))
    {
        const int result = update::checkForUpdates (*updateInfo, update::tandem6Kind);
        if (result != 0 && device != nullptr)
            update::showRemoteUpdateWindow (*updateInfo, device, result, this, update::tandem6Kind);
        else
            updateInProgress = false;
    }

    if (deviceTree.pending != nullptr)
        deviceTree.applyPendingAssignments (*deviceTree.pending);

    if (device == nullptr)
        return;

    // A click has already reached the parameter (the tree's values hand writes over at
    // once), so this sync sends it and the pull below cannot take it back.
    bool synced = false;
    try
    {
        device->readLevels();
        device->sync (true);
        synced = true;
    }
    catch (const VSL::Exceptions::USBBackendException&)
    {
    }

    // When the transfer failed, an edit the user just made is still only in the desired
    // copy: pulling the old device value now would show it and write it back over the edit.
    // Nothing to pull while the unit reads as it did at the last pull and nobody changed the
    // tree: most ticks of an idle screen end here.
    if (deviceTree.root != nullptr && (synced || ! hasUnsentEdits (*device)))
    {
        collectTreeState (*device, treeState);
        deviceTree.pullIfChanged (treeState);
    }
    callTickListeners();
}

void Tandem6Component::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

std::array<juce::Component*, Tandem6Component::numOverlays> Tandem6Component::sections()
{
    return { &header,           captions[0].get(),      captions[1].get(),      captions[2].get(),      captions[3].get(),
             captions[4].get(), &input1,                &input2,                commonStrips[0].get(),  commonStrips[1].get(),
             commonStrips[2].get(), commonStrips[3].get(), commonStrips[4].get(), commonStrips[5].get(), mixers[0].get(),
             mixers[1].get(),   outputStrips[0].get(),  outputStrips[1].get(),  outputStrips[2].get(),  outputStrips[3].get(),
             outputStrips[4].get(), outputStrips[5].get(), outputStrips[6].get(), &statusBar,            &stripFiller,
             &captionFiller };
}

void Tandem6Component::resized()
{
    auto area = getLocalBounds();
    header.setBounds (area.removeFromTop (68));
    statusBar.setBounds (area.removeFromBottom (24));
    auto captionRow = area.removeFromTop (31);
    auto body = area;

    input1.setBounds (body.removeFromLeft (138));
    input2.setBounds (body.removeFromLeft (138));

    captions[0]->setBounds (captionRow.removeFromLeft (590));
    captions[1]->setBounds (captionRow.removeFromLeft (680));
    captionFiller.setBounds (captionRow);

    auto upper = body.removeFromTop (288);
    for (std::size_t i = 0; i < commonStrips.size(); ++i)
        commonStrips[i]->setBounds (upper.removeFromLeft (i < 2 ? 157 : 170));
    stripFiller.setBounds (upper);

    auto middle = body.removeFromTop (31);
    captions[2]->setBounds (middle.removeFromLeft (314));
    captions[3]->setBounds (middle.removeFromLeft (306));
    captions[4]->setBounds (middle.removeFromLeft (408));

    auto lower = body.removeFromTop (288);
    for (auto& mixer : mixers)
        mixer->setBounds (lower.removeFromLeft (157));
    for (auto& strip : outputStrips)
        strip->setBounds (lower.removeFromLeft (102));

    const auto& link = stereoLinkButton.images[0];
    stereoLinkButton.setBounds (137 + (1 - link.width) / 2, 184 + (1 - link.height) / 2, link.width, link.height);
    const auto cover = input2.getBounds().reduced (1);
    stereoLinkCover.setBounds (cover.getX(), cover.getY(), juce::jmax (0, cover.getWidth()), juce::jmax (0, cover.getHeight()));

    const auto all = sections();
    for (std::size_t i = 0; i < all.size(); ++i)
        overlays[i].setBounds (all[i]->getBounds());

    if (isShowingFirmwareNotice())
    {
        updateFirmwareButton.setBounds (350, 410, 180, 40);
        manualUpdateButton.setBounds (550, 410, 180, 40);
        cancelButton.setBounds (750, 410, 180, 40);
        noticeTitle.setBounds (450, 225, 450, 40);
        noticeLine1.setBounds (450, 285, 450, 25);
        noticeLine2.setBounds (450, 315, 450, 25);
        noticeLine3.setBounds (450, 345, 450, 25);
    }
}

void Tandem6Component::displayTooltip (const juce::String& text)
{
    setPanelText (statusBar, text);
}

void Tandem6Component::stopPolling()
{
    stopTimer();
    std::this_thread::sleep_for (std::chrono::milliseconds (stopPollingWaitMs));
}

void Tandem6Component::stopPollingAndUsbDetection()
{
    stopPolling();
    if (auto* host = findParentComponentOfClass<ScreenHost>())
        host->stopUsbDetection();
}

std::atomic<bool>& Tandem6Component::getUpdateCheckInProgress()
{
    return updateInProgress;
}

// ---- firmware notice ---------------------------------------------------------------------

void Tandem6Component::showFirmwareNotice()
{
    for (auto& overlay : overlays)
        addAndMakeVisible (overlay);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &updateFirmwareButton, &manualUpdateButton, &cancelButton,
                                                                       &noticeTitle, &noticeLine1, &noticeLine2, &noticeLine3 })
        addAndMakeVisible (c);

    for (auto* button : { &updateFirmwareButton, &manualUpdateButton, &cancelButton })
        button->setFont (makeBoldFont (20.0f));
    noticeTitle.setFont (juce::Font (getLanguageFontName(), "Bold", 33.0f).withHorizontalScale (1.0f));
    for (auto* line : { &noticeLine1, &noticeLine2, &noticeLine3 })
        line->setFont (makeFont (25.0f));

    noticeTitle.setText (juce::translate ("Firmware update required"), juce::dontSendNotification);
    noticeLine1.setText (juce::translate ("Please disconnect or turn off any"), juce::dontSendNotification);
    noticeLine2.setText (juce::translate ("speakers and headphones before"), juce::dontSendNotification);
    noticeLine3.setText (juce::translate ("updating to the latest firmware"), juce::dontSendNotification);

    updateFirmwareButton.onClick = [this] { checkForFirmwareUpdate(); };
    cancelButton.onClick = [this] { quitApplication(); };
    manualUpdateButton.onClick = [this] { chooseFirmwareFile(); };
}

void Tandem6Component::checkForFirmwareUpdate()
{
    // Like every update path: nothing while another one runs; the flag stays set while an
    // update window is open (the window clears it when it ends) and is cleared at once when
    // nothing was found.
    if (updateInProgress.exchange (true))
        return;
    updateInfo = std::make_unique<update::UpdateInfo> (programVersion, "0.0.0");
    const int result = update::checkForUpdates (*updateInfo, update::tandem6Kind);
    if (result != 0 && device != nullptr)
        update::showRemoteUpdateWindow (*updateInfo, device, result, this, update::tandem6Kind);
    else
        updateInProgress = false;
}

void Tandem6Component::chooseFirmwareFile()
{
    updateInfo = std::make_unique<update::UpdateInfo> (programVersion, "0.0.0");
    const auto documents = zt::folders::userDocuments();
    const auto start = documents.empty() ? juce::File() : juce::File (juce::String (documents.string()));
    firmwareChooser = std::make_unique<juce::FileChooser> ("Select firmware file...", start, "*.dfu");
    firmwareChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [this] (const juce::FileChooser& chooser) { firmwareFileChosen (chooser); });
}

void Tandem6Component::firmwareFileChosen (const juce::FileChooser& chooser)
{
    const auto path = chooser.getResult().getFullPathName();
    if (path.isNotEmpty() && device != nullptr && ! updateInProgress.exchange (true))
    {
        stopPollingAndUsbDetection();
        update::openLocalUpdateWindow (*updateInfo, device, path, this);
    }
    // The chooser is still on the stack of its own callback: let it go after it returns.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<Tandem6Component> (this)] {
        if (safe != nullptr)
            safe->firmwareChooser.reset();
    });
}

void Tandem6Component::quitApplication()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

} // namespace varsel::component::tandem6
