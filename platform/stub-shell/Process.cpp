#include "stubshell/Process.h"

#include "stubshell/Errors.h"

#include <stubos/WinTypes.h>

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stubshell {

namespace {

// Owns posix_spawn's file actions.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool FoundInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return false;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (IsExecutableFile(dir + "/" + name))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

uint32_t SpawnProcess(const SpawnRequest& request, pid_t& pid)
{
    pid = -1;
    if (request.argv.empty() || request.argv[0].empty())
        return stubos::ERROR_INVALID_PARAMETER;

    FileActions fa;
    if (!request.workingDirectory.empty()) {
        if (const int e = posix_spawn_file_actions_addchdir_np(&fa.actions, request.workingDirectory.c_str()))
            return StatusFromErrno(e);
    }

    std::vector<char*> argv;
    for (const auto& a : request.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (request.detached)
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    const bool search = request.argv[0].find('/') == std::string::npos;
    const int e = search ? posix_spawnp(&pid, argv[0], &fa.actions, &attr, argv.data(), environ)
                         : posix_spawn(&pid, argv[0], &fa.actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (e != 0) {
        pid = -1;
        return StatusFromErrno(e);
    }
    return 0;
}

uint32_t WaitProcess(pid_t pid, uint32_t& exitCode)
{
    exitCode = 0;
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, 0) >= 0)
            break;
        if (errno != EINTR)
            return StatusFromErrno(errno);
    }
    if (WIFEXITED(status))
        exitCode = static_cast<uint32_t>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        exitCode = 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 0;
}

uint32_t ShellOpen(const std::string& file, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory, bool detached, pid_t& pid)
{
    SpawnRequest request;
    request.workingDirectory = workingDirectory;
    request.detached = detached;
    const bool hasSlash = file.find('/') != std::string::npos;
    const std::string resolved = hasSlash && file[0] != '/' && !workingDirectory.empty()
        ? workingDirectory + "/" + file
        : file;
    if (hasSlash ? IsExecutableFile(resolved) : FoundInPath(file)) {
        request.argv.push_back(file);
        request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
    } else {
        struct stat st {};
        if (::stat(resolved.c_str(), &st) != 0)
            return StatusFromErrno(errno);
        request.argv = {"xdg-open", resolved};
    }
    return SpawnProcess(request, pid);
}

} // namespace stubshell
