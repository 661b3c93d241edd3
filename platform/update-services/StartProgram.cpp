#include "updateplatform/UpdatePlatform.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace zt::updateplatform
{

bool startProgram (const std::filesystem::path& program, const std::vector<std::string>& arguments, std::string& error)
{
    if (::access (program.c_str(), X_OK) != 0)
    {
        error = "cannot start " + program.string() + ": " + std::strerror (errno);
        return false;
    }

    std::vector<std::string> texts;
    texts.push_back (program.string());
    texts.insert (texts.end(), arguments.begin(), arguments.end());

    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back (text.data());
    argv.push_back (nullptr);

    // The new program gets a session of its own, so it outlives this one when it quits.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    const int result = ::posix_spawn (&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy (&attributes);
    if (result != 0)
    {
        error = "cannot start " + program.string() + ": " + std::strerror (result);
        return false;
    }
    return true;
}

} // namespace zt::updateplatform
