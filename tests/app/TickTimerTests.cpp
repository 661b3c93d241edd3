#include <app/TickTimer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace zt::test
{
// Makes the window-manager atoms exist on a bare X server, so that a window can be shown.
void* openWindowManagerAtoms();
void closeWindowManagerAtoms (void* connection);
} // namespace zt::test

namespace
{

using varsel::TickPacing;

// Runs a pacing against a list of frame times and its own fallback, as the tick timer does,
// and returns the times of the ticks and which of them the fallback took.
struct PacedRun
{
    std::vector<double> ticks;
    std::vector<bool> byFallback;
    std::vector<double> frames;

    int fallbackTicks() const { return int (std::count (byFallback.begin(), byFallback.end(), true)); }
};

PacedRun pace (std::vector<double> frames, double untilMs, int intervalMs = 20)
{
    PacedRun run;
    run.frames = frames;
    TickPacing pacing;
    pacing.start (0.0, intervalMs);
    double fallbackAt = pacing.fallbackDelay (0.0);
    std::size_t next = 0;
    for (;;)
    {
        const bool frameFirst = next < frames.size() && frames[next] <= fallbackAt;
        const double now = frameFirst ? frames[next] : fallbackAt;
        if (now > untilMs)
            break;
        if (frameFirst)
        {
            ++next;
            if (pacing.frameArrived (now))
            {
                run.ticks.push_back (now);
                run.byFallback.push_back (false);
                pacing.tickTaken (now);
            }
            // The fallback is moved on at every frame, as the frame rate becomes known.
            fallbackAt = now + pacing.fallbackDelay (now);
        }
        else if (pacing.fallbackExpired (now))
        {
            run.ticks.push_back (now);
            run.byFallback.push_back (true);
            pacing.tickTaken (now);
            fallbackAt = now + pacing.fallbackDelay (now);
        }
        else
        {
            fallbackAt = now + pacing.fallbackDelay (now);
        }
    }
    return run;
}

std::vector<double> framesAt (double hz, double fromMs, double untilMs, double jitterMs = 0.0)
{
    std::vector<double> frames;
    const double period = 1000.0 / hz;
    for (int i = 1;; ++i)
    {
        // A repeatable jitter of up to +-jitterMs, as a busy timer thread gives.
        const double t = fromMs + i * period + jitterMs * (((i * 7919) % 11) - 5) / 5.0;
        if (t > untilMs)
            break;
        frames.push_back (t);
    }
    return frames;
}

int ticksPerFrame (const PacedRun& run)
{
    int most = 0;
    for (double f : run.frames)
        most = std::max (most, int (std::count (run.ticks.begin(), run.ticks.end(), f)));
    return most;
}

TEST (TickPacing, KeepsFiftyTicksASecondOnTheFramesOfEveryCommonDisplay)
{
    struct Case
    {
        double hz, jitterMs;
    };
    for (const auto c : { Case { 100.0, 0.0 }, Case { 60.0, 0.0 }, Case { 144.0, 0.0 }, Case { 75.0, 0.0 },
                          Case { 50.0, 0.0 }, Case { 120.0, 0.0 }, Case { 100.0, 1.0 }, Case { 100.0, 2.0 },
                          Case { 60.0, 3.0 } })
    {
        const auto run = pace (framesAt (c.hz, 0.0, 10000.0, c.jitterMs), 10000.0);
        SCOPED_TRACE (testing::Message() << c.hz << " Hz, jitter " << c.jitterMs << " ms");
        EXPECT_NEAR (double (run.ticks.size()), 500.0, 2.0);
        // Frames in time: the fallback wakes the program at most for the first tick, which can
        // fall due before two frames have shown the frame rate; with frames as late as the
        // slack it allows, now and then.
        const int afterTheFirst = run.fallbackTicks() - (run.byFallback.front() ? 1 : 0);
        if (c.jitterMs <= 1.0)
            EXPECT_EQ (afterTheFirst, 0);
        else
            EXPECT_LE (afterTheFirst, 10);
        EXPECT_LE (ticksPerFrame (run), 1);
        // Once the frame rate is known (the first two ticks may come a frame late), each
        // tick is on the frame nearest its due time (every 20 ms from the start): never more
        // than half a frame away from it, give or take the jitter.
        const double period = 1000.0 / c.hz;
        for (std::size_t i = 2; i < run.ticks.size(); ++i)
            ASSERT_NEAR (run.ticks[i], 20.0 * double (i + 1), 0.5 * period + 2 * c.jitterMs + 1e-9) << "tick " << i;
    }
}

TEST (TickPacing, WithoutFramesTheFallbackTicksAtTheInterval)
{
    const auto run = pace ({}, 10000.0);
    EXPECT_NEAR (double (run.ticks.size()), 500.0, 2.0);
    EXPECT_EQ (run.fallbackTicks(), int (run.ticks.size()));
    for (std::size_t i = 1; i < run.ticks.size(); ++i)
        ASSERT_NEAR (run.ticks[i] - run.ticks[i - 1], 20.0, 1e-6);
}

TEST (TickPacing, ADisplaySlowerThanTheTickIsHelpedOutByTheFallback)
{
    const auto run = pace (framesAt (30.0, 0.0, 10000.0), 10000.0);
    EXPECT_NEAR (double (run.ticks.size()), 500.0, 3.0);
    EXPECT_GT (run.fallbackTicks(), 0);
    EXPECT_LE (ticksPerFrame (run), 1);
}

TEST (TickPacing, AfterAStallTicksResumeWithoutCatchingUp)
{
    // Frames at 100 Hz, none for 500 ms (the window was busy), then again.
    auto frames = framesAt (100.0, 0.0, 1000.0);
    const auto later = framesAt (100.0, 1500.0, 3000.0);
    frames.insert (frames.end(), later.begin(), later.end());
    PacedRun run;
    {
        TickPacing pacing;
        pacing.start (0.0, 20);
        // The fallback is held back too: the whole message loop stalled.
        for (double f : frames)
            if (pacing.frameArrived (f))
            {
                run.ticks.push_back (f);
                pacing.tickTaken (f);
            }
    }
    const auto afterStall = std::count_if (run.ticks.begin(), run.ticks.end(), [] (double t) { return t > 1000.0; });
    EXPECT_NEAR (double (afterStall), 75.0, 2.0);
    // The first frame after the stall takes one tick, the next one none.
    EXPECT_TRUE (std::find (run.ticks.begin(), run.ticks.end(), 1510.0) != run.ticks.end());
    EXPECT_TRUE (std::find (run.ticks.begin(), run.ticks.end(), 1520.0) == run.ticks.end());
}

TEST (TickPacing, AStoppedPacingTakesNoTick)
{
    TickPacing pacing;
    pacing.start (0.0, 20);
    pacing.stop();
    EXPECT_FALSE (pacing.frameArrived (100.0));
    EXPECT_FALSE (pacing.fallbackExpired (100.0));
}

// The tick timer in a real message loop.
class CountingTimer final : public varsel::TickTimer
{
public:
    explicit CountingTimer (juce::Component& c) : TickTimer (c) {}
    void timerCallback() override
    {
        ++calls;
        if (onTick)
            onTick();
    }
    int calls = 0;
    std::function<void()> onTick;
};

// Runs the message loop until `done` or a generous deadline.
bool runLoopUntil (const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds (20))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

class TickTimerLoop : public testing::Test
{
protected:
    ~TickTimerLoop() override { zt::test::closeWindowManagerAtoms (atoms); }

