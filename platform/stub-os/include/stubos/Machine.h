#pragma once

#include "stubos/WinTypes.h"

#include <optional>

// Processor architecture of the machine (from the kernel) and of the running image (from the build).
namespace stubos
{
inline constexpr WORD IMAGE_FILE_MACHINE_UNKNOWN = 0;
inline constexpr WORD IMAGE_FILE_MACHINE_I386 = 0x014C;
inline constexpr WORD IMAGE_FILE_MACHINE_IA64 = 0x0200;
inline constexpr WORD IMAGE_FILE_MACHINE_ARMNT = 0x01C0;
inline constexpr WORD IMAGE_FILE_MACHINE_AMD64 = 0x8664;
inline constexpr WORD IMAGE_FILE_MACHINE_ARM64 = 0xAA64;

inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
inline constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
inline constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

struct SYSTEM_INFO
{
    WORD wProcessorArchitecture;
};

// The machine's own architecture.
void GetNativeSystemInfo(SYSTEM_INFO* info);
// The architecture the calling process sees (the emulated one inside an emulated process).
void GetSystemInfo(SYSTEM_INFO* info);

// processMachine is IMAGE_FILE_MACHINE_UNKNOWN when the process runs natively. Reached through
// GetProcAddress(kernel32, "IsWow64Process2"); only the current process can be asked.
BOOL IsWow64Process2(HANDLE process, WORD* processMachine, WORD* nativeMachine);
using IsWow64Process2Fn = BOOL (*)(HANDLE, WORD*, WORD*);

// Wow64 file-system redirection does not exist here: switching it is accepted and changes nothing.
BOOL Wow64DisableWow64FsRedirection(void** oldValue);
BOOL Wow64RevertWow64FsRedirection(void* oldValue);
using Wow64DisableWow64FsRedirectionFn = BOOL (*)(void**);
using Wow64RevertWow64FsRedirectionFn = BOOL (*)(void*);

// A machine to report instead of the real one (tests): the machine values as IsWow64Process2
// gives them.
struct SimulatedMachine
{
    WORD processMachine;
    WORD nativeMachine;
};
void SimulateMachine(std::optional<SimulatedMachine> machine);
} // namespace stubos
