#pragma once

// Shows a model screen in a window of its own and counts its ticks, and how many of them a
// frame of that window took. A busy machine delays frames, and the fallback rightly takes those
// ticks, so the watch goes on until enough ticks came with frames or many ticks have passed.

#include <controls/DeviceRoot.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>

namespace zt::test
{

struct FramePacedTicks
{
    int ticks = 0;
    int onFrames = 0;
};

template <typename Screen>
FramePacedTicks ticksOnFramesOfAShownScreen (Screen& screen, int enoughOnFrames = 30, int mostTicks = 200)
{
    struct Counter : varsel::component::Distributor::Listener
    {
        int ticks = 0;
        void tick() override { ++ticks; }
    } counter;

    screen.addToDesktop (0);
    screen.setVisible (true);
    screen.addTickListener (&counter);
    const int onFramesBefore = screen.getCallsTakenOnFrames();
    screen.startTimer (Screen::tickMs);
    const auto onFrames = [&] { return screen.getCallsTakenOnFrames() - onFramesBefore; };

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (counter.ticks < mostTicks && onFrames() < enoughOnFrames && std::chrono::steady_clock::now() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    screen.stopTimer();
    screen.removeTickListener (&counter);
    screen.removeFromDesktop();
    return { counter.ticks, onFrames() };
}

} // namespace zt::test