    void* atoms = zt::test::openWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component component;
};

TEST_F (TickTimerLoop, TicksWithoutAWindowAndStopsWhenAsked)
{
    CountingTimer timer (component);
    timer.onTick = [&timer] {
        if (timer.calls == 5)
            timer.stopTimer();
    };
    timer.startTimer (10);
    EXPECT_TRUE (timer.isTimerRunning());
    EXPECT_EQ (timer.getTimerInterval(), 10);
    ASSERT_TRUE (runLoopUntil ([&] { return timer.calls >= 5; }));
    EXPECT_FALSE (timer.isTimerRunning());
    runLoopUntil ([] { return false; }, std::chrono::milliseconds (100));
    EXPECT_EQ (timer.calls, 5);
}

TEST_F (TickTimerLoop, ATimerDeletedByAnotherCallbackOfTheSamePassIsNotCalled)
{
    auto first = std::make_unique<CountingTimer> (component);
    auto second = std::make_unique<CountingTimer> (component);
    int callsOfSecond = 0;
    second->onTick = [&callsOfSecond] { ++callsOfSecond; };
    first->onTick = [&second] { second.reset(); };
    first->startTimer (10);
    second->startTimer (10);
    // Hold the message thread until both timers are due, so that one pass of the loop finds
    // both ready: the first one's tick deletes the second.
    juce::MessageManager::callAsync ([] { std::this_thread::sleep_for (std::chrono::milliseconds (100)); });
    ASSERT_TRUE (runLoopUntil ([&] { return first->calls >= 2; }));
    EXPECT_EQ (second, nullptr);
    EXPECT_EQ (callsOfSecond, 0);
}

TEST_F (TickTimerLoop, RidesOnTheFramesOfAShownWindow)
{
    component.setSize (200, 100);
    component.addToDesktop (0);
    component.setVisible (true);
    CountingTimer timer (component);
    timer.startTimer (20);
    // A busy machine delays frames and the fallback rightly takes those ticks, so the watch
    // goes on until enough ticks came with frames or many ticks have passed.
    runLoopUntil ([&] { return timer.calls >= 200 || timer.getCallsTakenOnFrames() >= 30; }, std::chrono::seconds (60));
    timer.stopTimer();
    component.removeFromDesktop();
    EXPECT_GE (timer.getCallsTakenOnFrames(), 30) << timer.getCallsTakenOnFrames() << " of " << timer.calls << " ticks on frames";
}

} // namespace
