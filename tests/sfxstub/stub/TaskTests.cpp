#include "ElevatedStatus.h"
#include "Task.h"
#include "TestSupport.h"
#include "../Unprivileged.h"

#include <kelvane/KVText.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using sfxtest::ReadFile;
using sfxtest::TempFolder;
using sfxtest::WriteFile;

TEST(ExecuteLaunchCommand, RelaunchLineOrder)
{
    EXPECT_EQ(ExecuteLaunchCommand::FormatInternalArgsWithLanguage(L"/tmp/{X}", L"en-US", L"--command silentinstall"),
              L"--internal 1 --target \"/tmp/{X}\" --language en-US --command silentinstall");
    EXPECT_EQ(ExecuteLaunchCommand::FormatInternalArgs(L"/tmp/{X}", L"--command silentinstall"),
              L"--internal 1 --target \"/tmp/{X}\" --command silentinstall");
}

TEST(ExecuteLaunchCommand, ElevatedCopyGetsTheTargetAsOneArgumentWhateverItEndsWith)
{
    const std::wstring targets[] = {L"/tmp/a b/", L"/tmp/x\\", L"/tmp/q\"uote", L"/tmp/end\\\\", L"/tmp/\\\" --gui off"};
    for (const auto& target : targets) {
        sfxtest::ServicesScope services;
        ExecuteLaunchCommand task;
        task.targetFolder = target;
        task.asAdmin = true;
        task.wait = true;
        task.executable = L"./setup";
        task.language = L"en-US";
        task.argumentText = L"--command silentinstall --passthrough /qn \"A B\"";
        uint32_t exitCode = 0;
        EXPECT_EQ(task.Execute(exitCode), 0u);
        ASSERT_EQ(services.elevator->calls, 1);
        EXPECT_EQ(services.elevator->program, "/nonexistent/kv-sfxstub");
        const std::vector<std::string> expected = {
            "--internal", "1", "--target", kelvane::KVWideToUtf8(target.c_str()), "--language", "en-US",
            "--command", "silentinstall", "--passthrough", "/qn", "A B"};
        EXPECT_EQ(services.elevator->arguments, expected);
    }
}

namespace {

// Runs "elevated" as the test says and, like the elevated copy, may hand a code back.
struct HandingBackElevator : stubshell::FakeElevator {
    bool handBack = false;
    uint32_t code = 0;
    uint32_t RunElevated(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         stubshell::ElevationResult& result) override
    {
        if (handBack)
            WriteElevatedStatus(cwd, code);
        return FakeElevator::RunElevated(program, args, cwd, result);
    }
};

} // namespace

TEST(ExecuteLaunchCommand, ElevationOutcomes)
{
    struct Case {
        const char* name;
        stubshell::ElevationResult answer;
        bool handBack;
        uint32_t handedBack;
        kelvane::KVStatus status;
        uint32_t exitCode;
    };
    const Case cases[] = {
        {"declined", {true, false, 126}, false, 0, 0xEE002006, 0},
        {"not authorized", {false, true, 127}, false, 0, 5, 0},
        {"own failure handed back", {false, false, 250}, true, 0xEE000001, 0, 0xEE000001},
        {"command code handed back", {false, false, 253}, true, 3010, 0, 3010},
        {"no hand-back", {false, false, 7}, false, 0, 0, 7},
    };
    for (const auto& c : cases) {
        TempFolder target;
        // A hand-back file left by an earlier run must not count.
        ASSERT_TRUE(WriteElevatedStatus(target.Str(), 99));
        sfxtest::ServicesScope services;
        auto elevator = std::make_shared<HandingBackElevator>();
        elevator->answer = c.answer;
        elevator->handBack = c.handBack;
        elevator->code = c.handedBack;
        Services().elevator = elevator;

        ExecuteLaunchCommand task;
        task.targetFolder = kelvane::KVUtf8ToWide(target.Str().c_str());
        task.asAdmin = true;
        task.executable = L"./setup";
        uint32_t exitCode = 0;
        EXPECT_EQ(task.Execute(exitCode), c.status) << c.name;
        EXPECT_EQ(exitCode, c.exitCode) << c.name;
        EXPECT_EQ(elevator->workingDirectory, target.Str());
        EXPECT_FALSE(fs::exists(ElevatedStatusPath(target.Str()))) << c.name;
    }
}


