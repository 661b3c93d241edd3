#include "kelvane/KVCrashDump.h"

#include "kelvane/KVWinModuleFileName.h"

#include <stubos/Environment.h>
#include <stubos/FileSystem.h>
#include <stubos/KernelObjects.h>
#include <stubos/KnownFolders.h>
#include <stubos/Modules.h>

#include <cwchar>

namespace kelvane
{
KVCrashDumpSettings kvCrashDumpSettings = {{}, {}, -1};

namespace
{
constexpr std::size_t kPathChars = 260;

bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Appends text to a zero-terminated buffer of kPathChars; false when it does not fit.
bool AppendText(wchar_t* buffer, const wchar_t* text)
{
    const std::size_t used = std::wcslen(buffer);
    const std::size_t added = std::wcslen(text);
    if (used + added >= kPathChars)
        return false;
    std::wmemcpy(buffer + used, text, added + 1);
    return true;
}

// The folder text before expansion, from the settings.
bool ChooseFolder(wchar_t* folder)
{
    const KVCrashDumpSettings& settings = kvCrashDumpSettings;
    if (settings.csidl != -1)
    {
        if (!stubos::SHGetSpecialFolderPathW(nullptr, folder, settings.csidl, stubos::TRUE))
            return false;
        if (settings.folder[0] != 0)
        {
            const std::size_t length = std::wcslen(folder);
            if ((length == 0 || !IsSeparator(folder[length - 1])) && !AppendText(folder, L"/"))
                return false;
            return AppendText(folder, settings.folder);
        }
        return true;
    }
    if (settings.folder[0] == 0)
    {
        KVWinModuleFileName module;
        if (module.InitWithModuleHandle(nullptr) != KV_OK)
            return false;
        return AppendText(folder, module.drive.c_str()) && AppendText(folder, module.directory.c_str());
    }
    return AppendText(folder, settings.folder);
}

// Creates every folder along the path; a path without any separator is refused.
bool MakeFolders(const wchar_t* path)
{
    bool anySeparator = false;
    wchar_t prefix[kPathChars] = {};
    std::size_t componentStart = 0;
    const std::size_t length = std::wcslen(path);
    for (std::size_t i = 0; i <= length; ++i)
    {
        if (i < length && !IsSeparator(path[i]))
            continue;
        if (i < length)
            anySeparator = true;
        if (i > componentStart)
        {
            std::wmemcpy(prefix, path, i);
            prefix[i] = 0;
            stubos::CreateDirectoryW(prefix, nullptr);
        }
        componentStart = i + 1;
    }
    return anySeparator;
}

void WriteDump(stubos::MiniDumpWriteDumpFn writeDump, stubos::EXCEPTION_POINTERS* exception)
{
    stubos::SYSTEMTIME now{};
    stubos::GetLocalTime(&now);

    wchar_t folder[kPathChars] = {};
    if (!ChooseFolder(folder))
        return;
    wchar_t expanded[kPathChars] = {};
    const stubos::DWORD needed = stubos::ExpandEnvironmentStringsW(folder, expanded, kPathChars);
    if (needed == 0 || needed > kPathChars || expanded[0] == 0)
        return;
    if (!MakeFolders(expanded))
        return;

    // Longer names are cut, as the name buffer holds no more.
    wchar_t name[2 * kPathChars + 64] = {};
    std::swprintf(name, std::size(name), L"%ls/%ls_%d%02d%02d%02d%02d%02d.dmp", expanded,
                  kvCrashDumpSettings.filePrefix, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                  now.wSecond);
    name[kPathChars - 1] = 0;

    const int file = stubos::CreateFileForWriting(name);
    if (file < 0)
        return;
    stubos::MINIDUMP_EXCEPTION_INFORMATION information{stubos::GetCurrentThreadId(), exception, stubos::FALSE};
    writeDump(stubos::GetCurrentProcess(), stubos::GetCurrentProcessId(), file, stubos::MiniDumpWithFullMemory,
              &information, nullptr, nullptr);
    stubos::CloseFile(file);
}
} // namespace

stubos::LONG KVCrashDumpFilter(stubos::EXCEPTION_POINTERS* exception)
{
    stubos::HMODULE dbghelp = stubos::LoadLibraryW(L"DBGHELP.DLL");
    if (dbghelp == nullptr)
        return stubos::EXCEPTION_CONTINUE_SEARCH;
    if (auto writeDump = reinterpret_cast<stubos::MiniDumpWriteDumpFn>(
            stubos::GetProcAddress(dbghelp, "MiniDumpWriteDump")))
        WriteDump(writeDump, exception);
    stubos::FreeLibrary(dbghelp);
    return stubos::EXCEPTION_CONTINUE_SEARCH;
}
} // namespace kelvane
