#pragma once

#include <cstddef>
#include <cstdint>

// Process snapshot, opening and termination in the shape of the Windows Tool Help and
// process functions, answered from /proc.
//
// A process's executable name is the file name of /proc/<pid>/exe (the full name, not the
// truncated command name); an executable deleted while running keeps its name. When
// $VARSEL_PROC_SCOPE_PID is set, snapshots hold only that process's descendants, so a test
// can never reach anything else on the machine.
//
// Linux cannot set another process's exit code: TerminateProcess ends the process with
// SIGKILL (signal 9), whatever code is asked for.
namespace toolhelp
{

using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

inline constexpr std::uint32_t TH32CS_SNAPHEAPLIST = 0x1;
inline constexpr std::uint32_t TH32CS_SNAPPROCESS = 0x2;
inline constexpr std::uint32_t TH32CS_SNAPTHREAD = 0x4;
inline constexpr std::uint32_t TH32CS_SNAPMODULE = 0x8;
inline constexpr std::uint32_t TH32CS_SNAPALL = 0xF;

inline constexpr std::uint32_t PROCESS_TERMINATE = 0x0001;

inline constexpr std::size_t MAX_PATH = 260;

inline constexpr std::uint32_t ERROR_SUCCESS = 0;
inline constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t ERROR_BAD_LENGTH = 24;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr std::uint32_t ERROR_NO_MORE_FILES = 18;

// One process of a snapshot; dwSize must be sizeof(PROCESSENTRY32W) (568).
struct PROCESSENTRY32W
{
    std::uint32_t dwSize;
    std::uint32_t cntUsage;
    std::uint32_t th32ProcessID;
    std::uintptr_t th32DefaultHeapID;
    std::uint32_t th32ModuleID;
    std::uint32_t cntThreads;
    std::uint32_t th32ParentProcessID;
    std::int32_t pcPriClassBase;
    std::uint32_t dwFlags;
    char16_t szExeFile[MAX_PATH];
};
static_assert(sizeof(PROCESSENTRY32W) == 568);
static_assert(offsetof(PROCESSENTRY32W, th32DefaultHeapID) == 16);
static_assert(offsetof(PROCESSENTRY32W, th32ParentProcessID) == 32);
static_assert(offsetof(PROCESSENTRY32W, szExeFile) == 44);

// Snapshot of the running processes (flags must include TH32CS_SNAPPROCESS for any to be
// listed); INVALID_HANDLE_VALUE when /proc cannot be read.
HANDLE CreateToolhelp32Snapshot(std::uint32_t flags, std::uint32_t processId);

// First and next process of a snapshot; ERROR_NO_MORE_FILES past the end.
bool Process32FirstW(HANDLE snapshot, PROCESSENTRY32W* entry);
bool Process32NextW(HANDLE snapshot, PROCESSENTRY32W* entry);

// A handle on a running process, or null when it is gone or may not be ended by us.
HANDLE OpenProcess(std::uint32_t desiredAccess, bool inheritHandle, std::uint32_t processId);

// Ends the process at once (SIGKILL); the handle must have been opened with PROCESS_TERMINATE.
bool TerminateProcess(HANDLE process, std::uint32_t exitCode);

bool CloseHandle(HANDLE object);

// Last error of the calling thread, set by every call above.
std::uint32_t GetLastError();

} // namespace toolhelp
