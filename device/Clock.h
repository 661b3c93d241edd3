#pragma once

#include <chrono>
#include <vector>

namespace VSL
{

// Time and waits of the device layer, injectable so tests never sleep.
class Clock
{
public:
    using Duration = std::chrono::milliseconds;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Blocks the calling thread for `duration`.
    virtual void sleepFor(Duration duration) = 0;

    // The process-wide real clock.
    static Clock& system();
};

// The real clock: steady time and real sleeps.
class SystemClock : public Clock
{
public:
    TimePoint now() const override;
    void sleepFor(Duration duration) override;
};

// A clock for tests: time moves only when someone sleeps or advances it.
class ManualClock : public Clock
{
public:
    TimePoint now() const override { return current; }
    // Records the wait and moves time on by it, without blocking.
    void sleepFor(Duration duration) override
    {
        sleeps.push_back(duration);
        current += duration;
    }
    void advance(Duration duration) { current += duration; }

    // Every wait asked for, in order.
    std::vector<Duration> sleeps;

private:
    TimePoint current {};
};

} // namespace VSL
