#include "kelvane/KVProcessorArchitecture.h"

#include "kelvane/KVHandles.h"

#include <stubos/Machine.h>
#include <stubos/Modules.h>

namespace kelvane
{
namespace
{
struct MachineEntry
{
    std::uint16_t machine;
    KVProcessorArchitecture architecture;
};

constexpr MachineEntry kMachines[] = {
    {stubos::IMAGE_FILE_MACHINE_I386, KVProcessorArchitectureX86},
    {stubos::IMAGE_FILE_MACHINE_AMD64, KVProcessorArchitectureX64},
    {stubos::IMAGE_FILE_MACHINE_IA64, KVProcessorArchitectureIA64},
    {stubos::IMAGE_FILE_MACHINE_ARMNT, KVProcessorArchitectureARM},
    {stubos::IMAGE_FILE_MACHINE_ARM64, KVProcessorArchitectureARM64},
};

constexpr MachineEntry kSystemInfoArchitectures[] = {
    {stubos::PROCESSOR_ARCHITECTURE_INTEL, KVProcessorArchitectureX86},
    {stubos::PROCESSOR_ARCHITECTURE_AMD64, KVProcessorArchitectureX64},
    {stubos::PROCESSOR_ARCHITECTURE_IA64, KVProcessorArchitectureIA64},
    {stubos::PROCESSOR_ARCHITECTURE_ARM, KVProcessorArchitectureARM},
    {stubos::PROCESSOR_ARCHITECTURE_ARM64, KVProcessorArchitectureARM64},
};

template <std::size_t N>
KVProcessorArchitecture Look(const MachineEntry (&table)[N], std::uint16_t value)
{
    for (const auto& e : table)
        if (e.machine == value)
            return e.architecture;
    return KVProcessorArchitectureUnknown;
}
} // namespace

KVProcessorArchitecture KVArchitectureFromMachine(std::uint16_t machine)
{
    return Look(kMachines, machine);
}

KVProcessorArchitecture KVArchitectureFromSystemInfo(std::uint16_t processorArchitecture)
{
    return Look(kSystemInfoArchitectures, processorArchitecture);
}

KVStatus KVIsWow64Process2(stubos::HANDLE process, std::uint16_t& processMachine, std::uint16_t& nativeMachine)
{
    KVModule kernel32(stubos::LoadLibraryW(L"kernel32.dll"));
    if (!kernel32.IsValid())
        return stubos::GetLastError();
    auto isWow64Process2 =
        reinterpret_cast<stubos::IsWow64Process2Fn>(stubos::GetProcAddress(kernel32.Get(), "IsWow64Process2"));
    if (isWow64Process2 == nullptr)
        return stubos::GetLastError();
    if (!isWow64Process2(process, &processMachine, &nativeMachine))
        return stubos::GetLastError();
    return KV_OK;
}

KVProcessorArchitecture KVGetNativeArchitecture()
{
    std::uint16_t processMachine = 0;
    std::uint16_t nativeMachine = 0;
    if (KVIsWow64Process2(stubos::GetCurrentProcess(), processMachine, nativeMachine) == KV_OK)
        if (const auto architecture = KVArchitectureFromMachine(nativeMachine);
            architecture != KVProcessorArchitectureUnknown)
            return architecture;
    stubos::SYSTEM_INFO info{};
    stubos::GetNativeSystemInfo(&info);
    return KVArchitectureFromSystemInfo(info.wProcessorArchitecture);
}

KVStatus KVIsProcessNative(stubos::HANDLE process, bool& native)
{
    const KVProcessorArchitecture nativeArchitecture = KVGetNativeArchitecture();
    if (nativeArchitecture == KVProcessorArchitectureUnknown)
        return KV_E_FAILURE;

    std::uint16_t processMachine = 0;
    std::uint16_t nativeMachine = 0;
    if (KVIsWow64Process2(process, processMachine, nativeMachine) == KV_OK)
    {
        const std::uint16_t machine =
            processMachine == stubos::IMAGE_FILE_MACHINE_UNKNOWN ? nativeMachine : processMachine;
        if (const auto architecture = KVArchitectureFromMachine(machine); architecture != KVProcessorArchitectureUnknown)
        {
            native = architecture == nativeArchitecture;
            return KV_OK;
        }
    }
    if (process != stubos::GetCurrentProcess())
        return KV_E_FAILURE;
    stubos::SYSTEM_INFO info{};
    stubos::GetSystemInfo(&info);
    const KVProcessorArchitecture seen = KVArchitectureFromSystemInfo(info.wProcessorArchitecture);
    if (seen == KVProcessorArchitectureUnknown)
        return KV_E_FAILURE;
    native = seen == nativeArchitecture;
    return KV_OK;
}
} // namespace kelvane
