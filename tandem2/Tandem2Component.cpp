#include "tandem2/Tandem2Component.h"

#include "tandem2/MeasurementWindows.h"

#include <app/AppSettings.h>
#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <device/Tandem2Device.h>
#include <device/Exceptions.h>
#include <device/Tandem2Device.h>
#include <params/Binding.h>
#include <params/TreeIdentifiers.h>
#include <params/trees/Tandem2DeviceTree.h>
#include <update/Update.h>
#include <update/UpdateServices.h>

#include <stdexcept>

namespace varsel::component
{

tandem2::Tandem2Component* asTandem2Component (DeviceRoot* root)
{
    return dynamic_cast<tandem2::Tandem2Component*> (root);
}

} // namespace varsel::component

namespace varsel::component::tandem2
{

namespace
{

using Device = VSL::Tandem2::Tandem2Device;

constexpr int screenWidth = 773;
constexpr int screenHeight = 396;
constexpr std::uint32_t sampleRate96k = 96000;
constexpr std::uint16_t beginMeasurementCommand = 4;
constexpr std::uint16_t endMeasurementCommand = 5;

std::array<MultiRes, 4> autoSetupButtonPictures()
{
    return { artwork::picture ("t2_key77_normal"), artwork::picture ("t2_key77_down"), artwork::picture ("t2_key77_over"),
             artwork::picture ("t2_key77_on") };
}

juce::String versionText (const VSL::DeviceInfo& info)
{
    return juce::String (info.firmwareMajor) + "." + juce::String (info.firmwareMinor) + "." + juce::String (info.firmwarePatch);
}

// The mode the unit runs in; a product of the model's list that is neither mode counts as
// the normal mode, so such a unit still gets its screen.
int readDeviceMode (Device& device)
{
    try
    {
        return device.getDeviceMode();
    }
    catch (const std::runtime_error&)
    {
        return Device::normalMode;
    }
}

} // namespace

Tandem2Component::Tandem2Component (VSL::Tandem2::Tandem2Device* d, bool applicationMode)
    : TickTimer (static_cast<juce::Component&> (*this)),
      ref::Identity (ids::Main),
      tooltip { 2000, 2999, &tooltipTable },
      outputsCaption (juce::translate ("Outputs"), artwork::picture ("t2_caption")),
      monitoringCaption (juce::translate ("Monitoring"), artwork::picture ("t2_caption")),
      inputsCaption (tooltips::idRange (tooltip, 1, 2), ref::IdentityPath(), this, juce::translate ("Inputs"),
                     artwork::picture ("t2_caption"), autoSetupButtonPictures()),
      header (tooltips::idRange (tooltip, 300, 400), this, artwork::picture ("t2_header"), [this] { startTour(); }),
      microphoneStrip (tooltips::idRange (tooltip, 100, 200), ref::IdentityPath (ids::Microphone, true), {}, this, 0),
      instrumentStrip (tooltips::idRange (tooltip, 200, 300), ref::IdentityPath (ids::Instrument, true), {}, this, 1),
      loopbackStrip (tooltips::idRange (tooltip, 370, 380), ref::IdentityPath (ids::Loopback, true), {},
                     artwork::picture ("t2_icon_loopback"), artwork::picture ("t2_strip_output"), 0, 0),
      speakerStrip (tooltips::idRange (tooltip, 380, 390), ref::IdentityPath (ids::Speaker, true), {},
                    artwork::picture ("t2_icon_speaker"), artwork::picture ("t2_strip_output"), 0, 1),
      headphoneStrip (tooltips::idRange (tooltip, 390, 400), ref::IdentityPath (ids::Headphone, true), {},
                      artwork::picture ("t2_icon_headphone"), artwork::picture ("t2_strip_output"), 0, 2),
      monitorStrip (tooltips::idRange (tooltip, 400, 410), ref::IdentityPath (ids::Monitor, true), {}, this),
      statusBar (artwork::picture ("t2_statusbar")),
      device (d),
      appMode (applicationMode),
      tourBackButton (2, {}, makeFont (13.0f)),
      tourNextButton (1, {}, makeFont (13.0f)),
      tourSkipButton (3, {}, makeFont (13.0f)),
      tourDots (3.5f, 10.0f),
      measurementOverlay (juce::String()),
      noticeUpdateButton (1, juce::translate ("Update firmware"), makeFont (13.0f)),
      noticeCancelButton (3, juce::translate ("Cancel"), makeFont (13.0f)),
      noticeManualButton (3, juce::translate ("Manual update"), makeFont (13.0f))
{
    setOpaque (true);

    if (settings::getBoolValue (updateSettings, "automaticUpdates", true))
        updateCountdown = std::min (updateCountdownTicks, update::services().automaticCheckTicks);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &header, &inputsCaption, &outputsCaption,
                                                                         &monitoringCaption, &microphoneStrip, &instrumentStrip,
                                                                         &loopbackStrip, &speakerStrip, &headphoneStrip,
                                                                         &monitorStrip, &statusBar })
        addAndMakeVisible (c);
    addChildComponent (measurementOverlay);
    measurementOverlay.label->setJustificationType (juce::Justification::centred);

    tooltips::loadTooltips (tooltipTable, getUserLanguageCode(), "en");

    if (appMode && device != nullptr)
    {
        device->sync (true);
        deviceTree.setRoot (buildDeviceTree (device));
        ref::bindComponentTree (this, deviceTree.root.get());
        startTimer (tickMs);

        if (const auto info = device->getDeviceInfo())
            firmwareVersion = versionText (*info);
        deviceMode = readDeviceMode (*device);

        if (device->sampleRate().device == sampleRate96k)
        {
            microphoneStrip.setHighSampleRateState (true);
            instrumentStrip.setHighSampleRateState (true);
        }

        // A unit left in measurement mode (the program ended while a measurement window
        // was open) would keep its inputs locked: no window is open now, so end it.
        if (device->status()->autosetup.active != 0)
            endMeasurementModeOnDevice();
    }

    if (appMode)
    {
        programVersion = "5.1.1";
        makeUpdateInfo (firmwareVersion);
        initTourComponents();
    }
    else
    {
        showFirmwareNotice();
    }

    setSize (screenWidth, screenHeight);

    if (appMode && settings::getBoolValue (onboardingSettings, "onboardingDidNotRunYet", true))
        showTourStep (1);
}

