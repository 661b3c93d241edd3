#include "kelvane/KVThread.h"

#include <stubos/KernelObjects.h>

namespace kelvane
{
KVThread::~KVThread()
{
    if (handle != nullptr)
        stubos::CloseHandle(handle);
}

KVStatus KVThread::WaitForExit()
{
    if (handle == nullptr)
    {
        runState = Joined;
        return KV_OK;
    }
    stubos::DWORD wait = stubos::WAIT_TIMEOUT;
    while ((wait = stubos::WaitForSingleObject(handle, 1000)) == stubos::WAIT_TIMEOUT)
    {
    }
    if (wait == stubos::WAIT_OBJECT_0)
    {
        stubos::CloseHandle(handle);
        handle = nullptr;
        threadId = 0;
        runState = Joined;
        return KV_OK;
    }
    if (wait == stubos::WAIT_FAILED)
        return stubos::GetLastError();
    return KV_E_FAILURE;
}
} // namespace kelvane
