// The simulator's control tool as a person uses it from a terminal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{

struct Result
{
    int exitCode = -1;
    std::string err;
};

// Runs the tool with the arguments, its standard error captured in a file of `folder`.
Result runTool (const std::filesystem::path& folder, std::vector<std::string> args)
{
    const auto errPath = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert (args.begin(), "zelmar-simctl");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);
    Result result;
    pid_t pid = 0;
    if (::posix_spawn (&pid, ZT_SIMCTL, &actions, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        ::waitpid (pid, &status, 0);
        result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }
    posix_spawn_file_actions_destroy (&actions);
    std::ifstream in (errPath);
    result.err.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    return result;
}

TEST (SimCtl, UnknownCommandIsNamedBeforeTheUsage)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-simctl-XXXXXX").string();
    ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
    const std::filesystem::path folder (pattern);
    ::setenv ("ZT_SIM_STATE", (folder / "bus").c_str(), 1);

    const auto r = runTool (folder, { "frobnicate", "1" });
    EXPECT_EQ (r.exitCode, 2);
    EXPECT_EQ (r.err.rfind ("zelmar-simctl: unknown command 'frobnicate'\nusage: zelmar-simctl", 0), 0u) << r.err;
    ASSERT_FALSE (r.err.empty());
    EXPECT_EQ (r.err.back(), '\n');

    const auto none = runTool (folder, {});
    EXPECT_EQ (none.exitCode, 2);
    EXPECT_EQ (none.err.find ("unknown command"), std::string::npos) << none.err;

    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

std::string fileText (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Every number must be finite and in its range, and a serial must fit the bus file: anything
// else is refused with the argument named, and the bus file stays exactly as it was.
TEST (SimCtl, RefusesArgumentsItCannotStoreAndLeavesTheBusUntouched)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-simctl-XXXXXX").string();
    ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
    const std::filesystem::path folder (pattern);
    const auto bus = folder / "bus";
    ::setenv ("ZT_SIM_STATE", bus.c_str(), 1);
    ASSERT_EQ (runTool (folder, { "plug", "tandem6", "T6UNIT" }).exitCode, 0);
    ASSERT_EQ (runTool (folder, { "signal", "1", "1", "-12.5" }).exitCode, 0);
    const auto before = fileText (bus);
    ASSERT_NE (before.find ("device T6UNIT"), std::string::npos);

    struct Case
    {
        std::vector<std::string> args;
        const char* named; // what the message names
    };
    const Case cases[] = {
        { { "signal", "1", "1", "nan" }, "DB" },
        { { "signal", "1", "1", "-nan" }, "DB" },
        { { "signal", "1", "1", "inf" }, "DB" },
        { { "signal", "1", "1", "1e999" }, "DB" },
        { { "signal", "1", "1", "abc" }, "DB" },
        { { "signal", "1", "1", "" }, "DB" },
        { { "signal", "1", "1", "-6dB" }, "DB" },
        { { "signal", "1", "1", "21" }, "DB" },
        { { "signal", "1", "1", "-129" }, "DB" },
        { { "signal", "1", "3", "-10" }, "input" },
        { { "signal", "1", "one", "-10" }, "input" },
        { { "clip", "1", "1", "-5" }, "READS" },
        { { "clip", "1", "1", "70000" }, "READS" },
        { { "clip", "1", "1", "5x" }, "READS" },
        { { "clip", "1", "0", "5" }, "input" },
        { { "plug", "tandem6", "--firmware", "2.x.0" }, "firmware version" },
        { { "plug", "tandem6", "--firmware", "2.-1.0" }, "firmware version" },
        { { "plug", "tandem6", "two words" }, "SERIAL" },
        { { "plug", "tandem6", "line\nbreak" }, "SERIAL" },
        { { "plug", "tandem6", "hash#mark" }, "SERIAL" },
        { { "firmware", "1", "2.3" }, "firmware version" },
        { { "make-dfu", "tandem6", "2.3", (folder / "fw.dfu").string() }, "firmware version" },
    };
    for (const auto& c : cases)
    {
        std::string shown;
        for (const auto& a : c.args)
            shown += "'" + a + "' ";
        SCOPED_TRACE (shown);
        const auto r = runTool (folder, c.args);
        EXPECT_EQ (r.exitCode, 1) << r.err;
        EXPECT_NE (r.err.find (c.named), std::string::npos) << r.err;
        EXPECT_EQ (fileText (bus), before);
    }
    EXPECT_FALSE (std::filesystem::exists (folder / "fw.dfu"));

    // The simulator still loads the file: nothing was moved aside, the unit kept its values.
    const auto list = runTool (folder, { "list" });
    EXPECT_EQ (list.exitCode, 0);
    EXPECT_EQ (list.err.find ("not a bus file"), std::string::npos) << list.err;
    for (const auto& entry : std::filesystem::directory_iterator (folder))
        EXPECT_EQ (entry.path().filename().string().find ("corrupt"), std::string::npos) << entry.path();
    EXPECT_EQ (fileText (bus), before);

    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

} // namespace
