// The power-cycle window: its 4 s wait, the one mode command "OK" sends, and a screen that
// goes away while it waits.

#include "ScreenFixture.h"

#include <tandem2/PowerCycleWindow.h>

namespace
{

using namespace varsel::component::tandem2;
using zt::test::drainMessages;
using Commands = std::vector<std::uint16_t>;

class PowerCycleTest : public zt::test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        PowerCycleComponent::tickCounter = 0;
    }

    void TearDown() override
    {
        delete window.getComponent();
        ScreenTest::TearDown();
    }

    PowerCycleComponent& open (int mode)
    {
        auto* w = new PowerCycleWindow (screen.get(), mode, "Turning on macOS streaming mode");
        window = w;
        zsim::control::clearTriggerLog();
        return *w->content;
    }

    static void waitOut (PowerCycleComponent& content)
    {
        for (int i = 0; i < PowerCycleComponent::waitTicks; ++i)
            content.timerCallback();
    }

    static bool buttonsShown (PowerCycleComponent& content)
    {
        return content.okButton->getParentComponent() == &content && content.okButton->isVisible()
               && content.cancelButton->getParentComponent() == &content && content.cancelButton->isVisible();
    }

    // Clicks "OK" after the wait where the switch cannot be made, and returns what the
    // user was told; the window must be gone and the program still running.
    juce::String okThatFails (PowerCycleComponent& content)
    {
        juce::String told;
        const auto show = content.showMessage;
        content.showMessage = [&told, show] (const juce::String& text) {
            told = text;
            show (text);
        };
        waitOut (content);
        content.okButton->triggerClick();
        EXPECT_NO_THROW (drainMessages());
        EXPECT_EQ (window.getComponent(), nullptr) << "the window closes";
        auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        EXPECT_NE (box, nullptr) << "a message box says what happened";
        if (box != nullptr)
        {
            box->exitModalState (0);
            drainMessages();
        }
        return told;
    }

    juce::Component::SafePointer<juce::Component> window;
};

TEST_F (PowerCycleTest, ButtonsAppearAtTheFortiethTickAndTheBarNeverFills)
{
    makeScreen();
    auto& content = open (1);
    for (int i = 0; i < PowerCycleComponent::waitTicks - 1; ++i)
        content.timerCallback();
    EXPECT_FALSE (buttonsShown (content));
    EXPECT_DOUBLE_EQ (content.progress, 0.975);
    EXPECT_TRUE (content.progressBar->isVisible());

    content.timerCallback();
    EXPECT_TRUE (buttonsShown (content));
    EXPECT_FALSE (content.progressBar->isVisible());
    EXPECT_FALSE (content.isTimerRunning());
    EXPECT_EQ (PowerCycleComponent::tickCounter, 0) << "the next window waits the full time again";
}

// The wait in time, on the window's own timer: two seconds after it opened there is
// still nothing to click (so a tick period cut short would show), and the buttons do
// come, later.
TEST_F (PowerCycleTest, OnItsOwnTimerTheWindowOffersNoAnswerBeforeAboutFourSeconds)
{
    makeScreen();
    screen->stopTimer();
    const double opened = juce::Time::getMillisecondCounterHiRes();
    auto& content = open (1);
    ASSERT_TRUE (content.isTimerRunning());

    const auto runFor = [] (double ms, const std::function<bool()>& until) {
        const double end = juce::Time::getMillisecondCounterHiRes() + ms;
        while (juce::Time::getMillisecondCounterHiRes() < end && ! until())
        {
            drainMessages();
            juce::Thread::sleep (5);
        }
        return until();
    };
    const bool earlyAnswer = runFor (2000.0 - (juce::Time::getMillisecondCounterHiRes() - opened),
                                     [&content] { return buttonsShown (content); });
    EXPECT_FALSE (earlyAnswer) << "OK and Cancel showed "
                               << (juce::Time::getMillisecondCounterHiRes() - opened) / 1000.0 << " s after the window opened";
    EXPECT_TRUE (content.progressBar->isVisible());
    EXPECT_GT (content.progress, 0.0) << "the bar moves meanwhile";

    EXPECT_TRUE (runFor (60000.0, [&content] { return buttonsShown (content); })) << "the wait ends";
    EXPECT_FALSE (content.isTimerRunning());
}

