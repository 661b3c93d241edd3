#include "folders/SpecialFolders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace zt::folders;

namespace
{

constexpr std::array<const char*, 6> kVars = { "HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR",
                                               "ZT_DOCUMENTS_DIR", "XDG_DATA_HOME", "ZT_SHARED_DOCUMENTS_DIR" };

// Saves the variables the lookup reads and gives each test a clean scratch HOME.
class SpecialFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto* v : kVars)
        {
            if (const char* s = std::getenv (v))
                saved[v] = s;
            ::unsetenv (v);
        }
        std::string pattern = (fs::temp_directory_path() / "zt-folders-XXXXXX").string();
        ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
        scratch = pattern;
        fs::create_directories (scratch / ".config");
        ::setenv ("HOME", scratch.c_str(), 1);
        setUserDocumentsOverride (std::nullopt);
        setSharedDocumentsOverride (std::nullopt);
    }

    void TearDown() override
    {
        setUserDocumentsOverride (std::nullopt);
        setSharedDocumentsOverride (std::nullopt);
        for (auto* v : kVars)
        {
            if (auto it = saved.find (v); it != saved.end())
                ::setenv (v, it->second.c_str(), 1);
            else
                ::unsetenv (v);
        }
        std::error_code ec;
        fs::remove_all (scratch, ec);
    }

    void writeUserDirs (const std::string& text)
    {
        std::ofstream (scratch / ".config" / "user-dirs.dirs") << text;
    }

    std::map<std::string, std::string> saved;
    fs::path scratch;
};

} // namespace

TEST_F (SpecialFolders, DocumentsFallsBackToHomeDocuments)
{
    EXPECT_EQ (userDocuments(), scratch / "Documents");
}

TEST_F (SpecialFolders, DocumentsComesFromUserDirsFile)
{
    struct Case { const char* file; fs::path expected; };
    const Case cases[] = {
        { "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", scratch / "Dokumente" },
        { "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs" },
        { "XDG_DOCUMENTS_DIR=\"$HOME\"\n", scratch },
        // Relative paths are not valid there; the default applies.
        { "XDG_DOCUMENTS_DIR=\"docs\"\n", scratch / "Documents" },
        { "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n", scratch / "Documents" },
    };
    for (const auto& c : cases)
    {
        writeUserDirs (c.file);
        EXPECT_EQ (userDocuments(), c.expected) << c.file;
    }
}

TEST_F (SpecialFolders, EnvironmentBeatsFileAndOverrideBeatsEverything)
{
    writeUserDirs ("XDG_DOCUMENTS_DIR=\"$HOME/FromFile\"\n");
    ::setenv ("XDG_DOCUMENTS_DIR", "/env/docs", 1);
    EXPECT_EQ (userDocuments(), fs::path ("/env/docs"));

    ::setenv ("ZT_DOCUMENTS_DIR", "/zt/docs", 1);
    EXPECT_EQ (userDocuments(), fs::path ("/zt/docs"));

    setUserDocumentsOverride (scratch / "test-docs");
    EXPECT_EQ (userDocuments(), scratch / "test-docs");

    setUserDocumentsOverride (std::nullopt);
    EXPECT_EQ (userDocuments(), fs::path ("/zt/docs"));
}

TEST_F (SpecialFolders, NoHomeAndNothingConfiguredGivesEmptyPaths)
{
    ::unsetenv ("HOME");
    EXPECT_TRUE (userDocuments().empty());
    EXPECT_TRUE (sharedDocuments().empty());
}

TEST_F (SpecialFolders, SharedDocumentsLookupOrder)
{
    EXPECT_EQ (sharedDocuments(), scratch / ".local" / "share" / "varsel-shared");
    ::setenv ("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ (sharedDocuments(), fs::path ("/data/varsel-shared"));
    ::setenv ("ZT_SHARED_DOCUMENTS_DIR", "/shared", 1);
    EXPECT_EQ (sharedDocuments(), fs::path ("/shared"));
    setSharedDocumentsOverride (scratch / "s");
    EXPECT_EQ (sharedDocuments(), scratch / "s");
}

TEST_F (SpecialFolders, LookupCreatesNothing)
{
    (void) userDocuments();
    (void) sharedDocuments();
    EXPECT_FALSE (fs::exists (scratch / "Documents"));
    EXPECT_FALSE (fs::exists (scratch / ".local"));
}
