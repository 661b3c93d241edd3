#pragma once

// Shows a model screen in a window of its own and tells how many of its ticks came with a
// frame of that window: a tick taken on a frame runs in the same pass of the message loop as
// the frame's other callbacks, well within a millisecond of one.

#include <controls/DeviceRoot.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace zt::test
{

struct FramePacedTicks
{
    int ticks = 0;
    int onFrames = 0;
};

template <typename Screen>
FramePacedTicks ticksOnFramesOfAShownScreen (Screen& screen, int ticksToWatch = 40)
{
    struct Recorder : varsel::component::Distributor::Listener
    {
        std::vector<double> times;
        void tick() override { times.push_back (juce::Time::getMillisecondCounterHiRes()); }
    } recorder;

    std::vector<double> frames;
    screen.addToDesktop (0);
    screen.setVisible (true);
    juce::VBlankAttachment frameRecorder (&screen, [&frames] { frames.push_back (juce::Time::getMillisecondCounterHiRes()); });
    screen.addTickListener (&recorder);
    screen.startTimer (Screen::tickMs);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (int (recorder.times.size()) < ticksToWatch && std::chrono::steady_clock::now() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    screen.stopTimer();
    screen.removeTickListener (&recorder);
    screen.removeFromDesktop();

    FramePacedTicks result;
    result.ticks = int (recorder.times.size());
    for (double t : recorder.times)
        if (std::any_of (frames.begin(), frames.end(), [t] (double f) { return std::abs (f - t) < 0.5; }))
            ++result.onFrames;
    return result;
}

} // namespace zt::test
