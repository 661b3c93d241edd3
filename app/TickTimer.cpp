#include "app/TickTimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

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
        framePeriod = juce::jlimit (0.0, 100.0, nowMs - lastFrame);
    lastFrame = nowMs;
    return isRunning() && nowMs + 0.5 * framePeriod >= nextDue;
}

double TickPacing::tickTaken (double nowMs)
{
    nextDue += interval;
    if (nextDue < nowMs)
        nextDue = nowMs + interval;
    return fallbackDelay (nowMs);
}

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

// A one-shot kernel timer in the message loop. The loop's callback can run after the tick
// timer is gone (when another callback of the same pass deletes it), so it reaches the timer
// only through this record, which the timer disowns when it goes.
struct TickTimer::Fallback
{
    TickTimer* owner = nullptr;
    int fd = -1;

    void arm (double delayMs) const
    {
        if (fd < 0)
            return;
        const auto ns = static_cast<long long> (juce::jmax (0.5, delayMs) * 1.0e6);
        itimerspec spec {};
        spec.it_value.tv_sec = static_cast<time_t> (ns / 1000000000LL);
        spec.it_value.tv_nsec = static_cast<long> (ns % 1000000000LL);
        ::timerfd_settime (fd, 0, &spec, nullptr);
    }

    void disarm() const
    {
        if (fd < 0)
            return;
        itimerspec off {};
        ::timerfd_settime (fd, 0, &off, nullptr);
    }
};

TickTimer::TickTimer (juce::Component& pacedBy) : pacer (pacedBy), fallback (std::make_shared<Fallback>())
{
    fallback->owner = this;
}

TickTimer::~TickTimer()
{
    fallback->owner = nullptr;
    if (fallback->fd >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (fallback->fd);
        ::close (fallback->fd);
    }
}

void TickTimer::startTimer (int newIntervalMs)
{
    if (newIntervalMs <= 0)
    {
        stopTimer();
        return;
    }
    if (fallback->fd < 0)
    {
        fallback->fd = ::timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fallback->fd >= 0)
        {
            juce::LinuxEventLoop::registerFdCallback (fallback->fd, [weak = std::weak_ptr<Fallback> (fallback)] (int fd)
            {
                const auto f = weak.lock();
                if (f == nullptr || f->owner == nullptr || f->fd != fd)
                    return;
                std::uint64_t expiries = 0;
                if (::read (fd, &expiries, sizeof expiries) == sizeof expiries)
                    f->owner->fallbackExpired();
            });
        }
    }
    // Made once and kept: it must not go while it is calling (a tick may stop the timer).
    if (frames == nullptr)
        frames = std::make_unique<juce::VBlankAttachment> (&pacer, [this] { frameArrived(); });

    intervalMs = newIntervalMs;
    const double now = nowMs();
    pacing.start (now, intervalMs);
    fallback->arm (pacing.fallbackDelay (now));
}

void TickTimer::stopTimer()
{
    intervalMs = 0;
    pacing.stop();
    fallback->disarm();
}

void TickTimer::frameArrived()
{
    const double now = nowMs();
    if (pacing.frameArrived (now))
        fire (now);
}

void TickTimer::fallbackExpired()
{
    const double now = nowMs();
    if (pacing.fallbackExpired (now))
        fire (now);
    else if (pacing.isRunning())
        fallback->arm (pacing.fallbackDelay (now));
}

void TickTimer::fire (double now)
{
    fallback->arm (pacing.tickTaken (now));
    // Last: the tick may stop or restart the timer.
    timerCallback();
}

} // namespace varsel
