#include "TestSupport.h"

#include <kelvane/KVCrashDump.h>
#include <kelvane/KVText.h>
#include <stubos/Modules.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cwchar>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

using namespace kelvane;
namespace fs = std::filesystem;

namespace
{
// Fills the dump settings and crashes, in the child of a death test.
[[noreturn]] void CrashWith(const std::wstring& folder, const wchar_t* prefix, int signalNumber)
{
    std::wcsncpy(kvCrashDumpSettings.filePrefix, prefix, 259);
    std::wcsncpy(kvCrashDumpSettings.folder, folder.c_str(), 259);
    kvCrashDumpSettings.csidl = -1;
    stubos::SetUnhandledExceptionFilter(&KVCrashDumpFilter);
    raise(signalNumber);
    _exit(0);
}

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    return files;
}

// The child of each death test is a fork, so it writes where the parent looks.
using CrashDumpTest = testing::Test;
} // namespace

TEST_F(CrashDumpTest, WritesANamedDumpIntoTheExpandedFolderAndStillCrashes)
{
    kvtest::TempFolder temp;
    kvtest::ScopedEnv env("KV_TEST_DUMPS", temp.path.string());
    EXPECT_EXIT(CrashWith(L"%KV_TEST_DUMPS%/dumps/new", L"kv-sfxstub", SIGSEGV), testing::KilledBySignal(SIGSEGV), "");

    const auto files = FilesIn(temp.path);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path(), temp.path / "dumps" / "new");
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(kv-sfxstub_\d{14}\.dmp)")))
        << files[0];
    std::ifstream dump(files[0]);
    std::stringstream content;
    content << dump.rdbuf();
    EXPECT_NE(content.str().find("Signal: 11 (SEGV)"), std::string::npos);
    EXPECT_NE(content.str().find("Backtrace:"), std::string::npos);
    EXPECT_NE(content.str().find("Memory map:"), std::string::npos);
}

TEST_F(CrashDumpTest, FolderWithoutSeparatorGivesNoDump)
{
    kvtest::TempFolder temp;
    const auto previous = fs::current_path();
    fs::current_path(temp.path);
    EXPECT_EXIT(CrashWith(L"dumps", L"kv-sfxstub", SIGABRT), testing::KilledBySignal(SIGABRT), "");
    fs::current_path(previous);
    EXPECT_TRUE(FilesIn(temp.path).empty());
}

TEST_F(CrashDumpTest, SystemWithoutDumpWriterGivesNoDumpAndStillCrashes)
{
    kvtest::TempFolder temp;
    EXPECT_EXIT(
        {
            stubos::HideEntryPoint("dbghelp.dll", "MiniDumpWriteDump", true);
            CrashWith(temp.path.wstring(), L"kv-sfxstub", SIGFPE);
        },
        testing::KilledBySignal(SIGFPE), "");
    EXPECT_TRUE(FilesIn(temp.path).empty());
}
