#pragma once

#include "stubos/WinTypes.h"

#include <signal.h>

// Unhandled exceptions are fatal signals here: SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS
// and SIGTRAP. After the filter has run, the signal's default handling ends the process.
namespace stubos
{
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

struct EXCEPTION_POINTERS
{
    int signalNumber;
    const siginfo_t* signalInfo;
    // The interrupted thread's ucontext_t.
    const void* context;
};

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS*);

// Installs the filter for the fatal signals and returns the previous one.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

struct MINIDUMP_EXCEPTION_INFORMATION
{
    DWORD ThreadId;
    EXCEPTION_POINTERS* ExceptionPointers;
    BOOL ClientPointers;
};

inline constexpr DWORD MiniDumpNormal = 0;
inline constexpr DWORD MiniDumpWithFullMemory = 2;

// DBGHELP's dump writer, reached through GetProcAddress(dbghelp, "MiniDumpWriteDump"). Writes
// what Linux can tell about the crash into the open file: signal and fault address, the
// registers of the interrupted thread, a backtrace and the process's memory map.
BOOL MiniDumpWriteDump(HANDLE process, DWORD processId, int file, DWORD dumpType,
                       const MINIDUMP_EXCEPTION_INFORMATION* exception, const void* userStreams,
                       const void* callback);
using MiniDumpWriteDumpFn = BOOL (*)(HANDLE, DWORD, int, DWORD, const MINIDUMP_EXCEPTION_INFORMATION*,
                                     const void*, const void*);

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* time);

// Creates (always replacing) a file for writing; -1 on failure with the last error set.
int CreateFileForWriting(const wchar_t* path);
void CloseFile(int file);
} // namespace stubos
