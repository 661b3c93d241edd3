#pragma once

#include "kelvane/KVStatus.h"

#include <stubos/WinTypes.h>

#include <cstddef>
#include <cstdint>

namespace kelvane
{
// The record of one worker thread.
class KVThread
{
public:
    enum RunState : std::int32_t
    {
        Idle = 0,
        Started = 1,
        Running = 2,
        Finished = 3,
        Joined = 4,
    };

    KVThread() = default;
    // Closes a handle that is still open.
    ~KVThread();
    KVThread(const KVThread&) = delete;
    KVThread& operator=(const KVThread&) = delete;

    // Waits for the thread to end (in steps of 1000 ms) and closes its handle; with no thread
    // only marks the record joined.
    KVStatus WaitForExit();

    // Null when there is no thread.
    stubos::HANDLE handle = nullptr;
    stubos::DWORD threadId = 0;
    // 0 for the system's default.
    std::size_t stackSize = 0;
    RunState runState = Idle;
    KVStatus result = KV_OK;
    bool stopRequest = false;
};
} // namespace kelvane
