#include "stubos/KernelObjects.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace stubos
{
namespace
{
// A thread that can be held back at its start and waited for with a time limit. The state lives
// apart from the handle so that closing the handle of a running thread leaves the thread intact.
class ThreadObject : public KernelObject
{
public:
    ThreadObject(LPTHREAD_START_ROUTINE entry, void* parameter, bool suspended)
        : state(std::make_shared<State>())
    {
        state->entry = entry;
        state->parameter = parameter;
        state->suspendCount = suspended ? 1 : 0;
    }

    ~ThreadObject() override
    {
        if (!worker.joinable())
            return;
        std::unique_lock lock(state->mutex);
        if (state->finished)
        {
            lock.unlock();
            worker.join();
            return;
        }
        // A thread whose handle is closed before it was resumed never runs its entry.
        if (state->suspendCount > 0)
        {
            state->abandoned = true;
            state->suspendCount = 0;
            state->changed.notify_all();
        }
        lock.unlock();
        worker.detach();
    }

    // The stack size is the C library's default whatever is asked.
    bool Start()
    {
        try
        {
            worker = std::thread([s = state] { Run(*s); });
        }
        catch (...)
        {
            return false;
        }
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [this] { return state->threadId != 0; });
        return true;
    }

    DWORD Resume()
    {
        std::lock_guard lock(state->mutex);
        const DWORD previous = state->suspendCount;
        if (state->suspendCount > 0)
            --state->suspendCount;
        state->changed.notify_all();
        return previous;
    }

    DWORD Wait(DWORD milliseconds) override
    {
        std::unique_lock lock(state->mutex);
        auto done = [this] { return state->finished; };
        if (milliseconds == INFINITE)
        {
            state->changed.wait(lock, done);
            return WAIT_OBJECT_0;
        }
        return state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), done) ? WAIT_OBJECT_0
                                                                                             : WAIT_TIMEOUT;
    }

    DWORD Id()
    {
        std::lock_guard lock(state->mutex);
        return state->threadId;
    }

private:
    struct State
    {
        LPTHREAD_START_ROUTINE entry = nullptr;
        void* parameter = nullptr;
        std::mutex mutex;
        std::condition_variable changed;
        DWORD suspendCount = 0;
        DWORD threadId = 0;
        bool finished = false;
        bool abandoned = false;
    };

    static void Run(State& s)
    {
        {
            std::unique_lock lock(s.mutex);
            s.threadId = static_cast<DWORD>(syscall(SYS_gettid));
            s.changed.notify_all();
            s.changed.wait(lock, [&s] { return s.suspendCount == 0; });
            if (s.abandoned)
                return;
        }
        s.entry(s.parameter);
        std::lock_guard lock(s.mutex);
        s.finished = true;
        s.changed.notify_all();
    }

    std::shared_ptr<State> state;
    std::thread worker;
};

bool IsPseudoHandle(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE;
}
} // namespace

HANDLE MakeHandle(std::unique_ptr<KernelObject> object)
{
    return object.release();
}

KernelObject* ObjectFromHandle(HANDLE handle)
{
    if (handle == nullptr || IsPseudoHandle(handle))
        return nullptr;
    return static_cast<KernelObject*>(handle);
}

BOOL CloseHandle(HANDLE handle)
{
    if (IsPseudoHandle(handle))
        return TRUE;
    KernelObject* object = ObjectFromHandle(handle);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::unique_ptr<KernelObject> owned(object);
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    KernelObject* object = ObjectFromHandle(handle);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->Wait(milliseconds);
}

HANDLE CreateThread(void*, std::size_t /*stackSize*/, LPTHREAD_START_ROUTINE entry, void* parameter,
                    DWORD creationFlags, DWORD* threadId)
{
    if (entry == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_unique<ThreadObject>(entry, parameter, (creationFlags & CREATE_SUSPENDED) != 0);
    if (!thread->Start())
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr)
        *threadId = thread->Id();
    return MakeHandle(std::move(thread));
}

DWORD ResumeThread(HANDLE thread)
{
    auto* object = dynamic_cast<ThreadObject*>(ObjectFromHandle(thread));
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    return object->Resume();
}

HANDLE GetCurrentProcess()
{
    return INVALID_HANDLE_VALUE;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(syscall(SYS_gettid));
}
} // namespace stubos
