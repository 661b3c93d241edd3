#pragma once

#include "kelvane/KVStatus.h"

#include <stubos/Machine.h>
#include <stubos/WinTypes.h>

namespace kelvane
{
// Switches the calling thread's 32-bit file-system redirection off for its lifetime when the
// process runs emulated.
class KVWow64FsRedirectionGuard
{
public:
    KVWow64FsRedirectionGuard();
    ~KVWow64FsRedirectionGuard();

    KVWow64FsRedirectionGuard(const KVWow64FsRedirectionGuard&) = delete;
    KVWow64FsRedirectionGuard& operator=(const KVWow64FsRedirectionGuard&) = delete;

    KVStatus Status() const { return status; }
    bool IsWow64() const { return wow64; }
    bool IsDisabled() const { return disabled; }

private:
    bool resolved = false;
    bool disabled = false;
    void* previousValue = nullptr;
    stubos::HMODULE kernel32 = nullptr;
    stubos::Wow64DisableWow64FsRedirectionFn disableFn = nullptr;
    stubos::Wow64RevertWow64FsRedirectionFn revertFn = nullptr;
    KVStatus status = KV_OK;
    bool wow64 = false;
};
} // namespace kelvane
