#include "AppendedArchive.h"
#include "TestSupport.h"
#include "../Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using sfxtest::ReadFile;
using sfxtest::SevenZipArchive;
using sfxtest::TempFolder;
using sfxtest::WriteFile;

namespace {

// A program file with the archive behind its image.
fs::path MakeInstaller(const TempFolder& dir, const std::string& archive)
{
    const fs::path path = dir.Path() / "installer";
    WriteFile(path, ReadFile(KV_TEST_PROGRAM) + archive);
    return path;
}

} // namespace

TEST(AppendedArchive, ItemPathsThatLeaveTheFolderAreRefused)
{
    struct Case {
        const char* path;
        bool accepted;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a/b.txt", true, {"a", "b.txt"}},
        {"a\\b\\c", true, {"a", "b", "c"}},
        {"./a//b", true, {"a", "b"}},
        {"", true, {}},
        {"/etc/passwd", false, {}},
        {"\\windows\\x", false, {}},
        {"C:\\x", false, {}},
        {"../x", false, {}},
        {"a/../../x", false, {}},
        {"a\\..\\x", false, {}},
        {"..", false, {}},
        {"a..b/..c", true, {"a..b", "..c"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> parts;
        EXPECT_EQ(SplitItemPath(c.path, parts), c.accepted) << c.path;
        if (c.accepted) {
            EXPECT_EQ(parts, c.parts) << c.path;
        }
    }
}

TEST(AppendedArchive, ExtractsFilesFoldersModesAndTimes)
{
    TempFolder dir;
    // The set-user-id bit of an item is not kept: an installer run as root must not leave one.
    const auto installer = MakeInstaller(dir, SevenZipArchive({
        {"sub", "", true},
        {"sub/run.sh", "#!/bin/sh\n", false, 04755},
        {"readme.txt", "hello", false, 0444},
        {"deep/er/file", "x"},
    }));
    const fs::path out = dir.Path() / "new" / "target";
    ExtractionRecord record;
    ASSERT_EQ(ExtractAppendedArchive(installer.string(), out.string(), record), 0u);

    EXPECT_EQ(ReadFile(out / "readme.txt"), "hello");
    EXPECT_EQ(ReadFile(out / "sub/run.sh"), "#!/bin/sh\n");
    EXPECT_EQ(ReadFile(out / "deep/er/file"), "x");
    struct stat st {};
    ASSERT_EQ(::stat((out / "sub/run.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat((out / "readme.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(st.st_mtime, 1600000000);

    EXPECT_TRUE(record.targetCreated);
    EXPECT_EQ(record.createdRoot, (dir.Path() / "new").string());
    EXPECT_EQ(record.createdFiles.size(), 3u);
}

TEST(AppendedArchive, ExistingReadOnlyFileIsReplaced)
{
    TempFolder dir;
    const fs::path out = dir.Path() / "out";
    WriteFile(out / "file", "old");
    fs::permissions(out / "file", fs::perms::owner_read);
    const auto installer = MakeInstaller(dir, SevenZipArchive({{"file", "new"}}));
    // The mode bits only bite a user without privileges.
    const int outcome = kvtest::RunUnprivileged(dir.Path(), [&] {
        ExtractionRecord record;
        const bool ok = ExtractAppendedArchive(installer.string(), out.string(), record) == 0u;
        return ok && !record.targetCreated && record.createdFiles.empty() ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadFile(out / "file"), "new");
}

TEST(AppendedArchive, HostileItemFailsAndWritesNothingOutside)
{
    const char* hostile[] = {"../escaped.txt", "/tmp/../escaped.txt", "ok/../../escaped.txt"};
    for (const char* path : hostile) {
        TempFolder dir;
        const auto installer = MakeInstaller(dir, SevenZipArchive({{"fine.txt", "a"}, {path, "evil"}}));
        ExtractionRecord record;
        EXPECT_EQ(ExtractAppendedArchive(installer.string(), (dir.Path() / "out").string(), record),
                  kelvane::KV_E_FAILURE)
            << path;
        EXPECT_FALSE(fs::exists(dir.Path() / "escaped.txt")) << path;
    }
}

TEST(AppendedArchive, LinkInTheTargetFolderIsNotFollowed)
{
    TempFolder dir;
    const fs::path out = dir.Path() / "out";
    fs::create_directories(out);
    fs::create_directories(dir.Path() / "elsewhere");
    fs::create_directory_symlink(dir.Path() / "elsewhere", out / "sub");
    const auto installer = MakeInstaller(dir, SevenZipArchive({{"sub/file", "x"}}));
    ExtractionRecord record;
    EXPECT_EQ(ExtractAppendedArchive(installer.string(), out.string(), record), kelvane::KV_E_FAILURE);
    EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere" / "file"));
}

TEST(AppendedArchive, MissingOrTruncatedArchiveFails)
{
    TempFolder dir;
    const std::string archive = SevenZipArchive({{"a.txt", std::string(5000, 'a')}, {"b.txt", "b"}});
    const std::vector<std::string> broken = {"", archive.substr(0, archive.size() / 2), archive.substr(0, 40)};
    for (const auto& b : broken) {
        const auto installer = MakeInstaller(dir, b);
        ExtractionRecord record;
        EXPECT_EQ(ExtractAppendedArchive(installer.string(), (dir.Path() / "out").string(), record),
                  kelvane::KV_E_FAILURE)
            << b.size();
    }
}

TEST(AppendedArchive, ItemThatCannotBeReadLeavesNoPartFileAndKeepsTheOldOne)
{
    TempFolder dir;
    WriteFile(dir.Path() / "content" / "file.txt", std::string(100000, 'n'));
    const fs::path archive = dir.Path() / "encrypted.7z";
    const auto packed = sfxtest::RunProgram(
        {"/usr/bin/7zz", "a", "-t7z", "-bd", "-bso0", "-bsp0", "-psecret", archive.string(), "."},
        (dir.Path() / "content").string());
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    const fs::path out = dir.Path() / "out";
    WriteFile(out / "file.txt", "old");

    const auto installer = MakeInstaller(dir, ReadFile(archive));
    ExtractionRecord record;
    EXPECT_EQ(ExtractAppendedArchive(installer.string(), out.string(), record), kelvane::KV_E_FAILURE);
    EXPECT_EQ(ReadFile(out / "file.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

TEST(AppendedArchive, NonAsciiItemNamesAreKeptExactly)
{
    TempFolder dir;
    const std::vector<std::string> names = {"sub/Gr\xC3\xBC\xC3\x9F" "e-\xC3\xB1.txt", "Ordner-\xC3\xA9/datei.txt",
                                            "\xE6\x97\xA5\xE6\x9C\xAC.txt"};
    std::vector<sfxtest::ArchiveItem> items;
    for (const auto& name : names)
        items.push_back({name, "data of " + name});
    const auto installer = MakeInstaller(dir, SevenZipArchive(items));
    const fs::path out = dir.Path() / "out";
    ExtractionRecord record;
    ASSERT_EQ(ExtractAppendedArchive(installer.string(), out.string(), record), 0u);
    for (const auto& name : names)
        EXPECT_EQ(ReadFile(out / name), "data of " + name) << name;
    EXPECT_FALSE(fs::exists(out / "Default"));
}

TEST(AppendedArchive, TruncatedArchiveMakesNoFolder)
{
    TempFolder dir;
    const std::string archive = SevenZipArchive({{"a.txt", std::string(5000, 'a')}, {"b/c.txt", "c"}});
    for (const size_t keep : {archive.size() / 2, size_t(40), archive.size() - 1}) {
        const auto installer = MakeInstaller(dir, archive.substr(0, keep));
        ExtractionRecord record;
        EXPECT_EQ(ExtractAppendedArchive(installer.string(), (dir.Path() / "new" / "target").string(), record),
                  kelvane::KV_E_FAILURE)
            << keep;
        EXPECT_FALSE(fs::exists(dir.Path() / "new")) << keep;
    }
}
