#include "tandem6/wizard/AutoSetupPages.h"
#include "tandem6/wizard/PropertyPathRegistry.h"

#include <app/Fonts.h>
#include <controls/Artwork.h>
#include <params/TreeIdentifiers.h>

#include <cstdint>

namespace varsel::component::tandem6
{
namespace
{

// The statuses of a calibration as the unit reports them, as the byte it sends.
constexpr std::uint8_t calibrationDone = 0x01;
constexpr std::uint8_t calibrationNoSignal = 0xF1;

constexpr double calibrationStartGain = 20.0;

// The paths the pages use, relative to the input's group. Made when used: the
// identifiers they name are made at start-up in another file.
ref::IdentityPath mutePath() { return { ids::Mute, true }; }
ref::IdentityPath expanderActivePath() { return ref::joinIdentifiers (ids::Expander, ids::Active); }
ref::IdentityPath compressorActivePath() { return ref::joinIdentifiers (ids::Compressor, ids::Active); }
ref::IdentityPath equalizerActivePath() { return ref::joinIdentifiers (ids::Equalizer, ids::Active); }
ref::IdentityPath calibrationStatusPath() { return { ids::CalibrationStatus, true }; }
ref::IdentityPath startGainCalibrationPath() { return { ids::StartGainCalibration, true }; }
ref::IdentityPath startNoiseCalibrationPath() { return { ids::StartNoiseLevelCalibration, true }; }
ref::IdentityPath clippingPath() { return { ids::Clipping, true }; }
ref::IdentityPath volumePath() { return { ids::Volume, true }; }

RoundCountdownTimerWidget::Clock clockOf (AutoSetupBaseComponent* owner)
{
    return owner != nullptr ? owner->countdownClock : RoundCountdownTimerWidget::Clock();
}

void showMessage (AutoSetupBaseComponent* owner, const juce::String& text)
{
    if (owner != nullptr)
        showMeasurementMessage (owner->informationBar, text);
}

void clearMessage (AutoSetupBaseComponent* owner)
{
    if (owner != nullptr)
        clearMeasurementMessage (owner->informationBar);
}

bool isMessageShown (AutoSetupBaseComponent* owner)
{
    return owner != nullptr && owner->informationBar.isVisible();
}

// True when the changed value is the one the binder has bound at the path.
bool isBoundAt (const ref::ListeningPropertyBinder& binder, const juce::Value& changed, const ref::IdentityPath& path)
{
    const auto* declared = ref::Registry::find (binder, changed);
    return declared != nullptr && *declared == path;
}

// The 160 x 30 button centred in the bottom 30 pixels, the 151-pixel ring below the subtitle.
void layoutMeasurementPage (AutoSetupPanel& page, RoundCountdownTimerWidget& countdown, juce::Button& button)
{
    const auto r = page.layoutAreas();
    const int top = r.getY() + juce::jmin (r.getHeight(), 135);
    countdown.setBounds (r.getX() + (r.getWidth() - 151) / 2, top, 151, 151);
    button.setBounds (r.getX() + (r.getWidth() - 160) / 2, r.getBottom() - 30, 160, 30);
}

} // namespace

// ---- page 4 ------------------------------------------------------------------------

AutoSetupSoundTestPanel::AutoSetupSoundTestPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard, artwork::picture ("t6wiz_soundtest"), juce::translate ("Let's test your sound!"),
                      juce::translate ("Perform for 15 seconds")),
      ref::ListeningPropertyBinder (std::vector<ref::IdentityPath> { ref::IdentityPath(), mutePath(), expanderActivePath(),
                                                                     compressorActivePath(), equalizerActivePath(),
                                                                     calibrationStatusPath(), startGainCalibrationPath(),
                                                                     clippingPath(), volumePath() }),
      countdown (15.0f, clockOf (wizard)),
      startButton (1, {}, makeFont (13.0f))
{
    addAndMakeVisible (countdown);
    addAndMakeVisible (startButton);
    countdown.onFinished = [this] { onMeasurementFinished(); };
    startButton.setFont (makeBoldFont (15.0f));
    startButton.setButtonText (juce::translate ("Start measure"));
    startButton.onClick = [this] { startMeasurement(); };
}

AutoSetupSoundTestPanel::~AutoSetupSoundTestPanel()
{
    const bool interrupted = countdown.running;
    countdown.stopTimer();
    // Left mid-test (Back, the window closed, the screen gone): the input is not left hot.
    if (interrupted)
        ref::setDoubleValue (*this, volumePath(), savedVolume);
    if (listeningToTicks && owner != nullptr && owner->getDeviceRoot() != nullptr)
        owner->getDeviceRoot()->removeTickListener (this);
}

void AutoSetupSoundTestPanel::bindingsComplete()
{
    ref::setBoolValue (*this, expanderActivePath(), false);
    ref::setBoolValue (*this, compressorActivePath(), false);
    ref::setBoolValue (*this, equalizerActivePath(), false);
    ref::setBoolValue (*this, mutePath(), true);
}