Tandem2Component::~Tandem2Component()
{
    stopTimer();
    closing = true;
    firmwareChooser.reset();

    // The windows go first, while the overlay, the caption and the strips their endings
    // reach still exist. Each ends as it would by itself: it puts back into the device tree
    // what its measurement changed and asks the unit to leave measurement mode.
    const bool measuring = autoSetupWindow || autoGainWindow || denoiseWindow;
    autoSetupWindow.reset();
    autoGainWindow.reset();
    denoiseWindow.reset();

    // No tick follows, and the unit keeps what it holds across restarts.
    if (measuring)
        sendLastChanges();
}

void Tandem2Component::makeUpdateInfo (const juce::String& firmware)
{
    updateInfo = std::make_unique<update::UpdateInfo> (programVersion.isEmpty() ? juce::String ("5.1.1") : programVersion, firmware);
}

void Tandem2Component::displayTooltip (const juce::String& text)
{
    setPanelText (statusBar, text);
}

void Tandem2Component::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

juce::Rectangle<int> Tandem2Component::regionBounds (int region)
{
    static const juce::Rectangle<int> regions[12] = {
        { 0, 0, 773, 50 },    { 0, 50, 332, 31 },   { 332, 50, 92, 31 },  { 424, 50, 184, 31 },
        { 608, 50, 165, 31 }, { 0, 81, 166, 292 },  { 166, 81, 166, 292 }, { 332, 81, 92, 292 },
        { 424, 81, 92, 292 }, { 516, 81, 92, 292 }, { 608, 81, 165, 292 }, { 0, 373, 773, 23 },
    };
    return region >= 0 && region < 12 ? regions[region] : juce::Rectangle<int>();
}

void Tandem2Component::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (50);
    statusBar.setBounds (area.removeFromBottom (23));
    auto captions = area.removeFromTop (31);
    auto content = area;

    microphoneStrip.setBounds (content.removeFromLeft (166));
    instrumentStrip.setBounds (content.removeFromLeft (166));
    loopbackStrip.setBounds (content.removeFromLeft (92));
    speakerStrip.setBounds (content.removeFromLeft (92));
    headphoneStrip.setBounds (content.removeFromLeft (92));
    monitorStrip.setBounds (content.removeFromLeft (165));

    inputsCaption.setBounds (captions.removeFromLeft (332));
    auto loopbackPart = captions.removeFromLeft (92);
    auto outputsPart = captions.removeFromLeft (184);
    outputsCaption.setBounds (loopbackPart.getUnion (outputsPart));
    monitoringCaption.setBounds (captions.removeFromLeft (165));

    measurementOverlay.setBounds (0, 81, 332, 292);
    placeMeasurementCaption();

    for (int i = 0; i < 12; ++i)
        regionOverlays[(size_t) i].setBounds (regionBounds (i));

    if (! appMode)
    {
        noticeUpdateButton.setBounds (100, 265, 180, 40);
        noticeManualButton.setBounds (300, 265, 180, 40);
        noticeCancelButton.setBounds (500, 265, 180, 40);
        noticeLabels[0].setBounds (200, 95, 450, 40);
        noticeLabels[1].setBounds (200, 145, 450, 25);
        noticeLabels[2].setBounds (200, 175, 450, 25);
        noticeLabels[3].setBounds (200, 205, 450, 25);
    }
    else
    {
        buildTourPage (currentTourPage);
    }
}