TEST(ExecuteLaunchCommand, CreateProcessRunsInTheTargetWithExpandedTextAndReturnsTheExitCode)
{
    TempFolder target;
    const std::string log = target.Str() + "/log";
    ::setenv("KV_TESTPROG_LOG", log.c_str(), 1);
    ::setenv("KV_TEST_PROGRAM_PATH", KV_TEST_PROGRAM, 1);
    ::setenv("KV_TEST_WORD", "expanded", 1);
    ExecuteLaunchCommand task;
    task.targetFolder = kelvane::KVUtf8ToWide(target.Str().c_str());
    task.isCreateProcess = true;
    task.executable = L"%KV_TEST_PROGRAM_PATH%";
    task.arguments = L"--exit 99 \"two words\" %KV_TEST_WORD%";
    uint32_t exitCode = 0;
    EXPECT_EQ(task.Execute(exitCode), 0u);
    EXPECT_EQ(exitCode, 99u);
    EXPECT_EQ(ReadFile(log), target.Str() + "\n--exit\n99\ntwo words\nexpanded\n");
    ::unsetenv("KV_TESTPROG_LOG");
}

TEST(ExecuteLaunchCommand, ProgramThatCannotStartIsAnError)
{
    TempFolder target;
    ExecuteLaunchCommand task;
    task.targetFolder = kelvane::KVUtf8ToWide(target.Str().c_str());
    task.isCreateProcess = true;
    task.executable = L"./missing-program";
    uint32_t exitCode = 0;
    EXPECT_EQ(task.Execute(exitCode), 2u);
}

TEST(ExtractFiles, EmptyOrBlankTargetIsRefused)
{
    for (const wchar_t* target : {L"", L"  ", L"\t\n"}) {
        sfxtest::ServicesScope services;
        services.modulePath = kelvane::KVUtf8ToWide(KV_TEST_PROGRAM);
        ExtractFiles task;
        task.targetFolder = target;
        uint32_t exitCode = 0;
        EXPECT_EQ(task.Execute(exitCode), 267u);
    }
}

namespace {

// Runs the clean-up of `target` after a run that left `record`; the task's status.
kelvane::KVStatus DeleteAfterRun(const fs::path& target, std::shared_ptr<ExtractionRecord> record)
{
    sfxtest::ServicesScope services;
    DeleteExtractedFiles task;
    task.targetFolder = kelvane::KVUtf8ToWide(target.string().c_str());
    task.record = std::move(record);
    uint32_t exitCode = 0;
    return task.Execute(exitCode);
}

} // namespace

TEST(DeleteExtractedFiles, FolderThatHeldFilesKeepsThemAndLosesOnlyWhatTheRunMade)
{
    TempFolder dir;
    const fs::path target = dir.Path() / "mine";
    WriteFile(target / "keep.txt", "user");
    WriteFile(target / "sub" / "keep2.txt", "user");
    WriteFile(target / "extracted.txt", "x");
    WriteFile(target / "sub" / "extracted.txt", "x");
    WriteFile(target / "newdir" / "extracted.txt", "x");

    auto record = std::make_shared<ExtractionRecord>();
    record->target = target.string();
    record->createdFiles = {"extracted.txt", "sub/extracted.txt", "newdir/extracted.txt"};
    record->createdFolders = {"newdir"};

    EXPECT_EQ(DeleteAfterRun(target, record), 0u);
    EXPECT_EQ(ReadFile(target / "keep.txt"), "user");
    EXPECT_EQ(ReadFile(target / "sub" / "keep2.txt"), "user");
    EXPECT_FALSE(fs::exists(target / "extracted.txt"));
    EXPECT_FALSE(fs::exists(target / "sub" / "extracted.txt"));
    EXPECT_FALSE(fs::exists(target / "newdir"));
}

