// Installers made with make-installer.sh from the real kv-sfxstub, run as a user would.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using sfxtest::ReadFile;
using sfxtest::RunProgram;
using sfxtest::RunResult;
using sfxtest::TempFolder;
using sfxtest::WriteFile;

namespace {

const char* kAllArchitectures = "<ProcessorArchitecture>x86</ProcessorArchitecture>"
                                "<ProcessorArchitecture>x64</ProcessorArchitecture>"
                                "<ProcessorArchitecture>ARM</ProcessorArchitecture>"
                                "<ProcessorArchitecture>ARM64</ProcessorArchitecture>";

std::string ExtractConfig()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<SelfExtractor FormatVersionMajor=\"3\" FormatVersionMinor=\"1\"><Title><![CDATA[Test Package]]></Title>"
           "<Extract><ProgressDialog><Enabled>false</Enabled></ProgressDialog>"
           "<FolderSelectionDialog><Enabled>false</Enabled></FolderSelectionDialog></Extract></SelfExtractor>";
}

// A Launch configuration with one language-neutral Option for every architecture.
std::string LaunchConfig(const std::string& form, const std::string& arguments)
{
    return std::string("<SelfExtractor FormatVersionMajor=\"3\" FormatVersionMinor=\"1\"><Launch>")
        + "<ProgressDialog><Enabled>false</Enabled></ProgressDialog><Options><Option Id=\"all\">"
        + "<ProcessorArchitectureSet>" + kAllArchitectures + "</ProcessorArchitectureSet><Commands>"
        + "<Command Id=\"install\"><" + form + "><Executable>./setup</Executable><Arguments><![CDATA[" + arguments
        + "]]></Arguments></" + form.substr(0, form.find(' ')) + "></Command>"
        + "</Commands></Option></Options></Launch></SelfExtractor>";
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(content());
        fs::create_directories(temp());
        fs::create_directories(cwd());
        fs::copy_file(KV_TEST_PROGRAM, content() / "setup");
        WriteFile(content() / "readme.txt", "read me");
        WriteFile(content() / "docs" / "guide.txt", "guide");
    }

    fs::path content() const { return dir.Path() / "content"; }
    fs::path temp() const { return dir.Path() / "temp"; }
    fs::path cwd() const { return dir.Path() / "cwd"; }
    fs::path log() const { return dir.Path() / "log"; }
    fs::path installer() const { return dir.Path() / "installer"; }

    // Runs make-installer.sh; the config (when given) is written to a file first.
    void Make(const std::string& config, const std::vector<std::string>& extra = {}, bool useContent = true)
    {
        std::vector<std::string> argv = {"/bin/sh", KV_TEST_MAKE_INSTALLER, "--stub", KV_TEST_STUB,
                                         "--output", installer().string()};
        if (!config.empty()) {
            WriteFile(dir.Path() / "config.xml", config);
            argv.insert(argv.end(), {"--config", (dir.Path() / "config.xml").string()});
        }
        if (useContent)
            argv.insert(argv.end(), {"--content", content().string()});
        argv.insert(argv.end(), extra.begin(), extra.end());
        const RunResult made = RunProgram(argv, "", {std::string("KV_SFXRES=") + KV_TEST_SFXRES});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        ASSERT_TRUE(fs::exists(installer()));
    }

    RunResult Run(std::vector<std::string> args, std::vector<std::string> env = {})
    {
        args.insert(args.begin(), installer().string());
        env.push_back("KV_TESTPROG_LOG=" + log().string());
        // Every name the temporary folder may come from, so the caller's TMPDIR cannot win.
        for (const char* name : {"TMPDIR=", "TMP=", "TEMP="})
            env.push_back(name + temp().string());
        env.push_back("LANG=C");
        return RunProgram(args, cwd().string(), env);
    }

    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        std::string text = ReadFile(log());
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(text.substr(start, nl - start));
        return lines;
    }

    std::string ElevatorScript(const std::string& body)
    {
        const fs::path path = dir.Path() / "elevator";
        WriteFile(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return "KV_SFXSTUB_ELEVATOR=" + path.string();
    }

    TempFolder dir;
};

} // namespace

