#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace varsel
{

// When a steady tick falls due, given the frames of a window as they come (times in ms).
// Ticks fall due every interval from the start. The frame nearest the due time takes the tick:
// up to half a frame early or late, so ticks keep their average interval at any frame rate,
// at most one per frame. While frames come at least once per interval the fallback waits
// until a frame has had its chance; otherwise it takes each tick at its due time, as a plain
// timer would. After a stall ticks start again from the moment they resume: missed ticks are
// not caught up.
class TickPacing
{
public:
    // How much past a frame's chance the fallback waits, and how early it may wake.
    static constexpr double slackMs = 3.0;

    void start (double nowMs, int intervalMs);
    void stop() { interval = 0.0; }
    bool isRunning() const { return interval > 0.0; }

    // A frame was shown: true when it takes the tick.
    bool frameArrived (double nowMs);
    // The fallback woke: true when it takes the tick.
    bool fallbackExpired (double nowMs) const { return isRunning() && nowMs >= nextDue - slackMs; }
    // A tick was taken now.
    void tickTaken (double nowMs);
    // How long from now the fallback is to wait, as things stand.
    double fallbackDelay (double nowMs) const;
    // Whether the frames come often enough, and came lately, to carry the ticks.
    bool framesCarry (double nowMs) const;

private:
    double interval = 0.0;
    double nextDue = 0.0;
    double lastFrame = -1.0;
    double framePeriod = 0.0;
};

// The steady tick of a screen, with juce::Timer's interface. Its calls ride on the frames of
// the screen's window where they can: the framework wakes the program for every frame of a
// window anyway, so a tick taken there wakes no thread of its own, and what it repaints is
// drawn in the same pass. A framework timer takes the ticks where frames don't come in time
// (no window yet, a display slower than twice the tick rate, a busy message thread); while
// frames carry the ticks it is moved on at each one and never fires.
class TickTimer
{
public:
    explicit TickTimer (juce::Component& pacedBy);
    virtual ~TickTimer();

    TickTimer (const TickTimer&) = delete;
    TickTimer& operator= (const TickTimer&) = delete;

    virtual void timerCallback() = 0;

    // Starts (or restarts) the timer: the first call comes about one interval from now.
    void startTimer (int intervalMs);
    void stopTimer();
    bool isTimerRunning() const { return intervalMs > 0; }
    int getTimerInterval() const { return intervalMs; }
    // How many calls a frame has taken so far (the others came from the fallback).
    int getCallsTakenOnFrames() const { return callsOnFrames; }

private:
    struct Fallback : juce::Timer
    {
        explicit Fallback (TickTimer& t) : owner (t) {}
        void timerCallback() override { owner.fallbackExpired(); }
        TickTimer& owner;
    };

    void frameArrived();
    void fallbackExpired();
    void fire (double nowMs);
    void armFallback (double nowMs);

    juce::Component& pacer;
    std::unique_ptr<juce::VBlankAttachment> frames;
    Fallback fallback { *this };
    TickPacing pacing;
    double fallbackAt = 0.0;
    int intervalMs = 0;
    int callsOnFrames = 0;
};

} // namespace varsel