// The length of the wait on the window's own timer, both ways. Timers do not come early by
// more than one tick, so at 3.5 s after the window opened there must still be nothing to
// click. A busy machine (the sanitizer, a test on every core) can hold timer callbacks back
// by any amount, though, so "shown by 4.5 s" on the clock could fail for no fault of the
// window; instead a 100 ms timer of the test's own, started with the window and held back
// the same way, must have ticked forty times, give or take two, when OK and Cancel show.
TEST_F (PowerCycleTest, OnItsOwnTimerTheWindowOffersOkAndCancelAfterFortyTicksOfATenthOfASecond)
{
    struct Ticks : juce::Timer
    {
        void timerCallback() override { ++count; }
        int count = 0;
    } reference;

    makeScreen();
    screen->stopTimer();
    const double opened = juce::Time::getMillisecondCounterHiRes();
    reference.startTimer (100);
    auto& content = open (1);
    ASSERT_TRUE (content.isTimerRunning());

    const auto since = [opened] { return (juce::Time::getMillisecondCounterHiRes() - opened) / 1000.0; };
    const auto runUntil = [since] (double seconds, const std::function<bool()>& until) {
        while (since() < seconds && ! until())
        {
            drainMessages();
            juce::Thread::sleep (2);
        }
        return until();
    };
    const auto shown = [&content] { return buttonsShown (content); };

    EXPECT_FALSE (runUntil (3.5, shown)) << "OK and Cancel showed " << since() << " s after the window opened";
    EXPECT_TRUE (content.progressBar->isVisible());

    ASSERT_TRUE (runUntil (60.0, shown)) << "the wait does not end";
    EXPECT_NEAR (reference.count, 40, 2)
        << "OK and Cancel showed " << since() << " s after the window opened";
    EXPECT_FALSE (content.isTimerRunning());
}

TEST_F (PowerCycleTest, OkSwitchesTheUnitToTheWantedModeWithOneCommand)
{
    makeScreen();
    auto& content = open (1);
    waitOut (content);
    content.okButton->triggerClick();
    drainMessages();
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 260 }));
    EXPECT_EQ (zsim::control::unit (serial)->productId, zsim::product::tandem2Mode1);
    EXPECT_EQ (window.getComponent(), nullptr);
}

TEST_F (PowerCycleTest, OkLeavingTheStreamingModeSendsTwoSixtyOne)
{
    device = openUnit();
    device->setDeviceMode (1);
    device.reset();
    device = openUnit(); // the unit came back under its other product
    ASSERT_EQ (device->getDeviceMode(), 1);
    makeScreen();
    auto& content = open (0);
    waitOut (content);
    content.applyDeviceMode();
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 261 }));
    EXPECT_EQ (zsim::control::unit (serial)->productId, zsim::product::tandem2Mode0);
}

TEST_F (PowerCycleTest, OkForTheModeTheUnitIsInOnlyCloses)
{
    makeScreen();
    auto& content = open (0);
    waitOut (content);
    content.applyDeviceMode();
    EXPECT_TRUE (zsim::control::triggerLog (serial).empty());
    EXPECT_EQ (window.getComponent(), nullptr);
}

TEST_F (PowerCycleTest, CancelWritesNothing)
{
    makeScreen();
    auto& content = open (1);
    waitOut (content);
    content.onCancel();
    EXPECT_TRUE (zsim::control::triggerLog (serial).empty());
    EXPECT_EQ (window.getComponent(), nullptr);
}

TEST_F (PowerCycleTest, OkAfterTheScreenWentAwayOnlyCloses)
{
    makeScreen();
    auto& content = open (1);
    // The unit was pulled out during the wait: the shell drops the screen and the device.
    screen.reset();
    device.reset();
    // Something else takes the memory they held.
    std::vector<std::unique_ptr<std::array<std::uint8_t, 64>>> reuse;
    for (int i = 0; i < 20000; ++i)
        reuse.push_back (std::make_unique<std::array<std::uint8_t, 64>> ());
    waitOut (content);
    EXPECT_NO_THROW (content.applyDeviceMode());
    EXPECT_TRUE (zsim::control::triggerLog (serial).empty());
    EXPECT_EQ (window.getComponent(), nullptr);
}

// A unit that reports neither mode (here its loader, under its own product) cannot be
// switched: "OK" closes the window and says so instead of ending the program.
TEST_F (PowerCycleTest, OkForAUnitInNeitherModeClosesTheWindowAndSaysWhy)
{
    zsim::control::setDfuMode (serial, true);
    device = openUnitAllowingDfu();
    ASSERT_NE (device, nullptr);
    makeScreen (false);
    auto& content = open (1);
    const auto told = okThatFails (content);
    EXPECT_TRUE (told.contains ("could not be switched")) << told;
    EXPECT_TRUE (told.contains ("Device mode not recognized")) << told;
    EXPECT_TRUE (zsim::control::triggerLog (serial).empty());
}

// The mode command's write fails: the user is told, and the command does not go out
// later with one of the screen's polls either.
TEST_F (PowerCycleTest, OkWhoseWriteFailsClosesTheWindowSaysWhyAndSendsNothingLater)
{
    makeScreen();
    auto& content = open (1);
    zsim::control::failTransfers (zsim::control::TransferFault::fail, -1, serial);
    const auto told = okThatFails (content);
    EXPECT_TRUE (told.contains ("could not be switched")) << told;

    zsim::control::clearFaults();
    tick (5);
    EXPECT_TRUE (zsim::control::triggerLog (serial).empty());
    EXPECT_EQ (zsim::control::unit (serial)->productId, zsim::product::tandem2Mode0);
}

} // namespace
