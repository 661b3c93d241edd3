#include "AutoSetupPages.h"

#include <app/Fonts.h>
#include <controls/Artwork.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

AutoSetupMeasurementPanel::AutoSetupMeasurementPanel (AutoSetupBaseComponent* owner, MultiRes background,
                                                      const juce::String& title, const juce::String& subtitle,
                                                      std::vector<ref::IdentityPath> paths, float seconds, bool& firstTickFlag,
                                                      const juce::String& failure)
    : AutoSetupPanel (owner, std::move (background), title, subtitle),
      ref::ListeningPropertyBinder (std::move (paths)),
      countdown (seconds, owner != nullptr ? owner->countdownClock : RoundCountdownTimerWidget::Clock()),
      startButton (1, {}, makeFont (13.0f)),
      firstTick (firstTickFlag),
      failureText (failure)
{
    addAndMakeVisible (countdown);
    addAndMakeVisible (startButton);
    startButton.setFont (makeBoldFont (15.0f));
    startButton.setButtonText (juce::translate ("Start measure"));
    startButton.onClick = [this] { startMeasurement(); };
}

AutoSetupMeasurementPanel::~AutoSetupMeasurementPanel()
{
    stopTimer();
    countdown.stopTimer();
}

juce::Identifier AutoSetupMeasurementPanel::measuredGroup() const
{
    return getApplyTo() == applyto::instrument ? ids::Instrument : ids::Microphone;
}

void AutoSetupMeasurementPanel::startMeasurement()
{
    if (countdown.running)
        return;
    if (auto* o = getOwner())
        o->clearMessage();
    prepare();
    startCountdown (countdown);
    fire();
    startTimer (pollMs);
    startButton.setStyle (4);
    startButton.repaint();
}

void AutoSetupMeasurementPanel::timerCallback()
{
    const auto group = measuredGroup();
    const int progress = (int) getPathValue (*this, groupPath (group, ids::AutoSetupProgress));
    if (firstTick)
    {
        firstTick = false;
        // A finished measurement at the program's very first look is an old one.
        if (progress == 100)
        {
            stopTimer();
            finishMeasurement (1);
        }
        return;
    }
    if (progress != 100)
        return;
    const int result = (int) getPathValue (*this, groupPath (group, ids::AutoSetupResult));
    stopTimer();
    finishMeasurement ((std::uint8_t) (result & 0xFF));
}

void AutoSetupMeasurementPanel::finishMeasurement (std::uint8_t result)
{
    startButton.setStyle (1);
    if (result == 1)
    {
        if (auto* o = getOwner())
            o->showMessage (failureText);
        return;
    }
    succeeded();
}

void AutoSetupMeasurementPanel::resized()
{
    const auto area = getContentArea();
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const int m = juce::jmin (h, 135);
    countdown.setBounds (x + (w - 151) / 2, y + m, 151, 151);
    const int band = juce::jmin (h - m, 30);
    startButton.setBounds (x + (w - 160) / 2, y + h - band + (band - 30) / 2, 160, 30);
}

// ---- page 4 ---------------------------------------------------------------------------

namespace
{

std::vector<ref::IdentityPath> soundTestPaths()
{
    using namespace ids;
    return { {},
             groupPath (Microphone, Mute),
             groupPath (Instrument, Mute),
             groupPath (Microphone, Volume),
             groupPath (Instrument, Volume),
             groupPath (Microphone, AutoGain),
             groupPath (Instrument, AutoGain),
             groupPath (Microphone, AutoGainMicPlusInst),
             groupPath (Microphone, AutoSetupProgress),
             groupPath (Instrument, AutoSetupProgress),
             groupPath (Microphone, AutoSetupResult),
             groupPath (Instrument, AutoSetupResult),
             groupPath (Microphone, Clipping),
             groupPath (Instrument, Clipping) };
}

std::vector<ref::IdentityPath> ambientNoisePaths()
{
    using namespace ids;
    return { {},
             groupPath (Microphone, Clipping),
             groupPath (Instrument, Clipping),
             groupPath (Microphone, DenoiseMeasurement),
             groupPath (Instrument, DenoiseMeasurement),
             groupPath (Microphone, AutoSetupProgress),
             groupPath (Instrument, AutoSetupProgress),
             groupPath (Microphone, AutoSetupResult),
             groupPath (Instrument, AutoSetupResult) };
}

bool usesMicrophone (std::uint32_t applyTo) { return applyTo != applyto::instrument; }
bool usesInstrument (std::uint32_t applyTo) { return applyTo != applyto::microphone; }

} // namespace

