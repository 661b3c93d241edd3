#pragma once

#include "stubos/WinTypes.h"

#include <optional>
#include <string>

// Loading system libraries by name. The libraries the stub asks for ("kernel32.dll",
// "dbghelp.dll") are built in; their entry points are looked up by name as on Windows.
namespace stubos
{
// A built-in library by its name (ASCII letter case ignored); null with ERROR_MOD_NOT_FOUND.
HMODULE LoadLibraryW(const wchar_t* name);
// An entry point by name; null with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// The running program's full path (module must be null). Returns the characters stored without
// the terminator; a path that does not fit is cut to size characters without a terminator and
// returns size with ERROR_INSUFFICIENT_BUFFER, as the older Windows versions do. 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size);

// Makes an entry point look absent, as on an older system (tests).
void HideEntryPoint(const char* moduleName, const char* entryPoint, bool hidden);
// A path to report as the running program's (tests); empty restores the real one.
void SimulateModuleFileName(std::optional<std::wstring> path);
} // namespace stubos
