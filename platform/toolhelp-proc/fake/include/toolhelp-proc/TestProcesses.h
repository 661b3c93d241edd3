#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace toolhelp
{

// Processes started from copies of a long-sleeping system program put under chosen file
// names in a temporary folder. Every process still running is killed and reaped, and the
// folder removed, on destruction.
class TestProcesses
{
public:
    TestProcesses();
    ~TestProcesses();
    TestProcesses(const TestProcesses&) = delete;
    TestProcesses& operator=(const TestProcesses&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Starts the program copied to `relativePath` below the folder (copied on first use);
    // argv[0] is `argv0` when given, else the file name. Returns once the program runs.
    pid_t start(const std::filesystem::path& relativePath, const std::string& argv0 = {});

    // Runs `program` with an extra environment entry ("NAME=value") and returns its exit
    // code, or -1 when it did not exit normally.
    static int run(const std::string& program, const std::string& extraEnvironment);

    // Reaps a started process after sending it SIGTERM, and returns the signal that ended
    // it (0 when it exited). A process already ended by SIGKILL reports SIGKILL, because
    // the kernel keeps the first fatal signal.
    int endAndReap(pid_t pid);

private:
    std::filesystem::path folder_;
    std::vector<pid_t> running_;
};

} // namespace toolhelp
