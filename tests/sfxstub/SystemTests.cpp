#include "TestSupport.h"
#include "Unprivileged.h"

#include <kelvane/KVDirectory.h>
#include <kelvane/KVProcessorArchitecture.h>
#include <kelvane/KVThread.h>
#include <kelvane/KVWinModuleFileName.h>
#include <kelvane/KVWow64FsRedirectionGuard.h>
#include <stubos/KernelObjects.h>
#include <stubos/Machine.h>
#include <stubos/Modules.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvane;
namespace fs = std::filesystem;

namespace
{
class SystemTest : public testing::Test
{
protected:
    ~SystemTest() override
    {
        stubos::SimulateMachine(std::nullopt);
        stubos::SimulateModuleFileName(std::nullopt);
        stubos::HideEntryPoint("kernel32.dll", "IsWow64Process2", false);
    }
};

void Touch(const fs::path& path, const std::string& content = "data")
{
    std::ofstream(path) << content;
}

// Marks a file immutable, the system's way of keeping a file; false where that is not allowed.
bool SetImmutable(const fs::path& path, bool immutable)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done)
    {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}
} // namespace

TEST_F(SystemTest, TellsTheNativeArchitectureAndWhetherTheImageRunsNatively)
{
    struct Case
    {
        std::uint16_t processMachine;
        std::uint16_t nativeMachine;
        bool hideIsWow64Process2;
        KVProcessorArchitecture native;
        bool runsNatively;
    };
    const Case cases[] = {
        {stubos::IMAGE_FILE_MACHINE_UNKNOWN, stubos::IMAGE_FILE_MACHINE_AMD64, false, KVProcessorArchitectureX64, true},
        {stubos::IMAGE_FILE_MACHINE_I386, stubos::IMAGE_FILE_MACHINE_AMD64, false, KVProcessorArchitectureX64, false},
        {stubos::IMAGE_FILE_MACHINE_I386, stubos::IMAGE_FILE_MACHINE_ARM64, false, KVProcessorArchitectureARM64, false},
        {stubos::IMAGE_FILE_MACHINE_I386, stubos::IMAGE_FILE_MACHINE_AMD64, true, KVProcessorArchitectureX64, false},
        {stubos::IMAGE_FILE_MACHINE_UNKNOWN, stubos::IMAGE_FILE_MACHINE_ARM64, true, KVProcessorArchitectureARM64, true},
    };
    for (const Case& c : cases)
    {
        stubos::SimulateMachine(stubos::SimulatedMachine{c.processMachine, c.nativeMachine});
        stubos::HideEntryPoint("kernel32.dll", "IsWow64Process2", c.hideIsWow64Process2);
        EXPECT_EQ(KVGetNativeArchitecture(), c.native);
        bool native = !c.runsNatively;
        EXPECT_EQ(KVIsProcessNative(stubos::GetCurrentProcess(), native), KV_OK);
        EXPECT_EQ(native, c.runsNatively) << c.processMachine << " on " << c.nativeMachine;

        KVWow64FsRedirectionGuard guard;
        EXPECT_EQ(guard.Status(), KV_OK);
        EXPECT_EQ(guard.IsWow64(), !c.runsNatively);
        EXPECT_EQ(guard.IsDisabled(), !c.runsNatively);
    }
}

TEST_F(SystemTest, UnknownMachineCannotBeToldApart)
{
    stubos::SimulateMachine(stubos::SimulatedMachine{stubos::IMAGE_FILE_MACHINE_UNKNOWN, 0x1234});
    EXPECT_EQ(KVGetNativeArchitecture(), KVProcessorArchitectureUnknown);
    bool native = false;
    EXPECT_EQ(KVIsProcessNative(stubos::GetCurrentProcess(), native), KV_E_FAILURE);
    KVWow64FsRedirectionGuard guard;
    EXPECT_EQ(guard.Status(), KV_E_FAILURE);
}

