#pragma once

#include "stubos/WinTypes.h"

#include <memory>

// Kernel objects behind HANDLE values: threads here, processes from whoever starts them.
namespace stubos
{
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 0x102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD CREATE_SUSPENDED = 0x4;

// An object a handle stands for; waiting on it ends when it is signalled.
class KernelObject
{
public:
    virtual ~KernelObject() = default;
    // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED (with the last error set).
    virtual DWORD Wait(DWORD milliseconds) = 0;
};

// Hands an object over to a new handle; CloseHandle destroys it.
HANDLE MakeHandle(std::unique_ptr<KernelObject> object);
// The object behind a handle made by MakeHandle; null for null, pseudo or invalid handles.
KernelObject* ObjectFromHandle(HANDLE handle);

BOOL CloseHandle(HANDLE handle);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

// Starts entry(parameter) on a new thread, held back until ResumeThread with CREATE_SUSPENDED.
HANDLE CreateThread(void* securityAttributes, std::size_t stackSize, LPTHREAD_START_ROUTINE entry,
                    void* parameter, DWORD creationFlags, DWORD* threadId);
// Returns the previous suspend count, or 0xFFFFFFFF for a handle that is not a thread.
DWORD ResumeThread(HANDLE thread);

HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
} // namespace stubos
