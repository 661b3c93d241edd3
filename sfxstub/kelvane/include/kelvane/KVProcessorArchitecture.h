#pragma once

#include "kelvane/KVStatus.h"

#include <stubos/WinTypes.h>

#include <cstdint>

namespace kelvane
{
enum KVProcessorArchitecture : std::uint8_t
{
    KVProcessorArchitectureUnknown = 0,
    KVProcessorArchitectureX86 = 1,
    KVProcessorArchitectureX64 = 2,
    KVProcessorArchitectureIA64 = 3,
    KVProcessorArchitectureARM = 4,
    KVProcessorArchitectureARM64 = 5,
};

// An image-file machine value as an architecture (unknown when not one of the five).
KVProcessorArchitecture KVArchitectureFromMachine(std::uint16_t machine);
// A system-information processor-architecture value as an architecture.
KVProcessorArchitecture KVArchitectureFromSystemInfo(std::uint16_t processorArchitecture);

// IsWow64Process2, looked up in kernel32 at run time.
KVStatus KVIsWow64Process2(stubos::HANDLE process, std::uint16_t& processMachine,
                           std::uint16_t& nativeMachine);
// The machine's architecture; unknown when it cannot be told.
KVProcessorArchitecture KVGetNativeArchitecture();
// Whether the process runs in the machine's own architecture; 0xEE000001 when that cannot be told.
KVStatus KVIsProcessNative(stubos::HANDLE process, bool& native);
} // namespace kelvane