TEST(DeleteExtractedFiles, FolderSwappedForALinkDuringTheRunIsNotFollowed)
{
    TempFolder dir;
    const fs::path target = dir.Path() / "mine";
    WriteFile(target / "keep.txt", "user");
    WriteFile(dir.Path() / "outside" / "extracted.txt", "not ours");
    // The launched command replaced the unpacked folder by a link to another place.
    fs::create_directory_symlink(dir.Path() / "outside", target / "newdir");

    auto record = std::make_shared<ExtractionRecord>();
    record->target = target.string();
    record->createdFiles = {"newdir/extracted.txt"};
    record->createdFolders = {"newdir"};

    EXPECT_EQ(DeleteAfterRun(target, record), 0u);
    EXPECT_EQ(ReadFile(dir.Path() / "outside" / "extracted.txt"), "not ours");
    EXPECT_EQ(ReadFile(target / "keep.txt"), "user");
}

TEST(DeleteExtractedFiles, FolderMadeByTheRunGoesWithItsNewParents)
{
    TempFolder dir;
    const fs::path target = dir.Path() / "a" / "b";
    WriteFile(target / "file", "x");
    WriteFile(target / "made-by-command.log", "x");
    WriteFile(target / "sealed" / "inner", "x");
    fs::permissions(target / "file", fs::perms::owner_read);
    fs::permissions(target / "sealed", fs::perms::owner_read | fs::perms::owner_exec);

    auto record = std::make_shared<ExtractionRecord>();
    record->target = target.string();
    record->targetCreated = true;
    record->createdRoot = (dir.Path() / "a").string();

    // The mode bits only bite a user without privileges.
    EXPECT_EQ(kvtest::RunUnprivileged(dir.Path(), [&] { return DeleteAfterRun(target, record) == 0u ? 0 : 1; }), 0);
    EXPECT_FALSE(fs::exists(dir.Path() / "a"));
    EXPECT_TRUE(fs::exists(dir.Path()));
}

TEST(DeleteExtractedFiles, MissingFolderIsNoFailure)
{
    sfxtest::ServicesScope services;
    DeleteExtractedFiles task;
    task.targetFolder = L"/nonexistent/sfxstub-folder";
    uint32_t exitCode = 0;
    EXPECT_EQ(task.Execute(exitCode), 0u);
}

TEST(ExecuteLaunchCommand, ShellCommandWithoutWaitReturnsAtOnceWithExitCodeZero)
{
    TempFolder target;
    fs::copy_file(KV_TEST_PROGRAM, target.Path() / "setup");
    ExecuteLaunchCommand task;
    task.targetFolder = kelvane::KVUtf8ToWide(target.Str().c_str());
    task.executable = L"./setup";
    task.arguments = L"--exit 5";
    uint32_t exitCode = 9;
    EXPECT_EQ(task.Execute(exitCode), 0u);
    EXPECT_EQ(exitCode, 0u);

    task.wait = true;
    EXPECT_EQ(task.Execute(exitCode), 0u);
    EXPECT_EQ(exitCode, 5u);
}

TEST(ExecuteLaunchCommand, NoElevatedCopyWhoseCommandLineWouldBeCutByThePassthroughWord)
{
    struct Case {
        const wchar_t* self;
        const wchar_t* target;
        kelvane::KVStatus status;
    };
    const Case cases[] = {
        {L"/opt/kv-sfxstub", L"/tmp/passthrough-x/{A}", 267},
        {L"/opt/passthrough/kv-sfxstub", L"/tmp/{A}", kelvane::KV_E_INVALID_ARGUMENT},
    };
    for (const auto& c : cases) {
        sfxtest::ServicesScope services;
        services.modulePath = c.self;
        ExecuteLaunchCommand task;
        task.targetFolder = c.target;
        task.asAdmin = true;
        task.executable = L"./setup";
        uint32_t exitCode = 0;
        EXPECT_EQ(task.Execute(exitCode), c.status);
        EXPECT_EQ(services.elevator->calls, 0);
    }
}