AutoSetupSoundTestPanel::AutoSetupSoundTestPanel (AutoSetupBaseComponent* owner)
    : AutoSetupMeasurementPanel (owner, artwork::picture ("t2_wizard_soundtest"), juce::translate ("Let's test your sound!"),
                                 juce::translate ("Perform for 10 seconds"), soundTestPaths(), 10.0f, measurementFirstTick,
                                 juce::translate ("Measurement failed, please repeat."))
{
    if (getApplyTo() == applyto::both)
        setSubtitle (juce::translate ("Perform with your mic and instrument for 10 seconds"));
}

void AutoSetupSoundTestPanel::bindingsComplete()
{
    const auto applyTo = getApplyTo();
    if (auto* o = getOwner())
    {
        if (usesMicrophone (applyTo))
            o->rememberInput (0, getPathValue (*this, groupPath (ids::Microphone, ids::Mute)),
                              getPathValue (*this, groupPath (ids::Microphone, ids::Volume)));
        if (usesInstrument (applyTo))
            o->rememberInput (1, getPathValue (*this, groupPath (ids::Instrument, ids::Mute)),
                              getPathValue (*this, groupPath (ids::Instrument, ids::Volume)));
    }
    setPathValue (*this, groupPath (applyTo != applyto::microphone ? ids::Instrument : ids::Microphone, ids::Mute), true);
}

void AutoSetupSoundTestPanel::prepare()
{
    const auto applyTo = getApplyTo();
    if (usesMicrophone (applyTo))
    {
        setPathValue (*this, groupPath (ids::Microphone, ids::Volume), 20.0);
        setPathValue (*this, groupPath (ids::Microphone, ids::Mute), false);
    }
    if (usesInstrument (applyTo))
    {
        setPathValue (*this, groupPath (ids::Instrument, ids::Volume), 0.0);
        setPathValue (*this, groupPath (ids::Instrument, ids::Mute), false);
    }
}

void AutoSetupSoundTestPanel::fire()
{
    const auto applyTo = getApplyTo();
    const auto action = applyTo == applyto::microphone   ? groupPath (ids::Microphone, ids::AutoGain)
                        : applyTo == applyto::instrument ? groupPath (ids::Instrument, ids::AutoGain)
                                                         : groupPath (ids::Microphone, ids::AutoGainMicPlusInst);
    setPathValue (*this, action, 0);
}

void AutoSetupSoundTestPanel::succeeded()
{
    goToPage (getApplyTo() == applyto::both ? (int) page::confirmation : (int) page::preamp);
}

// ---- page 8 ---------------------------------------------------------------------------

AutoSetupAmbientNoiseTestPanel::AutoSetupAmbientNoiseTestPanel (AutoSetupBaseComponent* owner)
    : AutoSetupMeasurementPanel (owner, artwork::picture ("t2_wizard_ambient"), juce::translate ("Now test your ambient noise"),
                                 juce::translate ("Stay quiet and record your environment for 5 seconds"), ambientNoisePaths(),
                                 5.0f, measurementFirstTick,
                                 juce::translate ("Background noise too loud! Please repeat measurement."))
{
}

void AutoSetupAmbientNoiseTestPanel::fire()
{
    const auto applyTo = getApplyTo();
    if (applyTo == applyto::microphone)
        setPathValue (*this, groupPath (ids::Microphone, ids::DenoiseMeasurement), 0);
    else if (applyTo == applyto::instrument)
        setPathValue (*this, groupPath (ids::Instrument, ids::DenoiseMeasurement), 0);
}

void AutoSetupAmbientNoiseTestPanel::succeeded()
{
    nextPage();
}

} // namespace varsel::component::tandem2
