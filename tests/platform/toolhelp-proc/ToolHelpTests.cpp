#include <toolhelp-proc/TestProcesses.h>
#include <toolhelp-proc/ToolHelp.h>

#include "ProcScan.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace
{

using namespace toolhelp;

// Snapshots during a test see only this test process and its children.
class ToolHelpTest : public ::testing::Test
{
protected:
    void SetUp() override { ::setenv("VARSEL_PROC_SCOPE_PID", std::to_string(::getpid()).c_str(), 1); }
    void TearDown() override { ::unsetenv("VARSEL_PROC_SCOPE_PID"); }

    // pid -> entry of every process in a fresh snapshot.
    static std::map<std::uint32_t, PROCESSENTRY32W> snapshot()
    {
        std::map<std::uint32_t, PROCESSENTRY32W> entries;
        HANDLE handle = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE);
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (bool more = Process32FirstW(handle, &entry); more; more = Process32NextW(handle, &entry))
            entries[entry.th32ProcessID] = entry;
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        CloseHandle(handle);
        return entries;
    }

    TestProcesses processes;
};

TEST_F(ToolHelpTest, SnapshotNamesChildrenByFullExecutableFileName)
{
    const pid_t child = processes.start("bin/a rather long program name.exe", "short");
    const pid_t orphaned = processes.start("gone/deleted program.exe");
    std::filesystem::remove(processes.folder() / "gone/deleted program.exe");

    auto entries = snapshot();
    ASSERT_TRUE(entries.contains(static_cast<std::uint32_t>(child)));
    EXPECT_EQ(std::u16string(entries[child].szExeFile), u"a rather long program name.exe");
    EXPECT_EQ(entries[child].th32ParentProcessID, static_cast<std::uint32_t>(::getpid()));
    EXPECT_EQ(entries[child].cntThreads, 1u);
    EXPECT_EQ(std::u16string(entries[orphaned].szExeFile), u"deleted program.exe");
    // The scope leaves out everything that is not below this test.
    EXPECT_TRUE(entries.contains(static_cast<std::uint32_t>(::getpid())));
    EXPECT_FALSE(entries.contains(1u));
}

TEST_F(ToolHelpTest, TerminateNeedsTerminateAccessAndEndsWithSigkill)
{
    const pid_t child = processes.start("bin/victim");

    HANDLE readOnly = OpenProcess(0, false, static_cast<std::uint32_t>(child));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(TerminateProcess(readOnly, 9));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CloseHandle(readOnly));

    HANDLE process = OpenProcess(PROCESS_TERMINATE, false, static_cast<std::uint32_t>(child));
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(TerminateProcess(process, 9));
    EXPECT_TRUE(CloseHandle(process));
    EXPECT_EQ(processes.endAndReap(child), SIGKILL);
}

TEST_F(ToolHelpTest, MisuseFailsWithItsError)
{
    HANDLE handle = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = 556;
    EXPECT_FALSE(Process32FirstW(handle, &entry));
    EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
    EXPECT_FALSE(TerminateProcess(handle, 9));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(handle);

    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, false, 0), nullptr);
    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, false, 0x7FFFFFF0), nullptr);
    EXPECT_FALSE(Process32FirstW(INVALID_HANDLE_VALUE, &entry));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(ProcScan, ProcessWhoseFilesCannotBeReadIsLeftOut)
{
    TestProcesses scratch;
    const auto proc = scratch.folder() / "proc";
    // A process that ended between listing and reading: its stat reads fail.
    std::filesystem::create_directories(proc / "123" / "stat");
    std::filesystem::create_directories(proc / "124");
    std::ofstream(proc / "124" / "stat") << "124 (kworker/0:1 (x)) I 2 0 0 0 -1 69238880 0 0 0 0 0 0 0 0 20 0 1 0 5 0 0\n";
    std::filesystem::create_directories(proc / "self");

    auto processes = scanProcesses(proc);
    ASSERT_TRUE(processes.has_value());
    ASSERT_EQ(processes->size(), 1u);
    EXPECT_EQ((*processes)[0].pid, 124u);
    EXPECT_EQ((*processes)[0].parentPid, 2u);
    // Without a readable executable the command name stands in.
    EXPECT_EQ((*processes)[0].exeName, "kworker/0:1 (x)");
    EXPECT_FALSE(scanProcesses(scratch.folder() / "missing").has_value());
}

TEST(ProcScan, ExeFileNameDropsPathAndDeletedMark)
{
    struct Case
    {
        const char* link;
        bool deleted;
        const char* name;
    };
    const Case cases[] = {
        {"/opt/app/VARSEL ZENTROP 3.exe", false, "VARSEL ZENTROP 3.exe"},
        {"/opt/app/VARSEL ZENTROP 3.exe (deleted)", true, "VARSEL ZENTROP 3.exe"},
        // A file that really carries the mark in its name keeps it.
        {"/opt/app/VARSEL ZENTROP 3.exe (deleted)", false, "VARSEL ZENTROP 3.exe (deleted)"},
        {"relative", false, "relative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exeFileName(c.link, c.deleted), c.name) << c.link;
}

TEST(ProcScan, Utf8NamesBecomeUtf16AndBadBytesAreReplaced)
{
    EXPECT_EQ(utf8ToUtf16("Caf\xC3\xA9 \xF0\x9F\x8E\xA7.exe"), u"Caf\u00E9 \U0001F3A7.exe");
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b\xC3"), u"a\uFFFDb\uFFFD");
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
}

} // namespace
