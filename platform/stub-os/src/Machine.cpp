#include "stubos/Machine.h"

#include <cstring>
#include <mutex>
#include <string_view>
#include <sys/utsname.h>

namespace stubos
{
namespace
{
std::mutex simulationMutex;
std::optional<SimulatedMachine> simulation;

struct KernelMachine
{
    const char* prefix;
    WORD machine;
};

// uname's machine names, longest prefixes first.
constexpr KernelMachine kKernelMachines[] = {
    {"x86_64", IMAGE_FILE_MACHINE_AMD64}, {"amd64", IMAGE_FILE_MACHINE_AMD64},
    {"aarch64", IMAGE_FILE_MACHINE_ARM64}, {"arm64", IMAGE_FILE_MACHINE_ARM64},
    {"armv8l", IMAGE_FILE_MACHINE_ARMNT},  {"arm", IMAGE_FILE_MACHINE_ARMNT},
    {"ia64", IMAGE_FILE_MACHINE_IA64},     {"i386", IMAGE_FILE_MACHINE_I386},
    {"i486", IMAGE_FILE_MACHINE_I386},     {"i586", IMAGE_FILE_MACHINE_I386},
    {"i686", IMAGE_FILE_MACHINE_I386},
};

struct MachineArchitecture
{
    WORD machine;
    WORD architecture;
};

constexpr MachineArchitecture kArchitectures[] = {
    {IMAGE_FILE_MACHINE_I386, PROCESSOR_ARCHITECTURE_INTEL},
    {IMAGE_FILE_MACHINE_AMD64, PROCESSOR_ARCHITECTURE_AMD64},
    {IMAGE_FILE_MACHINE_IA64, PROCESSOR_ARCHITECTURE_IA64},
    {IMAGE_FILE_MACHINE_ARMNT, PROCESSOR_ARCHITECTURE_ARM},
    {IMAGE_FILE_MACHINE_ARM64, PROCESSOR_ARCHITECTURE_ARM64},
};

WORD KernelMachine()
{
    utsname name{};
    if (uname(&name) != 0)
        return IMAGE_FILE_MACHINE_UNKNOWN;
    const std::string_view machine(name.machine);
    for (const auto& k : kKernelMachines)
        if (machine.substr(0, std::strlen(k.prefix)) == k.prefix)
            return k.machine;
    return IMAGE_FILE_MACHINE_UNKNOWN;
}

// The architecture this image was built for.
constexpr WORD ImageMachine()
{
#if defined(__x86_64__)
    return IMAGE_FILE_MACHINE_AMD64;
#elif defined(__i386__)
    return IMAGE_FILE_MACHINE_I386;
#elif defined(__aarch64__)
    return IMAGE_FILE_MACHINE_ARM64;
#elif defined(__arm__)
    return IMAGE_FILE_MACHINE_ARMNT;
#elif defined(__ia64__)
    return IMAGE_FILE_MACHINE_IA64;
#else
    return IMAGE_FILE_MACHINE_UNKNOWN;
#endif
}

SimulatedMachine CurrentMachines()
{
    {
        std::lock_guard lock(simulationMutex);
        if (simulation)
            return *simulation;
    }
    const WORD native = KernelMachine();
    const WORD image = ImageMachine();
    return {image == native ? IMAGE_FILE_MACHINE_UNKNOWN : image, native};
}

WORD ArchitectureOf(WORD machine)
{
    for (const auto& a : kArchitectures)
        if (a.machine == machine)
            return a.architecture;
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
}
} // namespace

void GetNativeSystemInfo(SYSTEM_INFO* info)
{
    if (info != nullptr)
        info->wProcessorArchitecture = ArchitectureOf(CurrentMachines().nativeMachine);
}

void GetSystemInfo(SYSTEM_INFO* info)
{
    if (info == nullptr)
        return;
    const SimulatedMachine m = CurrentMachines();
    info->wProcessorArchitecture =
        ArchitectureOf(m.processMachine == IMAGE_FILE_MACHINE_UNKNOWN ? m.nativeMachine : m.processMachine);
}

BOOL IsWow64Process2(HANDLE process, WORD* processMachine, WORD* nativeMachine)
{
    // Another process's image cannot be told from here.
    if (process != INVALID_HANDLE_VALUE || processMachine == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const SimulatedMachine m = CurrentMachines();
    *processMachine = m.processMachine;
    if (nativeMachine != nullptr)
        *nativeMachine = m.nativeMachine;
    return TRUE;
}

BOOL Wow64DisableWow64FsRedirection(void** oldValue)
{
    if (oldValue != nullptr)
        *oldValue = nullptr;
    return TRUE;
}

BOOL Wow64RevertWow64FsRedirection(void*)
{
    return TRUE;
}

void SimulateMachine(std::optional<SimulatedMachine> machine)
{
    std::lock_guard lock(simulationMutex);
    simulation = machine;
}
} // namespace stubos