TEST_F(SystemTest, SplitsTheRunningProgramsPath)
{
    stubos::SimulateModuleFileName(L"/opt/driver setup/kv-sfxstub.tar.gz");
    KVWinModuleFileName name;
    ASSERT_EQ(name.InitWithModuleHandle(nullptr), KV_OK);
    EXPECT_EQ(name.fullPath, L"/opt/driver setup/kv-sfxstub.tar.gz");
    EXPECT_EQ(name.drive, L"");
    EXPECT_EQ(name.directory, L"/opt/driver setup/");
    EXPECT_EQ(name.baseName, L"kv-sfxstub.tar");
    EXPECT_EQ(name.extension, L".gz");
}

TEST_F(SystemTest, CutsAnOverlongProgramPathWithoutFailing)
{
    std::wstring longPath;
    while (longPath.size() < 3000)
        longPath += L"/folder";
    longPath += L"/stub";
    stubos::SimulateModuleFileName(longPath);
    KVWinModuleFileName name;
    ASSERT_EQ(name.InitWithModuleHandle(nullptr), KV_OK);
    EXPECT_EQ(name.fullPath, longPath.substr(0, 2047));
}

TEST_F(SystemTest, RealProgramPathNamesThisTestProgram)
{
    std::wstring path;
    ASSERT_EQ(KVWinGetModulePathAndFileName(path), KV_OK);
    EXPECT_NE(path.find(L"kelvane_tests"), std::wstring::npos);
}

TEST(KVThread, WaitForExitJoinsAStartedWorker)
{
    std::atomic<int> runs{0};
    KVThread worker;
    worker.handle = stubos::CreateThread(
        nullptr, 0, [](void* counter) -> stubos::DWORD { ++*static_cast<std::atomic<int>*>(counter); return 7; }, &runs,
        stubos::CREATE_SUSPENDED, &worker.threadId);
    ASSERT_NE(worker.handle, nullptr);
    EXPECT_NE(worker.threadId, 0u);
    EXPECT_EQ(runs.load(), 0);
    stubos::ResumeThread(worker.handle);
    EXPECT_EQ(worker.WaitForExit(), KV_OK);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(worker.handle, nullptr);
    EXPECT_EQ(worker.threadId, 0u);
    EXPECT_EQ(worker.runState, KVThread::Joined);

    KVThread none;
    EXPECT_EQ(none.WaitForExit(), KV_OK);
    EXPECT_EQ(none.runState, KVThread::Joined);
}

