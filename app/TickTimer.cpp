#include "app/TickTimer.h"

#include <cmath>

namespace varsel
{

void TickPacing::start (double nowMs, int intervalMs)
{
    interval = intervalMs > 0 ? double (intervalMs) : 0.0;
    nextDue = nowMs + interval;
}

bool TickPacing::frameArrived (double nowMs)
{
    if (lastFrame >= 0.0)
    {
        // Smoothed, so that one late frame of a busy loop does not hand the ticks back.
        const double sincePrevious = juce::jlimit (0.0, 100.0, nowMs - lastFrame);
        framePeriod = framePeriod > 0.0 ? framePeriod + (sincePrevious - framePeriod) / 8.0 : sincePrevious;
    }
    lastFrame = nowMs;
    return isRunning() && nowMs >= nextDue - 0.5 * juce::jmin (framePeriod, interval);
}

void TickPacing::tickTaken (double nowMs)
{
    nextDue += interval;
    if (nextDue <= nowMs)
        nextDue = nowMs + interval;
}

bool TickPacing::framesCarry (double nowMs) const
{
    return lastFrame >= 0.0 && nowMs - lastFrame < 2.0 * interval && framePeriod > 0.0 && framePeriod <= interval;
}

double TickPacing::fallbackDelay (double nowMs) const
{
    const double due = nextDue + (framesCarry (nowMs) ? 0.5 * framePeriod + slackMs : 0.0);
    return juce::jmax (0.0, due - nowMs);
}

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

TickTimer::TickTimer (juce::Component& pacedBy) : pacer (pacedBy) {}

TickTimer::~TickTimer()
{
    fallback.stopTimer();
}

void TickTimer::startTimer (int newIntervalMs)
{
    if (newIntervalMs <= 0)
    {
        stopTimer();
        return;
    }
    // Made once and kept: it must not go while it is calling (a tick may stop the timer).
    if (frames == nullptr)
        frames = std::make_unique<juce::VBlankAttachment> (&pacer, [this] { frameArrived(); });

    intervalMs = newIntervalMs;
    const double now = nowMs();
    pacing.start (now, intervalMs);
    armFallback (now);
}

void TickTimer::stopTimer()
{
    intervalMs = 0;
    pacing.stop();
    fallback.stopTimer();
}

void TickTimer::frameArrived()
{
    const double now = nowMs();
    if (pacing.frameArrived (now))
    {
        ++callsOnFrames;
        fire (now);
    }
    else if (pacing.isRunning() && std::abs (now + pacing.fallbackDelay (now) - fallbackAt) > 0.5)
        armFallback (now); // the frame rate has come to be known, or changed
}

void TickTimer::fallbackExpired()
{
    const double now = nowMs();
    if (pacing.fallbackExpired (now))
        fire (now);
    else if (pacing.isRunning())
        armFallback (now);
    else
        fallback.stopTimer();
}

void TickTimer::fire (double now)
{
    pacing.tickTaken (now);
    armFallback (now);
    // Last: the tick may stop, restart or delete the timer.
    timerCallback();
}

void TickTimer::armFallback (double now)
{
    // Moving a framework timer on from inside a timer callback, as a frame's is, wakes no
    // thread: the timer thread looks at its queue again after every callback anyway.
    const double delay = pacing.fallbackDelay (now);
    fallbackAt = now + delay;
    fallback.startTimer (juce::jmax (1, int (std::ceil (delay))));
}

} // namespace varsel
