// The sound test and the ambient-noise test against the simulated unit: what is sent,
// how the end is judged, and what the input is left with.
#include "WizardDesk.h"

#include <tandem6/wizard/PropertyPathRegistry.h>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;
using W = AutoSetupBaseComponent;

const char* const noSignal = "No signal - repeat calibration, please.";
const char* const noResponse = "No calibration response received. Please repeat.";
const char* const clipped = "Clipping detected! Please repeat measurement.";

class SoundTest : public WizardTest
{
protected:
    // Opens the wizard straight at the sound test, Basic or Advanced.
    AutoSetupSoundTestPanel& soundTest (bool advanced = false, double gainBefore = 6.0)
    {
        auto& w = open();
        w.advancedMode = advanced;
        w.goToPage (W::soundTestPage);
        auto& p = page<AutoSetupSoundTestPanel>();
        varsel::ref::setDoubleValue (p, { varsel::ids::Volume, true }, gainBefore);
        screen->tick();
        return p;
    }

    juce::String message() { return wizard().informationBar.isVisible() ? wizard().informationBar.messageLabel.getText() : juce::String(); }
};

TEST_F (SoundTest, EnteringMutesAndSwitchesProcessingOffAndStartingUnmutesSetsTwentyAndTriggers)
{
    auto& p = soundTest();
    EXPECT_TRUE (unitMute());
    const auto s = settings();
    EXPECT_EQ (s.at (43), 0);
    EXPECT_EQ (s.at (45), 0);
    EXPECT_EQ (s.at (49), 0);

    zsim::control::setSignal (serial, 0, -45.6);
    click (p.startButton);
    screen->tick();
    EXPECT_FALSE (unitMute());
    EXPECT_EQ (unitGain(), 20.0);
    screen->ticks (6);
    EXPECT_EQ (zsim::control::recordBytes (serial, 1)->at (13), 1) << "the unit calibrated";
    EXPECT_NEAR (unitGain(), 33.6, 0.01);
}

TEST_F (SoundTest, OutcomeTable)
{
    struct Case
    {
        const char* name;
        double signal;          // dBFS at the input; below -60 the unit finds no signal
        bool unitAnswers;
        int clipTicks;          // ticks during the test with the input over full scale
        bool advanced;
        int page;               // where the wizard stands afterwards
        const char* text;       // the message, or null for none
        bool gainRestored;
    };
    const Case cases[] = {
        { "success, Basic", -45.6, true, 0, false, W::confirmationPage, nullptr, false },
        { "success, Advanced", -45.6, true, 0, true, W::compressorPage, nullptr, false },
        { "no signal", -90.0, true, 0, false, W::soundTestPage, noSignal, true },
        { "no answer", -45.6, false, 0, false, W::soundTestPage, noResponse, true },
        { "clipping, then success", -45.6, true, 3, false, W::soundTestPage, clipped, true },
        { "clipping, no answer", -45.6, false, 3, false, W::soundTestPage, clipped, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        zsim::control::setSignal (serial, 0, c.signal);
        zsim::control::setCalibrationAnswers (serial, c.unitAnswers);
        auto& p = soundTest (c.advanced, 6.0);
        click (p.startButton);
        if (c.clipTicks > 0)
            zsim::control::clipBurst (serial, 0, c.clipTicks);
        runOut (p, 15.0f);
        screen->tick();

        EXPECT_EQ (wizard().currentPage, c.page);
        EXPECT_EQ (message(), c.text != nullptr ? juce::String (c.text) : juce::String());
        if (c.gainRestored)
            EXPECT_EQ (unitGain(), 6.0);
        else
            EXPECT_NEAR (unitGain(), -12.0 - c.signal, 0.01) << "the unit's own gain stays";
    }
}

TEST_F (SoundTest, NoSignalIsTheByteTheUnitSendsEvenWithClipping)
{
    zsim::control::setSignal (serial, 0, -90.0);
    auto& p = soundTest();
    click (p.startButton);
    zsim::control::clipBurst (serial, 0, 2);
    runOut (p, 15.0f);
    EXPECT_EQ (message(), juce::String (noSignal));
    EXPECT_EQ (varsel::ref::getIntValue (p, { varsel::ids::CalibrationStatus, true }), 0xF1);
}

TEST_F (SoundTest, AStatusLeftFromAnEarlierRunIsNotThisRunsSuccess)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& p = soundTest();
    click (p.startButton);
    runOut (p, 15.0f);
    ASSERT_EQ (wizard().currentPage, W::confirmationPage);

    // The unit still reports success from the first run, but does not take up the second.
    zsim::control::setCalibrationAnswers (serial, false);
    auto& again = soundTest (false, 6.0);
    screen->ticks (2);
    ASSERT_EQ (varsel::ref::getIntValue (again, { varsel::ids::CalibrationStatus, true }), 1);
    click (again.startButton);
    runOut (again, 15.0f);
    screen->tick();
    EXPECT_EQ (wizard().currentPage, W::soundTestPage);
    EXPECT_EQ (message(), juce::String (noResponse));
    EXPECT_EQ (unitGain(), 6.0);
}