TEST(KVDirectory, DeletesReadOnlyFilesAndNeverFollowsLinksOutOfTheTree)
{
    kvtest::TempFolder temp;
    const fs::path tree = temp.path / "unpacked";
    const fs::path outside = temp.path / "outside";
    fs::create_directories(tree / "x86" / "deep");
    fs::create_directories(outside / "keep");
    Touch(tree / "setup.msi");
    Touch(tree / "x86" / "readonly.mst");
    Touch(tree / "x86" / "deep" / ".hidden");
    Touch(outside / "keep" / "precious.txt");
    Touch(outside / "precious.txt");
    chmod((tree / "x86" / "readonly.mst").c_str(), 0444);
    chmod((tree / "x86" / "deep").c_str(), 0555);
    fs::create_directory_symlink(outside / "keep", tree / "linked-folder");
    fs::create_symlink(outside / "precious.txt", tree / "x86" / "linked-file");
    fs::create_symlink(temp.path / "nowhere", tree / "dangling");
    chmod((outside / "precious.txt").c_str(), 0444);

    // The mode bits only bite a user without privileges.
    const int outcome = kvtest::RunUnprivileged(temp.path, [&tree] {
        std::uint32_t pending = 9, failedFiles = 9, failedFolders = 9;
        const KVStatus status = KVDeleteDirectoryTree(tree.wstring(), &pending, &failedFiles, &failedFolders);
        return status == KV_OK && pending == 0 && failedFiles == 0 && failedFolders == 0 ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "keep" / "precious.txt"));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    struct stat info{};
    ASSERT_EQ(stat((outside / "precious.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

TEST(KVDirectory, KeepsASystemFileAndDeletesEverythingElse)
{
    kvtest::TempFolder temp;
    const fs::path tree = temp.path / "unpacked";
    fs::create_directories(tree);
    Touch(tree / "kept.sys");
    Touch(tree / "setup.msi");
    if (!SetImmutable(tree / "kept.sys", true))
        GTEST_SKIP() << "files cannot be made immutable here";

    std::uint32_t pending = 0, failedFiles = 0, failedFolders = 0;
    const KVStatus status = KVDeleteDirectoryTree(tree.wstring(), &pending, &failedFiles, &failedFolders);
    std::uint32_t left = 0;
    const KVStatus retry = KVDeleteDirectoryTreeRetry(tree.wstring(), &left);
    const bool kept = fs::exists(tree / "kept.sys");
    const bool msiGone = !fs::exists(tree / "setup.msi");
    SetImmutable(tree / "kept.sys", false);

    EXPECT_EQ(status, KV_E_SYSTEM_FILE_KEPT);
    EXPECT_EQ(failedFolders, 1u);
    EXPECT_EQ(retry, KV_E_SYSTEM_FILE_KEPT);
    EXPECT_EQ(left, 1u);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(msiGone);
}

TEST(KVDirectory, FolderGivenAsALinkIsRemovedAsALink)
{
    kvtest::TempFolder temp;
    fs::create_directories(temp.path / "real");
    Touch(temp.path / "real" / "precious.txt");
    fs::create_directory_symlink(temp.path / "real", temp.path / "link");
    EXPECT_EQ(KVDeleteDirectoryTree((temp.path / "link").wstring()), KV_OK);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp.path / "link")));
    EXPECT_TRUE(fs::exists(temp.path / "real" / "precious.txt"));
}

TEST(KVDirectory, ReportsAFolderThatIsNotThere)
{
    kvtest::TempFolder temp;
    EXPECT_EQ(KVDeleteDirectoryTree((temp.path / "missing").wstring()), stubos::ERROR_PATH_NOT_FOUND);
    std::uint32_t left = 5;
    EXPECT_EQ(KVDeleteDirectoryTreeRetry((temp.path / "missing").wstring(), &left), KV_OK);
    EXPECT_EQ(left, 0u);
}

TEST(KVDirectory, RetryRemovesEmptiedFoldersAndCountsTheOthers)
{
    kvtest::TempFolder temp;
    fs::create_directories(temp.path / "t" / "empty" / "inner");
    fs::create_directories(temp.path / "t" / "busy");
    Touch(temp.path / "t" / "busy" / "still-here");
    std::uint32_t left = 0;
    EXPECT_EQ(KVDeleteDirectoryTreeRetry((temp.path / "t").wstring(), &left), KV_OK);
    EXPECT_EQ(left, 2u);
    EXPECT_FALSE(fs::exists(temp.path / "t" / "empty"));
    EXPECT_TRUE(fs::exists(temp.path / "t" / "busy" / "still-here"));

    fs::remove(temp.path / "t" / "busy" / "still-here");
    EXPECT_EQ(KVDeleteDirectoryTreeRetry((temp.path / "t").wstring(), &left), KV_OK);
    EXPECT_EQ(left, 0u);
    EXPECT_FALSE(fs::exists(temp.path / "t"));
}

TEST(KVDirectory, ListsMatchingEntriesAndTreatsNoMatchAsEmpty)
{
    kvtest::TempFolder temp;
    Touch(temp.path / "a.msi");
    Touch(temp.path / "b.mst");
    std::vector<stubos::WIN32_FIND_DATAW> entries;
    ASSERT_EQ(KVListDirectory((temp.path / "*.msi").wstring(), entries), KV_OK);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(entries[0].cFileName, L"a.msi");
    EXPECT_EQ(KVListDirectory((temp.path / "*.exe").wstring(), entries), KV_OK);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(KVListDirectory(L"  \t", entries), KV_E_INVALID_ARGUMENT);
}
