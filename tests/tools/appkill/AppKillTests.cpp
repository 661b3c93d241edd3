#include "AppKill.h"

#include <toolhelp-proc/TestProcesses.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

using toolhelp::TestProcesses;

// VAppKill limited to this test's own child processes, so nothing else on the machine is
// ever touched; returns its exit code.
int runAppKill()
{
    return TestProcesses::run(VAPPKILL_PATH, "VARSEL_PROC_SCOPE_PID=" + std::to_string(::getpid()));
}

TEST(VAppKill, EndsEveryInstanceOfTheMainProgramAndNothingElse)
{
    struct Started
    {
        const char* path;
        const char* argv0;
        bool ended;
    };
    const Started started[] = {
        {"a/VARSEL ZENTROP 3.exe", "", true},
        {"a/VARSEL ZENTROP 3.exe", "", true},
        {"b/VARSEL ZENTROP 3.exe", "", true},
        {"b/VARSEL ZENTROP 3.exe", "ZENTROP", true},
        {"c/varsel zentrop 3.exe", "", false},
        {"d/VARSEL ZENTROP 3.EXE", "", false},
        {"e/Varsel Zentrop 3.exe", "", false},
        // Same 15-character command name as the main program.
        {"f/VARSEL ZENTROP 4.exe", "", false},
        {"g/VARSEL ZENTROP 3.exe.old", "", false},
        {"h/VARSEL ZENTROP 3.exe/helper", "", false},
        {"i/helper", "VARSEL ZENTROP 3.exe", false},
    };
    TestProcesses processes;
    std::vector<pid_t> pids;
    for (const auto& s : started)
        pids.push_back(processes.start(s.path, s.argv0));

    EXPECT_EQ(runAppKill(), 0);

    for (std::size_t i = 0; i < pids.size(); ++i)
        EXPECT_EQ(processes.endAndReap(pids[i]), started[i].ended ? SIGKILL : SIGTERM)
            << started[i].path << " (argv[0] \"" << started[i].argv0 << "\")";
}

TEST(VAppKill, EndsInstanceWhoseExecutableWasReplaced)
{
    TestProcesses processes;
    const pid_t old = processes.start("app/VARSEL ZENTROP 3.exe");
    // An installer has already deleted the file the running copy was started from.
    std::filesystem::remove(processes.folder() / "app/VARSEL ZENTROP 3.exe");

    EXPECT_EQ(runAppKill(), 0);
    EXPECT_EQ(processes.endAndReap(old), SIGKILL);
}

TEST(VAppKill, ExitsWithZeroWhenNoneRuns)
{
    TestProcesses processes;
    const pid_t other = processes.start("other/VARSEL ZENTROP.exe");
    EXPECT_EQ(runAppKill(), 0);
    EXPECT_EQ(processes.endAndReap(other), SIGTERM);
}

} // namespace
