// The simulator's terminal tools given command lines they cannot take: each says what is
// wrong and how the command is used, and touches nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

struct Result
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

std::string fileText (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Runs a tool in a process of its own on the bus file and registry of `folder`; this
// process's environment is left as it is.
Result runTool (const std::filesystem::path& folder, const char* tool, std::vector<std::string> args)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        if (entry.rfind ("ZT_SIM_STATE=", 0) != 0 && entry.rfind ("ZT_REGISTRY_FILE=", 0) != 0)
            environment.push_back (entry);
    }
    environment.push_back ("ZT_SIM_STATE=" + (folder / "bus.state").string());
    environment.push_back ("ZT_REGISTRY_FILE=" + (folder / "registry").string());
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back (e.data());
    envp.push_back (nullptr);

    args.insert (args.begin(), std::filesystem::path (tool).filename().string());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    const auto outputPath = (folder / "output").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    Result result;
    pid_t pid = 0;
    bool ended = true;
    if (::posix_spawn (&pid, tool, &actions, nullptr, argv.data(), envp.data()) == 0)
    {
        // A tool that took a wrong command line for a watch would never end by itself.
        int status = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        while (::waitpid (pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > giveUp)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, &status, 0);
                ended = false;
                break;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }
    posix_spawn_file_actions_destroy (&actions);
    result.output = fileText (outputPath) + (ended ? "" : "\n(still running after a minute, killed)");
    return result;
}

