#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace stubshell {

inline constexpr uint32_t kWmQuit = 0x0012;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmApp = 0x8000;

struct Message {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A thread's message queue with posted messages, periodic timers and the quit
// message, in the manner of the Windows one. Any thread may post; one thread gets.
class MessageQueue {
public:
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void PostQuit(uint32_t exitCode);
    // Starts or restarts a timer that delivers kWmTimer with wParam = id.
    void SetTimer(uint32_t id, std::chrono::milliseconds period);
    void KillTimer(uint32_t id);
    // Waits for the next message; false when it is the quit message (wParam = exit code).
    bool Get(Message& out);

private:
    struct Timer {
        uint32_t id;
        std::chrono::milliseconds period;
        std::chrono::steady_clock::time_point due;
    };

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Message> posted_;
    std::vector<Timer> timers_;
    bool quit_ = false;
    uint32_t quitCode_ = 0;
};

} // namespace stubshell
