#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace stubshell {

// A program start: the program is argv[0]; a name without "/" is looked up in PATH,
// a relative path is taken relative to the working folder.
struct SpawnRequest {
    std::vector<std::string> argv;
    std::string workingDirectory;  // empty: the caller's
    // In a session of its own, so it outlives the caller's terminal.
    bool detached = false;
};

// Starts the program directly (posix_spawn, never through a shell); 0 or a status.
uint32_t SpawnProcess(const SpawnRequest& request, pid_t& pid);

// Waits without time limit; the exit code of a process ended by a signal is 128 + signal.
uint32_t WaitProcess(pid_t pid, uint32_t& exitCode);

// The shell's "open" of a file: an executable file is started itself with the
// arguments; any other file is handed to xdg-open.
uint32_t ShellOpen(const std::string& file, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory, bool detached, pid_t& pid);

} // namespace stubshell
