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

} // namespace