void Tandem2Component::placeMeasurementCaption()
{
    auto& label = *measurementOverlay.label;
    label.setBounds (measurementOverlay.getLocalBounds().withSizeKeepingCentre (measurementOverlay.getWidth(), 20));
}

// ---- tick and polling -----------------------------------------------------------------

void Tandem2Component::timerCallback()
{
    if (updateCountdown > 0 && --updateCountdown == 0)
    {
        if (! updateCheckInProgress.exchange (true))
        {
            const int mask = automaticUpdateCheck ? automaticUpdateCheck (*this)
                                                  : update::checkForUpdates (*updateInfo, update::tandem2Kind);
            if (mask != 0 && device != nullptr)
                update::showRemoteUpdateWindow (*updateInfo, device, mask, this, update::tandem2Kind);
            else
                updateCheckInProgress = false;
        }
    }

    if (deviceTree.pending != nullptr)
        deviceTree.applyPendingAssignments (*deviceTree.pending);

    if (device == nullptr)
        return;

    reactToPreviousSync();

    try
    {
        device->sync (true);
        if (deviceTree.root != nullptr)
            deviceTree.root->pull();
        callTickListeners();
    }
    catch (const VSL::Exceptions::USBBackendException&)
    {
    }
}

void Tandem2Component::reactToPreviousSync()
{
    const auto& status = device->status().record();
    const auto& previous = device->previousStatus().record();

    if (status.custom_button_events != previous.custom_button_events && device->settings().device->touch.custom_short == 0)
    {
        if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        {
            top->setAlwaysOnTop (true);
            top->toFront (true);
            top->setAlwaysOnTop (false);
        }
    }

    const auto state = status.autosetup.active;
    if (! overlayShownByTick && state == 1)
    {
        setCaptionText (measurementOverlay, juce::translate ("Autosetup measurement active"));
        placeMeasurementCaption();
        measurementOverlay.setVisible (true);
        inputsCaption.autoSetupButton.setEnabled (false);
        overlayShownByTick = true;
    }
    if (overlayShownByTick && state == 0)
    {
        measurementOverlay.setVisible (false);
        inputsCaption.autoSetupButton.setEnabled (true);
        overlayShownByTick = false;
    }

    const auto& rate = device->sampleRate();
    if (rate.device != rate.previous)
    {
        microphoneStrip.setHighSampleRateState (rate.device == sampleRate96k);
        instrumentStrip.setHighSampleRateState (rate.device == sampleRate96k);
    }
}

void Tandem2Component::stopPolling()
{
    stopTimer();
    juce::Thread::sleep (pauseMs);
}

void Tandem2Component::resumePolling()
{
    if (device != nullptr)
        device->sync (true);
    juce::Thread::sleep (pauseMs);
    startTimer (tickMs);
}

void Tandem2Component::stopPollingAndUsbDetection()
{
    stopTimer();
    juce::Thread::sleep (pauseMs);
    if (auto* host = findParentComponentOfClass<ScreenHost>())
        host->stopUsbDetection();
}

void Tandem2Component::showMeasurementOverlay (bool show, int kind)
{
    if (show)
    {
        const char* caption = kind == 0 ? "Autogain measurement active"
                              : kind == 1 ? "Denoise measurement active"
                                          : "Autosetup measurement active";
        setCaptionText (measurementOverlay, juce::translate (caption));
        placeMeasurementCaption();
    }
    measurementOverlay.setVisible (show);
    inputsCaption.autoSetupButton.setEnabled (! show);
}

void Tandem2Component::setDeviceMode (int mode)
{
    if (device == nullptr)
        return;
    if (mode != Device::normalMode && mode != Device::macStreamingMode)
        throw std::runtime_error ("Device mode not recognized");
    if (device->getDeviceMode() != mode)
        device->setDeviceMode (mode);
}

void Tandem2Component::runGuarded (const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const VSL::Exceptions::USBBackendException&)
    {
        // The unit went away at the click: undo what the handler began and let the tick
        // carry on; the window content removes the screen when the unit is gone for good.
        if (device != nullptr && device->triggers()->command == beginMeasurementCommand)
            device->triggers().clear();
        showMeasurementOverlay (false, 2);
        overlayShownByTick = false;
        if (appMode && device != nullptr)
            startTimer (tickMs);
    }
}

void Tandem2Component::sendLastChanges()
{
    if (device == nullptr || ! appMode)
        return;
    try
    {
        device->triggers()->command = endMeasurementCommand;
        device->sync (true);
    }
    catch (const std::exception&)
    {
        // The unit has gone (or is restarting): there is nothing left to put back.
    }
    device->triggers().clear();
}

void Tandem2Component::endMeasurementModeOnDevice()
{
    if (device == nullptr || ! appMode)
        return;
    try
    {
        device->triggers()->command = endMeasurementCommand;
        device->write (device->triggers());
        device->triggers().clear();
    }
    catch (const VSL::Exceptions::USBBackendException&)
    {
        device->triggers().clear();
    }
}

} // namespace varsel::component::tandem2
