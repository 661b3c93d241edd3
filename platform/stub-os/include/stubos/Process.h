#pragma once

#include "stubos/WinTypes.h"

// Records that describe a program start.
namespace stubos
{
struct STARTUPINFOW
{
    DWORD cb;
    DWORD dwFlags;
    WORD wShowWindow;
};
// The size Windows' 32-bit STARTUPINFOW declares, kept so callers can fill cb as they would there.
inline constexpr DWORD kStartupInfoSize = 68;

struct PROCESS_INFORMATION
{
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
} // namespace stubos
