#include "stubshell/MessageQueue.h"

#include <algorithm>

namespace stubshell {

void MessageQueue::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    {
        std::lock_guard lock(mutex_);
        posted_.push_back({message, wParam, lParam});
    }
    wake_.notify_one();
}

void MessageQueue::PostQuit(uint32_t exitCode)
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        quitCode_ = exitCode;
    }
    wake_.notify_one();
}

void MessageQueue::SetTimer(uint32_t id, std::chrono::milliseconds period)
{
    {
        std::lock_guard lock(mutex_);
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                      timers_.end());
        timers_.push_back({id, period, std::chrono::steady_clock::now() + period});
    }
    wake_.notify_one();
}

void MessageQueue::KillTimer(uint32_t id)
{
    std::lock_guard lock(mutex_);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

bool MessageQueue::Get(Message& out)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // Posted messages come first; the quit message only once they are drained,
        // and timers only when nothing else is waiting.
        if (!posted_.empty()) {
            out = posted_.front();
            posted_.pop_front();
            return true;
        }
        if (quit_) {
            quit_ = false;
            out = {kWmQuit, quitCode_, 0};
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        auto next = std::chrono::steady_clock::time_point::max();
        for (Timer& t : timers_) {
            if (t.due <= now) {
                t.due = now + t.period;
                out = {kWmTimer, t.id, 0};
                return true;
            }
            next = std::min(next, t.due);
        }
        if (next == std::chrono::steady_clock::time_point::max())
            wake_.wait(lock);
        else
            wake_.wait_until(lock, next);
    }
}

} // namespace stubshell