TEST (SimulatorTools, RefuseAWrongCommandLineWithTheProblemAndUsageAndLeaveTheBusByteForByte)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-tool-args-XXXXXX").string();
    ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
    const std::filesystem::path folder (pattern);
    {
        std::ofstream registry (folder / "registry");
        registry << "HKEY_CLASSES_ROOT\\CLSID\\{d22c20c2-29e3-41b7-9195-71b719824014}\\InprocServer32\t@\tREG_SZ\t" << ZT_SIM_LIBRARY << "\n";
    }

    // Two units beside the one a new bus starts with: a wipe or a stray plug would show.
    ASSERT_EQ (runTool (folder, ZT_SIMCTL, { "plug", "tandem6", "T6ARGS" }).exitCode, 0);
    ASSERT_EQ (runTool (folder, ZT_SIMCTL, { "plug", "tandem2", "T2ARGS", "--firmware", "1.9.0" }).exitCode, 0);
    const auto before = fileText (folder / "bus.state");
    ASSERT_NE (before.find ("device T6ARGS"), std::string::npos) << before;
    ASSERT_NE (before.find ("device T2ARGS"), std::string::npos) << before;
    const auto dfu = (folder / "fw.dfu").string();

    struct Case
    {
        const char* tool;
        std::vector<std::string> args;
        const char* problem; // what the message names
        const char* usage;   // the start of the command's usage line
    };
    const char* const simctl = ZT_SIMCTL;
    const char* const listDevices = ZT_LIST_DEVICES;
    const Case cases[] = {
        { simctl, { "list", "extra" }, "unexpected argument 'extra'", "usage: zelmar-simctl list" },
        { simctl, { "reset", "now" }, "unexpected argument 'now'", "usage: zelmar-simctl reset" },
        { simctl, { "plug" }, "missing argument", "usage: zelmar-simctl plug tandem6|tandem2 [SERIAL] [--firmware X.Y.Z]" },
        { simctl, { "plug", "tandem6", "" }, "SERIAL must not be empty", "usage: zelmar-simctl plug tandem6|tandem2" },
        { simctl, { "plug", "tandem6", "T6X", "T6Y" }, "unexpected argument 'T6Y'", "usage: zelmar-simctl plug tandem6|tandem2" },
        { simctl, { "plug", "tandem2", "--firmware" }, "--firmware needs a version", "usage: zelmar-simctl plug tandem6|tandem2" },
        { simctl, { "plug", "tandem6", "--firmware", "2.3.0", "--firmware", "2.4.0" }, "--firmware given twice", "usage: zelmar-simctl plug tandem6|tandem2" },
        { simctl, { "plug", "tandem6", "--serial", "T6X" }, "unknown option '--serial'", "usage: zelmar-simctl plug tandem6|tandem2" },
        { simctl, { "plug", "1", "2" }, "unexpected argument '2'", "usage: zelmar-simctl plug tandem6|tandem2" },
        { simctl, { "unplug" }, "missing argument", "usage: zelmar-simctl unplug UNIT" },
        { simctl, { "unplug", "1", "2" }, "unexpected argument '2'", "usage: zelmar-simctl unplug UNIT" },
        { simctl, { "signal", "1", "1" }, "missing argument", "usage: zelmar-simctl signal UNIT 1|2 DB" },
        { simctl, { "signal", "1", "1", "-6", "-7" }, "unexpected argument '-7'", "usage: zelmar-simctl signal UNIT 1|2 DB" },
        { simctl, { "calibrations", "1" }, "missing argument", "usage: zelmar-simctl calibrations UNIT on|off" },
        { simctl, { "calibrations", "1", "off", "on" }, "unexpected argument 'on'", "usage: zelmar-simctl calibrations UNIT on|off" },
        { simctl, { "clip", "1", "1" }, "missing argument", "usage: zelmar-simctl clip UNIT 1|2 READS" },
        { simctl, { "clip", "1", "1", "5", "6" }, "unexpected argument '6'", "usage: zelmar-simctl clip UNIT 1|2 READS" },
        { simctl, { "press" }, "missing argument", "usage: zelmar-simctl press UNIT" },
        { simctl, { "press", "3", "3" }, "unexpected argument '3'", "usage: zelmar-simctl press UNIT" },
        { simctl, { "measure", "3" }, "missing argument", "usage: zelmar-simctl measure UNIT signal|pass|fail|never" },
        { simctl, { "measure", "3", "fail", "pass" }, "unexpected argument 'pass'", "usage: zelmar-simctl measure UNIT" },
        { simctl, { "measure", "3", "sometimes" }, "got 'sometimes'", "usage: zelmar-simctl measure UNIT" },
        { simctl, { "aux" }, "missing argument", "usage: zelmar-simctl aux UNIT on|off" },
        { simctl, { "aux", "1", "on", "off" }, "unexpected argument 'off'", "usage: zelmar-simctl aux UNIT on|off" },
        { simctl, { "mobile", "1" }, "missing argument", "usage: zelmar-simctl mobile UNIT on|off" },
        { simctl, { "mobile-mode", "1", "on", "now" }, "unexpected argument 'now'", "usage: zelmar-simctl mobile-mode UNIT on|off" },
        { simctl, { "firmware", "2" }, "missing argument", "usage: zelmar-simctl firmware UNIT X.Y.Z" },
        { simctl, { "firmware", "2", "2.4.0", "2.5.0" }, "unexpected argument '2.5.0'", "usage: zelmar-simctl firmware UNIT X.Y.Z" },
        { simctl, { "make-dfu", "tandem6", "2.4.0" }, "missing argument", "usage: zelmar-simctl make-dfu tandem6|tandem2" },
        { simctl, { "make-dfu", "tandem6", "2.4.0", dfu, "again" }, "unexpected argument 'again'", "usage: zelmar-simctl make-dfu tandem6|tandem2" },
        { simctl, { "make-dfu", "tandem9", "2.4.0", dfu }, "got 'tandem9'", "usage: zelmar-simctl make-dfu tandem6|tandem2" },
        { listDevices, { "--bogus" }, "unknown option '--bogus'", "usage: zt-list-devices [--watch]" },
        { listDevices, { "extra" }, "unexpected argument 'extra'", "usage: zt-list-devices [--watch]" },
        { listDevices, { "--watch", "extra" }, "unexpected argument 'extra'", "usage: zt-list-devices [--watch]" },
    };
    for (const auto& c : cases)
    {
        std::string shown = std::filesystem::path (c.tool).filename().string();
        for (const auto& a : c.args)
            shown += " '" + a + "'";
        SCOPED_TRACE (shown);
        const auto r = runTool (folder, c.tool, c.args);
        EXPECT_NE (r.exitCode, 0) << r.output;
        EXPECT_NE (r.output.find (c.problem), std::string::npos) << r.output;
        EXPECT_NE (r.output.find (c.usage), std::string::npos) << r.output;
        if (fileText (folder / "bus.state") != before)
        {
            ADD_FAILURE() << "the bus file changed";
            std::ofstream (folder / "bus.state", std::ios::binary | std::ios::trunc) << before;
        }
    }
    EXPECT_FALSE (std::filesystem::exists (dfu));

    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

} // namespace
