#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace varsel
{

// When a steady tick falls due, given the display's frames as they come (times in ms).
// The frame nearest the due time takes the tick: it may come up to half a frame early or
// late. Ticks keep their average interval whatever the frame rate, at most one per frame;
// when no frame comes within one interval after the due time, the fallback takes it. After
// a stall the ticks start again from the moment they resume: missed ticks are not caught up.
class TickPacing
{
public:
    void start (double nowMs, int intervalMs);
    void stop() { interval = 0.0; }
    bool isRunning() const { return interval > 0.0; }

    // A frame was shown: true when it takes the tick.
    bool frameArrived (double nowMs);
    // The fallback timer expired: true when it takes the tick.
    bool fallbackExpired (double nowMs) const { return isRunning() && nowMs >= nextDue; }
    // Call when a tick is taken; returns how long from now the fallback is to wait.
    double tickTaken (double nowMs);
    // How long from now the fallback is to wait, as things stand.
    double fallbackDelay (double nowMs) const { return nextDue + interval - nowMs; }

private:
    double interval = 0.0;
    double nextDue = 0.0;
    double lastFrame = -1.0;
    double framePeriod = 0.0;
};

// The steady tick of a screen, with juce::Timer's interface. Its calls ride on the frames of
// the screen's window where they can: the window is woken at every frame anyway, so a tick
// taken there costs no wake-up of its own, and what it repaints is drawn in the same pass.
// A kernel timer in the message loop (one-shot, moved on at every tick, so it never wakes
// anything while frames come in time) takes over when they don't: no window yet, a minimised
// or slow display.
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

private:
    struct Fallback;

    void frameArrived();
    void fallbackExpired();
    void fire (double nowMs);

    juce::Component& pacer;
    std::unique_ptr<juce::VBlankAttachment> frames;
    std::shared_ptr<Fallback> fallback;
    TickPacing pacing;
    int intervalMs = 0;
};

} // namespace varsel
