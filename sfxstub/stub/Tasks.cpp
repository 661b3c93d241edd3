#include "Task.h"

#include "CmdLine.h"
#include "ElevatedStatus.h"
#include "StubServices.h"
#include "StubStatus.h"

#include <kelvane/KVDebugTrace.h>
#include <kelvane/KVDirectory.h>
#include <kelvane/KVFormatter.h>
#include <kelvane/KVText.h>

#include <stubshell/CommandLine.h>
#include <stubshell/Elevator.h>
#include <stubshell/Process.h>
#include <stubshell/UniqueFd.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using kelvane::KVStatus;

namespace {

std::string Narrow(const std::wstring& text)
{
    return kelvane::KVWideToUtf8(text.c_str());
}

// A folder text of nothing but blanks names no folder (it would mean the root).
bool IsBlank(const std::wstring& folder)
{
    return kelvane::KVTrimWide(folder).empty();
}

// Waits for a started program; a non-zero exit code of it becomes the task's.
KVStatus WaitForExit(pid_t pid, uint32_t& exitCode)
{
    if (pid <= 0)
        return kStatusNoProcessHandle;
    uint32_t code = 0;
    if (const KVStatus st = stubshell::WaitProcess(pid, code); st != kelvane::KV_OK)
        return st;
    if (code != 0)
        exitCode = code;
    return kelvane::KV_OK;
}

// Time the clean-up waits for pending deletions to finish, and its step.
constexpr uint64_t kDeleteRetryLimitMs = 5000;
constexpr uint32_t kDeleteRetryStepMs = 50;

// Removes one entry below `root` by its relative path, walking down without following a
// link, so a folder swapped for a link during the run never leads outside.
void RemoveBelow(const std::string& root, const std::string& relative, bool folder)
{
    stubshell::UniqueFd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    size_t start = 0;
    for (size_t slash; dir.Get() >= 0 && (slash = relative.find('/', start)) != std::string::npos;
         start = slash + 1)
        dir = stubshell::UniqueFd(::openat(dir.Get(), relative.substr(start, slash - start).c_str(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::unlinkat(dir.Get(), relative.substr(start).c_str(), folder ? AT_REMOVEDIR : 0);
}

} // namespace

std::wstring EscapeForQuotes(const std::wstring& text)
{
    std::wstring out;
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Trailing backslashes would escape the closing quote: double them.
    out.append(backslashes * 2, L'\\');
    return out;
}

KVStatus ExtractFiles::Execute(uint32_t& exitCode)
{
    exitCode = 0;
    *record = ExtractionRecord{};

    std::wstring self;
    if (const KVStatus st = Services().modulePath(self); st != kelvane::KV_OK)
        return st;
    struct stat st {};
    if (::stat(Narrow(self).c_str(), &st) != 0)
        return kelvane::KV_E_FAILURE;

    if (IsBlank(targetFolder))
        return kErrorDirectory;
    return ExtractAppendedArchive(Narrow(self), Narrow(targetFolder), *record);
}

std::wstring ExecuteLaunchCommand::FormatInternalArgsWithLanguage(const std::wstring& target,
                                                                  const std::wstring& language,
                                                                  const std::wstring& argumentText)
{
    const std::wstring quotedTarget = EscapeForQuotes(target);
    return kelvane::KVFormat<wchar_t>(L"--{} {} --{} \"{}\" --{} {} {}", L"internal", 1, L"target", quotedTarget,
                                      L"language", language, argumentText);
}

std::wstring ExecuteLaunchCommand::FormatInternalArgs(const std::wstring& target, const std::wstring& argumentText)
{
    const std::wstring quotedTarget = EscapeForQuotes(target);
    return kelvane::KVFormat<wchar_t>(L"--{} {} --{} \"{}\" {}", L"internal", 1, L"target", quotedTarget,
                                      argumentText);
}

KVStatus ExecuteLaunchCommand::Execute(uint32_t& exitCode)
{
    exitCode = 0;
    std::wstring exe;
    if (const KVStatus st = kelvane::KVExpandEnvironmentStrings(executable, exe); st != kelvane::KV_OK)
        return st;
    std::wstring args;
    if (!arguments.empty())
        if (const KVStatus st = kelvane::KVExpandEnvironmentStrings(arguments, args); st != kelvane::KV_OK)
            return st;

    if (isCreateProcess)
        return RunCreateProcess(exe, args, exitCode);
    if (asAdmin)
        return RunAsAdmin(exitCode);
    return RunShell(exe, args, exitCode);
}

KVStatus ExecuteLaunchCommand::RunCreateProcess(const std::wstring& exe, const std::wstring& args, uint32_t& exitCode)
{
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!args.empty())
        commandLine += L" " + args;

    stubshell::SpawnRequest request;
    request.argv = stubshell::SplitCommandLine(Narrow(commandLine));
    request.workingDirectory = Narrow(targetFolder);
    pid_t pid = -1;
    if (const KVStatus st = stubshell::SpawnProcess(request, pid); st != kelvane::KV_OK)
        return st;
    return WaitForExit(pid, exitCode);
}

KVStatus ExecuteLaunchCommand::RunShell(const std::wstring& exe, const std::wstring& args, uint32_t& exitCode)
{
    pid_t pid = -1;
    const std::vector<std::string> argv = stubshell::SplitArguments(Narrow(args));
    const KVStatus started = stubshell::ShellOpen(Narrow(exe), argv, Narrow(targetFolder), !wait, pid);
    if (started != kelvane::KV_OK)
        return started;
    if (!wait)
        return kelvane::KV_OK;
    return WaitForExit(pid, exitCode);
}

KVStatus ExecuteLaunchCommand::RunAsAdmin(uint32_t& exitCode)
{
    std::wstring self;
    if (const KVStatus st = Services().modulePath(self); st != kelvane::KV_OK) {
        kelvane::KVDebugTrace("ERROR: %s: Cannot get module file name, st=0x%08x.\n",
                              "kelvane::KVWinGetModulePathAndFileName", st);
        return st;
    }

    // The elevated copy cuts its command line at the first "passthrough": in its own path or
    // in the folder that word would leave it without internal mode or in the wrong folder.
    if (self.find(kPassthroughWord) != std::wstring::npos)
        return kelvane::KV_E_INVALID_ARGUMENT;
    if (targetFolder.find(kPassthroughWord) != std::wstring::npos)
        return kErrorDirectory;

    const std::wstring parameters = language.empty()
        ? FormatInternalArgs(targetFolder, argumentText)
        : FormatInternalArgsWithLanguage(targetFolder, language, argumentText);

    const std::string folder = Narrow(targetFolder);
    ClearElevatedStatus(folder);
    stubshell::ElevationResult result;
    const KVStatus st = Services().elevator->RunElevated(Narrow(self), stubshell::SplitArguments(Narrow(parameters)),
                                                         folder, result);
    if (st != kelvane::KV_OK)
        return st;

    // The elevated copy's own report wins; without one, the elevation tool's answer counts.
    uint32_t code = 0;
    if (TakeElevatedStatus(folder, code)) {
        exitCode = code;
        return kelvane::KV_OK;
    }
    if (result.declined)
        return kelvane::KV_E_ELEVATION_DECLINED;
    if (result.refused)
        return kErrorAccessDenied;
    exitCode = result.exitCode;
    return kelvane::KV_OK;
}

KVStatus DeleteExtractedFiles::Execute(uint32_t& exitCode)
{
    exitCode = 0;

    if (record && !record->targetCreated) {
        // The folder was there before this run: take away only what the run put into it.
        if (record->target.empty())
            return kelvane::KV_OK;
        for (auto it = record->createdFiles.rbegin(); it != record->createdFiles.rend(); ++it)
            RemoveBelow(record->target, *it, false);
        for (auto it = record->createdFolders.rbegin(); it != record->createdFolders.rend(); ++it)
            RemoveBelow(record->target, *it, true);
        return kelvane::KV_OK;
    }

    const std::wstring& folder = targetFolder;
    struct stat st {};
    if (IsBlank(folder) || ::lstat(Narrow(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return kelvane::KV_OK;

    uint32_t pending = 0;
    uint32_t failed = 0;
    KVStatus result = kelvane::KVDeleteDirectoryTree(folder, &pending, &failed);
    if (result == kelvane::KV_E_DIR_NOT_EMPTY) {
        StubServices& services = Services();
        const uint64_t start = services.nowMilliseconds();
        for (;;) {
            services.sleep(kDeleteRetryStepMs);
            uint32_t left = 0;
            result = kelvane::KVDeleteDirectoryTreeRetry(folder, &left);
            if (result != kelvane::KV_OK || left == 0 || services.nowMilliseconds() - start >= kDeleteRetryLimitMs)
                break;
        }
    }

    // Parents this run made for the target folder go too, as far as they are empty.
    if (record && record->targetCreated) {
        std::string parent = Narrow(folder);
        while (parent.size() > 1 && parent.back() == '/')
            parent.pop_back();
        while (parent.size() > record->createdRoot.size()) {
            const size_t slash = parent.find_last_of('/');
            if (slash == std::string::npos || slash == 0)
                break;
            parent.resize(slash);
            if (parent.size() < record->createdRoot.size() || ::rmdir(parent.c_str()) != 0)
                break;
        }
    }
    // A folder that cannot be removed never fails the run.
    return kelvane::KV_OK;
}
