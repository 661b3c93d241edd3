#include "kelvane/KVWow64FsRedirectionGuard.h"

#include "kelvane/KVProcessorArchitecture.h"

#include <stubos/KernelObjects.h>
#include <stubos/Modules.h>

namespace kelvane
{
KVWow64FsRedirectionGuard::KVWow64FsRedirectionGuard()
{
    bool native = false;
    status = KVIsProcessNative(stubos::GetCurrentProcess(), native);
    if (status != KV_OK)
        return;
    wow64 = !native;
    if (native)
        return;

    kernel32 = stubos::LoadLibraryW(L"kernel32.dll");
    if (kernel32 == nullptr)
    {
        status = stubos::GetLastError();
        return;
    }
    auto disable = reinterpret_cast<stubos::Wow64DisableWow64FsRedirectionFn>(
        stubos::GetProcAddress(kernel32, "Wow64DisableWow64FsRedirection"));
    if (disable == nullptr)
    {
        status = stubos::GetLastError();
        return;
    }
    auto revert = reinterpret_cast<stubos::Wow64RevertWow64FsRedirectionFn>(
        stubos::GetProcAddress(kernel32, "Wow64RevertWow64FsRedirection"));
    if (revert == nullptr)
    {
        status = stubos::GetLastError();
        return;
    }
    disableFn = disable;
    revertFn = revert;
    resolved = true;

    if (disableFn(&previousValue))
    {
        disabled = true;
        status = KV_OK;
    }
    else
    {
        status = stubos::GetLastError();
    }
}

KVWow64FsRedirectionGuard::~KVWow64FsRedirectionGuard()
{
    if (resolved && disabled)
        revertFn(previousValue);
    if (kernel32 != nullptr)
        stubos::FreeLibrary(kernel32);
}
} // namespace kelvane
