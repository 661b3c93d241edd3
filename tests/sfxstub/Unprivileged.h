#pragma once

// Runs a piece of a test as a user without privileges. Root ignores the mode bits of
// files and folders, so a read-only case run as root proves nothing about them.

#include <filesystem>
#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest
{
// Runs `action` in a child process and returns its result (-1 when the child did not end
// normally). When the tests run as root, `folder` and everything below it are handed to
// the user "nobody" first, and the child drops to that user before it acts.
inline int RunUnprivileged(const std::filesystem::path& folder, const std::function<int()>& action)
{
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    const bool root = ::geteuid() == 0;
    if (root)
    {
        ::lchown(folder.c_str(), nobody, nogroup);
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            ::lchown(it->path().c_str(), nobody, nogroup);
    }
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
    {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0))
            ::_exit(125);
        ::_exit(action());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
} // namespace kvtest
