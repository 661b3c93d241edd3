#include "stubos/Modules.h"

#include "stubos/CrashHandling.h"
#include "stubos/Machine.h"
#include "stubos/Text.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

namespace stubos
{
namespace
{
struct EntryPoint
{
    const char* name;
    FARPROC address;
};

struct BuiltInModule
{
    const wchar_t* name;
    const EntryPoint* entryPoints;
    std::size_t count;
};

const EntryPoint kKernel32[] = {
    {"IsWow64Process2", reinterpret_cast<FARPROC>(&IsWow64Process2)},
    {"Wow64DisableWow64FsRedirection", reinterpret_cast<FARPROC>(&Wow64DisableWow64FsRedirection)},
    {"Wow64RevertWow64FsRedirection", reinterpret_cast<FARPROC>(&Wow64RevertWow64FsRedirection)},
};

const EntryPoint kDbgHelp[] = {
    {"MiniDumpWriteDump", reinterpret_cast<FARPROC>(&MiniDumpWriteDump)},
};

const BuiltInModule kModules[] = {
    {L"kernel32.dll", kKernel32, std::size(kKernel32)},
    {L"dbghelp.dll", kDbgHelp, std::size(kDbgHelp)},
};

std::mutex hookMutex;
std::set<std::string> hiddenEntryPoints;
std::optional<std::wstring> simulatedModuleFileName;

bool EqualNoCase(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b)
    {
        wchar_t x = *a, y = *b;
        if (x >= L'A' && x <= L'Z')
            x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z')
            y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
}

std::string HiddenKey(const BuiltInModule& module, const char* entryPoint)
{
    std::string key;
    WideToUtf8Strict(module.name, key);
    return key + "!" + entryPoint;
}

std::wstring RunningImagePath()
{
    {
        std::lock_guard lock(hookMutex);
        if (simulatedModuleFileName)
            return *simulatedModuleFileName;
    }
    char buffer[PATH_MAX + 1];
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return {};
    std::wstring path;
    if (!Utf8ToWideStrict(std::string_view(buffer, static_cast<std::size_t>(n)), path))
        return {};
    return path;
}
} // namespace

HMODULE LoadLibraryW(const wchar_t* name)
{
    if (name != nullptr)
        for (const auto& module : kModules)
            if (EqualNoCase(module.name, name))
                return const_cast<BuiltInModule*>(&module);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE handle, const char* name)
{
    const auto* module = static_cast<const BuiltInModule*>(handle);
    if (module != nullptr && name != nullptr)
    {
        for (std::size_t i = 0; i < module->count; ++i)
        {
            if (std::strcmp(module->entryPoints[i].name, name) != 0)
                continue;
            std::lock_guard lock(hookMutex);
            if (hiddenEntryPoints.count(HiddenKey(*module, name)) != 0)
                break;
            return module->entryPoints[i].address;
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module)
{
    if (module == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size)
{
    if (module != nullptr || buffer == nullptr || size == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring path = RunningImagePath();
    if (path.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (path.size() >= size)
    {
        // As the older systems do: size characters, not terminated.
        std::wmemcpy(buffer, path.c_str(), size);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

void HideEntryPoint(const char* moduleName, const char* entryPoint, bool hidden)
{
    std::wstring wideName;
    Utf8ToWideStrict(moduleName, wideName);
    for (const auto& module : kModules)
    {
        if (!EqualNoCase(module.name, wideName.c_str()))
            continue;
        std::lock_guard lock(hookMutex);
        if (hidden)
            hiddenEntryPoints.insert(HiddenKey(module, entryPoint));
        else
            hiddenEntryPoints.erase(HiddenKey(module, entryPoint));
    }
}

void SimulateModuleFileName(std::optional<std::wstring> path)
{
    std::lock_guard lock(hookMutex);
    simulatedModuleFileName = std::move(path);
}
} // namespace stubos
