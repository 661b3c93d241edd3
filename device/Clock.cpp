#include "device/Clock.h"

#include <thread>

namespace VSL
{

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

Clock::TimePoint SystemClock::now() const
{
    return std::chrono::steady_clock::now();
}

void SystemClock::sleepFor(Duration duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace VSL