void AutoSetupSoundTestPanel::startMeasurement()
{
    if (countdown.running)
        return;

    clippingDetected = false;
    calibrationSeenRunning = false;
    statusBeforeStart = ref::getIntValue (*this, calibrationStatusPath()) & 0xFF;
    clearMessage (owner);
    savedVolume = ref::getDoubleValue (*this, volumePath());

    ref::setDoubleValue (*this, volumePath(), calibrationStartGain);
    ref::setBoolValue (*this, mutePath(), false);
    // The page's own reset of the clip flag is no clip: only a change to on counts.
    ref::setIntValue (*this, calibrationStatusPath(), 0);
    ref::setBoolValue (*this, clippingPath(), false);
    startCountdown (countdown);
    ref::setIntValue (*this, startGainCalibrationPath(), 0);
    startButton.setStyle (4);

    if (! listeningToTicks && owner != nullptr && owner->getDeviceRoot() != nullptr)
    {
        owner->getDeviceRoot()->addTickListener (this);
        listeningToTicks = true;
    }
}

void AutoSetupSoundTestPanel::tick()
{
    // Read after each pull of the tree, so the status is the unit's and not the page's own reset.
    if (! countdown.running)
        return;
    const auto status = static_cast<std::uint8_t> (ref::getIntValue (*this, calibrationStatusPath()) & 0xFF);
    // A unit that answers at once may never show itself busy; a result that differs
    // from the one reported before the start is new all the same.
    if ((status != calibrationDone && status != calibrationNoSignal) || status != statusBeforeStart)
        calibrationSeenRunning = true;
}

void AutoSetupSoundTestPanel::valueChanged (juce::Value& changed)
{
    if (! countdown.running)
        return;
    if (isBoundAt (*this, changed, clippingPath()) && static_cast<bool> (changed.getValue()))
    {
        clippingDetected = true;
        showMessage (owner, juce::translate ("Clipping detected! Please repeat measurement."));
    }
}

void AutoSetupSoundTestPanel::onMeasurementFinished()
{
    startButton.setStyle (1);
    if (listeningToTicks && owner != nullptr && owner->getDeviceRoot() != nullptr)
        owner->getDeviceRoot()->removeTickListener (this);
    listeningToTicks = false;

    // A final status counts only when the unit was seen working after this start;
    // otherwise it is the answer to an earlier run.
    const auto reported = static_cast<std::uint8_t> (ref::getIntValue (*this, calibrationStatusPath()) & 0xFF);
    const std::uint8_t status = calibrationSeenRunning ? reported : 0;

    if (status == calibrationNoSignal)
    {
        showMessage (owner, juce::translate ("No signal - repeat calibration, please."));
    }
    else if (! clippingDetected && status == calibrationDone)
    {
        if (owner != nullptr && ! owner->advancedMode)
            goToPage (AutoSetupBaseComponent::confirmationPage);
        else
            nextPage();
        return;
    }
    endMeasurement();
}

void AutoSetupSoundTestPanel::endMeasurement()
{
    if (! isMessageShown (owner))
        showMessage (owner, juce::translate ("No calibration response received. Please repeat."));
    ref::setDoubleValue (*this, volumePath(), savedVolume);
}

void AutoSetupSoundTestPanel::resized()
{
    layoutMeasurementPage (*this, countdown, startButton);
}

// ---- page 7 ------------------------------------------------------------------------

AutoSetupAmbientNoiseTestPanel::AutoSetupAmbientNoiseTestPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard, artwork::picture ("t6wiz_ambient"), juce::translate ("Now test your ambient noise"),
                      juce::translate ("Stay quiet and record your environment for 10 seconds")),
      ref::ListeningPropertyBinder (std::vector<ref::IdentityPath> { ref::IdentityPath(), startNoiseCalibrationPath(), clippingPath() }),
      countdown (10.0f, clockOf (wizard)),
      startButton (1, {}, makeFont (13.0f))
{
    addAndMakeVisible (countdown);
    addAndMakeVisible (startButton);
    countdown.onFinished = [this] { onMeasurementFinished(); };
    startButton.setFont (makeBoldFont (15.0f));
    startButton.setButtonText (juce::translate ("Start measure"));
    startButton.onClick = [this] { startMeasurement(); };
}

AutoSetupAmbientNoiseTestPanel::~AutoSetupAmbientNoiseTestPanel()
{
    countdown.stopTimer();
}

void AutoSetupAmbientNoiseTestPanel::startMeasurement()
{
    if (countdown.running)
        return;
    clippingDetected = false;
    clearMessage (owner);
    startCountdown (countdown);
    ref::setIntValue (*this, startNoiseCalibrationPath(), 0);
    ref::setBoolValue (*this, clippingPath(), false);
    startButton.setStyle (4);
    startButton.repaint();
}

void AutoSetupAmbientNoiseTestPanel::valueChanged (juce::Value& changed)
{
    if (! countdown.running)
        return;
    if (isBoundAt (*this, changed, clippingPath()) && static_cast<bool> (changed.getValue()))
    {
        clippingDetected = true;
        showMessage (owner, juce::translate ("Clipping detected! Please repeat the adjustation."));
    }
}

void AutoSetupAmbientNoiseTestPanel::onMeasurementFinished()
{
    startButton.setStyle (1);
    if (clippingDetected)
        return;
    nextPage();
}

void AutoSetupAmbientNoiseTestPanel::resized()
{
    layoutMeasurementPage (*this, countdown, startButton);
}

} // namespace varsel::component::tandem6