TEST_F (SoundTest, AFreshAnswerThatDiffersFromTheLastReportCountsWithoutABusyStatusInBetween)
{
    // The first run leaves "no signal" on the unit.
    zsim::control::setSignal (serial, 0, -90.0);
    auto& p = soundTest();
    click (p.startButton);
    runOut (p, 15.0f);
    ASSERT_EQ (message(), juce::String (noSignal));

    // A unit that answers at its first status read: the page never sees it busy.
    zsim::control::setMeasurementSteps (1);
    zsim::control::setSignal (serial, 0, -45.6);
    click (p.startButton);
    runOut (p, 15.0f);
    EXPECT_EQ (wizard().currentPage, W::confirmationPage);
    EXPECT_NEAR (unitGain(), 33.6, 0.01);
}

TEST_F (SoundTest, TheMessageOutlivesThePageUntilTheNextStart)
{
    zsim::control::setSignal (serial, 0, -90.0);
    auto& w = open();
    w.goToPage (W::advancedOrBasicPage);
    click (*page<AutoSetupAdvancedOrBasicPanel>().basicButton);
    click (page<AutoSetupSoundTestPanel>().startButton);
    runOut (page<AutoSetupSoundTestPanel>(), 15.0f);
    ASSERT_EQ (message(), juce::String (noSignal));

    click (w.backButton);
    EXPECT_EQ (w.currentPage, W::advancedOrBasicPage);
    EXPECT_EQ (message(), juce::String (noSignal)) << "the bar is the wizard's, not the page's";
    click (*page<AutoSetupAdvancedOrBasicPanel>().basicButton);
    EXPECT_EQ (message(), juce::String (noSignal));
    click (page<AutoSetupSoundTestPanel>().startButton);
    EXPECT_EQ (message(), juce::String()) << "a new start clears it";
}

TEST_F (SoundTest, TheSecondStartSendsTheTriggerAgain)
{
    zsim::control::setSignal (serial, 0, -90.0);
    auto& p = soundTest();
    for (int run = 0; run < 2; ++run)
    {
        click (p.startButton);
        screen->tick();
        EXPECT_EQ (zsim::control::recordBytes (serial, 1)->at (13), 0) << "run " << run << " started on the unit";
        runOut (p, 15.0f);
        EXPECT_EQ (message(), juce::String (noSignal)) << "run " << run;
    }
}

TEST_F (SoundTest, ASecondClickDuringTheTestNeitherRestartsNorResends)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& p = soundTest();
    click (p.startButton);
    nowMs += 5000;
    const auto start = p.countdown.startTime;
    click (p.startButton);
    EXPECT_EQ (p.countdown.startTime, start);
    EXPECT_TRUE (p.countdown.running);
}

TEST_F (SoundTest, TheClipFlagAlreadyOnAtTheStartIsNotAClip)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& p = soundTest();
    // The input clipped just before: the tree shows the clip flag on.
    zsim::control::clipBurst (serial, 0, 1);
    screen->tick();
    ASSERT_TRUE (varsel::ref::getBoolValue (p, { varsel::ids::Clipping, true }));
    click (p.startButton);
    EXPECT_FALSE (p.clippingDetected) << "the page's own reset of the flag";
    runOut (p, 15.0f);
    EXPECT_EQ (wizard().currentPage, W::confirmationPage);
}