TEST_F(EndToEnd, ExtractModeUnpacksIntoTheGivenFolder)
{
    Make(ExtractConfig());
    const fs::path out = dir.Path() / "out folder";
    const RunResult r = Run({"--target", out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(out / "readme.txt"), "read me");
    EXPECT_EQ(ReadFile(out / "docs" / "guide.txt"), "guide");
    struct stat st {};
    ASSERT_EQ(::stat((out / "setup").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(EndToEnd, LaunchModeRunsTheCommandWithArgumentsAndPassthroughAndCleansUp)
{
    Make(LaunchConfig("CreateProcess", "--exit 42 \"a b\""));
    const RunResult r = Run({"--gui", "off", "--passthrough", "x y", "z"});
    EXPECT_EQ(r.exitCode, 42) << r.err;
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 6u) << ReadFile(log());
    EXPECT_EQ(fs::path(lines[0]).parent_path(), temp());
    EXPECT_EQ(fs::path(lines[0]).filename().string().front(), '{');
    const std::vector<std::string> args(lines.begin() + 1, lines.end());
    const std::vector<std::string> expected = {"--exit", "42", "a b", "x y", "z"};
    EXPECT_EQ(args, expected);
    EXPECT_TRUE(fs::is_empty(temp()));
}

TEST_F(EndToEnd, LaunchIntoAFolderThatHeldFilesLeavesThem)
{
    Make(LaunchConfig("CreateProcess", ""));
    const fs::path mine = dir.Path() / "mine";
    WriteFile(mine / "precious.txt", "keep");
    const RunResult r = Run({"--gui", "off", "--target", mine.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LogLines().at(0), mine.string());
    EXPECT_EQ(ReadFile(mine / "precious.txt"), "keep");
    EXPECT_FALSE(fs::exists(mine / "setup"));
    EXPECT_FALSE(fs::exists(mine / "docs"));
}

TEST_F(EndToEnd, ElevationAcceptedRunsTheCommandInTheElevatedCopy)
{
    Make(LaunchConfig("ShellExecute Wait=\"true\" AsAdmin=\"true\"", "--exit 7"));
    const RunResult r = Run({"--gui", "off"}, {ElevatorScript("exec \"$@\"")});
    EXPECT_EQ(r.exitCode, 7) << r.err;
    const auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(fs::path(lines[0]).parent_path(), temp());
    EXPECT_TRUE(fs::is_empty(temp()));
}

TEST_F(EndToEnd, ElevatedCopyHandsItsFullStatusBack)
{
    Make(LaunchConfig("ShellExecute Wait=\"true\" AsAdmin=\"true\"", ""));
    // The elevated copy is given an unknown command: its own status, not the 8-bit
    // exit code of the elevation tool, must come back to the first copy.
    const RunResult r = Run({"--gui", "off"}, {ElevatorScript("exec \"$@\" --command missing")});
    EXPECT_EQ(r.exitCode, 250) << r.err;
    EXPECT_EQ(r.err, "kv-sfxstub: exit code 0xEE002003\nkv-sfxstub: exit code 0xEE002003\n");

    // Also when the elevated copy's command line fails after --internal and --target.
    const RunResult bad = Run({"--gui", "off"}, {ElevatorScript("exec \"$@\" --bogus")});
    EXPECT_EQ(bad.exitCode, 250) << bad.err;
    EXPECT_NE(bad.err.find("Unknown option --bogus."), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("exit code 0xEE002003\nkv-sfxstub: exit code 0xEE002003\n"), std::string::npos) << bad.err;
    EXPECT_TRUE(fs::is_empty(temp()));
}

TEST_F(EndToEnd, ElevationDeclinedEndsWithoutMessage)
{
    Make(LaunchConfig("ShellExecute Wait=\"true\" AsAdmin=\"true\"", "--exit 7"));
    const RunResult r = Run({}, {ElevatorScript("exit 126")});
    EXPECT_EQ(r.exitCode, 250);
    EXPECT_EQ(r.err, "kv-sfxstub: exit code 0xEE002006\n");
    EXPECT_FALSE(fs::exists(log()));
    EXPECT_TRUE(fs::is_empty(temp()));
}

TEST_F(EndToEnd, GuiOffSilencesTheMessages)
{
    Make(LaunchConfig("CreateProcess", ""));
    const RunResult shown = Run({"--command", "missing"});
    EXPECT_EQ(shown.exitCode, 250);
    EXPECT_NE(shown.err.find("The command line arguments are invalid."), std::string::npos) << shown.err;

    const RunResult silent = Run({"--gui", "off", "--command", "missing"});
    EXPECT_EQ(silent.exitCode, 250);
    EXPECT_EQ(silent.err, "kv-sfxstub: exit code 0xEE002003\n");
}

TEST_F(EndToEnd, BadCommandLinesEndWithTheCommandLineStatus)
{
    Make(ExtractConfig());
    struct Case {
        std::vector<std::string> args;
        const char* parserMessage;
        bool messageBox;
    };
    const Case cases[] = {
        {{"--gui", "maybe"}, "Invalid value maybe for option --gui.", true},
        {{"--internal", "2"}, "Invalid value 2 for option --internal.", true},
        {{"--target"}, "Missing value for option --target.", true},
        {{"--gui=on"}, "Unknown option --gui=on.", true},
        {{"--foo", "--gui", "off"}, "Unknown option --foo.", true},
        {{"--gui", "off", "--foo"}, "Unknown option --foo.", false},
    };
    for (const auto& c : cases) {
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 250) << c.parserMessage;
        EXPECT_NE(r.err.find(c.parserMessage), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("exit code 0xEE002003"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("The command line arguments are invalid.") != std::string::npos, c.messageBox) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(cwd()));
}

TEST_F(EndToEnd, StubWithoutResourceRunsTheDefaultDocument)
{
    Make("");
    const RunResult r = Run({});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(cwd() / "readme.txt"), "read me");
    EXPECT_EQ(ReadFile(cwd() / "docs" / "guide.txt"), "guide");
}

TEST_F(EndToEnd, EmptyConfigurationResourceRunsTheDefaultDocument)
{
    WriteFile(dir.Path() / "empty", "");
    Make("", {"--resource", "10:222:1033=" + (dir.Path() / "empty").string()});
    const RunResult r = Run({"--gui", "off"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(cwd() / "readme.txt"), "read me");
}

TEST_F(EndToEnd, ConfigurationUnderAnotherNameIsAnError)
{
    WriteFile(dir.Path() / "other.xml", ExtractConfig());
    Make("", {"--resource", "10:223:1033=" + (dir.Path() / "other.xml").string()});
    const RunResult r = Run({"--gui", "off"});
    EXPECT_EQ(r.exitCode, 253);
    EXPECT_EQ(r.err, "kv-sfxstub: exit code 0x00000716\n");
    EXPECT_TRUE(fs::is_empty(cwd()));
}

TEST_F(EndToEnd, HostileItemPathFailsAndWritesNothingOutside)
{
    const fs::path archive = dir.Path() / "hostile.7z";
    WriteFile(archive, sfxtest::SevenZipArchive({{"fine.txt", "ok"}, {"../../escaped.txt", "evil"}}));
    Make(ExtractConfig(), {"--archive", archive.string()}, false);
    const fs::path out = dir.Path() / "a" / "b";
    const RunResult r = Run({"--gui", "off", "--target", out.string()});
    EXPECT_EQ(r.exitCode, 250);
    EXPECT_EQ(r.err, "kv-sfxstub: exit code 0xEE000001\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "escaped.txt"));
}

TEST_F(EndToEnd, TruncatedOrEncryptedArchiveFails)
{
    const fs::path whole = dir.Path() / "whole.7z";
    RunResult packed = RunProgram({"/usr/bin/7zz", "a", "-t7z", "-bd", "-bso0", "-bsp0", whole.string(), "."},
                                  content().string());
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    const std::string bytes = ReadFile(whole);
    WriteFile(dir.Path() / "truncated.7z", bytes.substr(0, bytes.size() * 2 / 3));
    packed = RunProgram({"/usr/bin/7zz", "a", "-t7z", "-bd", "-bso0", "-bsp0", "-psecret",
                         (dir.Path() / "encrypted.7z").string(), "."},
                        content().string());
    ASSERT_EQ(packed.exitCode, 0) << packed.err;

    for (const char* name : {"truncated.7z", "encrypted.7z"}) {
        Make(LaunchConfig("CreateProcess", ""), {"--archive", (dir.Path() / name).string()}, false);
        const RunResult r = Run({"--gui", "off"});
        EXPECT_EQ(r.exitCode, 250) << name;
        EXPECT_EQ(r.err, "kv-sfxstub: exit code 0xEE000001\n") << name;
        EXPECT_FALSE(fs::exists(log())) << name;
        EXPECT_TRUE(fs::is_empty(temp())) << name;
    }
}

TEST_F(EndToEnd, NonAsciiNamesTargetAndWorkingFolderWorkInTheCLocale)
{
    const std::string item = "sub/Gr\xC3\xBC\xC3\x9F" "e-\xC3\xB1.txt";
    const fs::path archive = dir.Path() / "names.7z";
    WriteFile(archive, sfxtest::SevenZipArchive({{item, "umlauts"}, {"Ordner-\xC3\xA9/a.txt", "folder"}}));
    Make(ExtractConfig(), {"--archive", archive.string()}, false);

    const fs::path target = dir.Path() / "M\xC3\xBCller";
    RunResult r = Run({"--gui", "off", "--target", target.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(target / item), "umlauts");
    EXPECT_EQ(ReadFile(target / "Ordner-\xC3\xA9/a.txt"), "folder");

    // The default target is the working folder.
    const fs::path here = cwd() / "Arbeitsordner-\xC3\xBC";
    fs::create_directories(here);
    r = RunProgram({installer().string(), "--gui", "off"}, here.string(), {"LANG=C"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(here / item), "umlauts");
}

TEST_F(EndToEnd, MakeInstallerFindsItsToolBesideTheStubAndRefusesAMissingOrEmptyArchive)
{
    const std::vector<std::string> base = {"/bin/sh", KV_TEST_MAKE_INSTALLER, "--stub", KV_TEST_STUB,
                                           "--config", (dir.Path() / "config.xml").string(),
                                           "--output", installer().string()};
    WriteFile(dir.Path() / "config.xml", ExtractConfig());
    auto withContent = base;
    withContent.insert(withContent.end(), {"--content", content().string()});
    // Without KV_SFXRES and without the tool on the PATH.
    RunResult made = RunProgram(withContent, "", {"PATH=/usr/bin:/bin"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const fs::path out = dir.Path() / "out";
    EXPECT_EQ(Run({"--gui", "off", "--target", out.string()}).exitCode, 0);
    EXPECT_EQ(ReadFile(out / "readme.txt"), "read me");

    WriteFile(dir.Path() / "empty.7z", "");
    const struct {
        std::string archive;
        const char* message;
    } refused[] = {
        {(dir.Path() / "empty.7z").string(), "is empty"},
        {(dir.Path() / "missing.7z").string(), "no archive at"},
    };
    for (const auto& c : refused) {
        fs::remove(installer());
        auto args = base;
        args.insert(args.end(), {"--archive", c.archive});
        made = RunProgram(args, "", {"PATH=/usr/bin:/bin"});
        EXPECT_NE(made.exitCode, 0) << c.archive;
        EXPECT_NE(made.err.find(c.message), std::string::npos) << made.err;
        EXPECT_FALSE(fs::exists(installer())) << c.archive;
    }
}