TEST_F (SoundTest, AClipWhileIdleShowsNothing)
{
    auto& p = soundTest();
    zsim::control::clipBurst (serial, 0, 2);
    screen->ticks (3);
    EXPECT_FALSE (p.clippingDetected);
    EXPECT_FALSE (wizard().informationBar.isVisible());
}

TEST_F (SoundTest, LeavingMidTestRestoresTheGain)
{
    zsim::control::setSignal (serial, 0, -45.6);
    zsim::control::setCalibrationAnswers (serial, false);
    {
        auto& p = soundTest (false, 6.0);
        click (p.startButton);
        screen->ticks (3);
        ASSERT_EQ (unitGain(), 20.0);
        click (wizard().backButton);
        screen->tick();
        EXPECT_EQ (unitGain(), 6.0) << "Back";
        EXPECT_EQ (wizard().currentPage, 0);
    }
    {
        auto& p = soundTest (false, 6.0);
        click (p.startButton);
        screen->ticks (3);
        ASSERT_EQ (unitGain(), 20.0);
        // The window's close button.
        screen->wizardSlot.get()->closeButtonPressed();
        screen->tick();
        EXPECT_EQ (unitGain(), 6.0) << "window closed";
        EXPECT_EQ (screen->wizard(), nullptr);
    }
    {
        auto& p = soundTest (false, 6.0);
        click (p.startButton);
        screen->ticks (3);
        ASSERT_EQ (unitGain(), 20.0);
        open (2); // replaces the wizard of input 1
        screen->tick();
        EXPECT_EQ (unitGain(), 6.0) << "replaced by the wizard of input 2";
    }
}

TEST_F (SoundTest, TheScreenGoingMidTestLeavesNoListenerAndTouchesNoFreedTree)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& p = soundTest();
    click (p.startButton);
    screen->ticks (2);
    EXPECT_EQ (screen->tickListeners.size(), 1u);
    // The unit goes: the screen (and the wizard with it) goes before the device.
    zsim::control::unplug (serial);
    screen.reset();
    device.reset();
    drainMessages();
}

TEST_F (SoundTest, LeavingTheTestPageStopsListeningToTheTick)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& first = soundTest();
    click (first.startButton);
    screen->tick();
    click (wizard().backButton);
    EXPECT_TRUE (screen->tickListeners.empty()) << "the left page listens no more";
}

class AmbientTest : public SoundTest
{
protected:
    AutoSetupAmbientNoiseTestPanel& ambientTest()
    {
        auto& w = open();
        w.advancedMode = true;
        w.goToPage (W::ambientNoiseTestPage);
        screen->tick();
        return page<AutoSetupAmbientNoiseTestPanel>();
    }
};

TEST_F (AmbientTest, QuietRoomGoesToTheConfirmationAndTheMeasurementStartsOnTheUnit)
{
    zsim::control::setSignal (serial, 0, -80.0);
    auto& p = ambientTest();
    click (p.startButton);
    screen->ticks (6);
    EXPECT_EQ (zsim::control::recordBytes (serial, 1)->at (13), 241) << "the unit measured (and found the room quiet)";
    runOut (p, 10.0f);
    EXPECT_EQ (wizard().currentPage, W::confirmationPage);
}

TEST_F (AmbientTest, ClippingKeepsThePageWithItsMessageAndTheOwnResetDoesNotCount)
{
    auto& p = ambientTest();
    zsim::control::clipBurst (serial, 0, 1);
    screen->tick();
    click (p.startButton);
    EXPECT_FALSE (p.clippingDetected);

    zsim::control::clipBurst (serial, 0, 2);
    runOut (p, 10.0f);
    EXPECT_EQ (wizard().currentPage, W::ambientNoiseTestPage);
    EXPECT_EQ (message(), juce::String ("Clipping detected! Please repeat the adjustation."));

    click (p.startButton);
    EXPECT_FALSE (wizard().informationBar.isVisible()) << "a new start clears the message";
    runOut (p, 10.0f);
    EXPECT_EQ (wizard().currentPage, W::confirmationPage);
}

} // namespace
