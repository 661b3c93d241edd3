#include "TestSupport.h"

#include <kelvane/KVText.h>
#include <kvconfig/Cfg.h>
#include <kvconfig/CfgCommands.h>
#include <kvconfig/CfgOptions.h>
#include <kvconfig/ShippedConfig.h>
#include <stubos/Machine.h>
#include <stubos/Modules.h>

#include <gtest/gtest.h>

#include <regex>

using namespace kelvane;

namespace
{
// Pins the machine the configuration is read on.
class ConfigTest : public testing::Test
{
protected:
    ConfigTest() { Machine(stubos::IMAGE_FILE_MACHINE_UNKNOWN, stubos::IMAGE_FILE_MACHINE_AMD64); }
    ~ConfigTest() override
    {
        stubos::SimulateMachine(std::nullopt);
        stubos::SimulateModuleFileName(std::nullopt);
    }

    static void Machine(std::uint16_t process, std::uint16_t native)
    {
        stubos::SimulateMachine(stubos::SimulatedMachine{process, native});
    }

    Cfg cfg;
};

std::string Doc(const std::string& body, const std::string& version = "FormatVersionMajor=\"3\" FormatVersionMinor=\"1\"")
{
    return "<SelfExtractor " + version + ">" + body + "</SelfExtractor>";
}

const std::string kCreate = "<CreateProcess><Executable>msiexec.exe</Executable></CreateProcess>";

std::string Command(const std::string& id, const std::string& form = kCreate)
{
    return "<Command Id=\"" + id + "\">" + form + "</Command>";
}

std::string Option(const std::string& id, const std::string& architectures, const std::string& tags,
                   const std::string& commands = Command("install"))
{
    return "<Option Id=\"" + id + "\"><ProcessorArchitectureSet>" + architectures + "</ProcessorArchitectureSet>"
           + (tags.empty() ? "" : "<LanguageTagSet>" + tags + "</LanguageTagSet>") + "<Commands>" + commands
           + "</Commands></Option>";
}

std::string Arch(const char* name)
{
    return std::string("<ProcessorArchitecture>") + name + "</ProcessorArchitecture>";
}

std::string Tag(const char* tag)
{
    return std::string("<LanguageTag>") + tag + "</LanguageTag>";
}

std::string Launch(const std::string& options)
{
    return Doc("<Launch><Options>" + options + "</Options></Launch>");
}

std::string OneOption(const std::string& commands)
{
    return Launch(Option("a", Arch("x64"), Tag("en-US"), commands));
}

struct LoadCase
{
    const char* name;
    std::string xml;
    KVStatus status;
};

std::vector<LoadCase> LoadCases()
{
    const std::string se = "<ShellExecute><Executable>setup</Executable></ShellExecute>";
    return {
        {"version 3.0 without children", Doc("", "FormatVersionMajor=\"3\" FormatVersionMinor=\"0\""), KV_OK},
        {"version 3.1", Doc(""), KV_OK},
        {"trailing characters after the version", Doc("", "FormatVersionMajor=\"3x\" FormatVersionMinor=\"1\""), KV_OK},
        {"minor version 2", Doc("", "FormatVersionMajor=\"3\" FormatVersionMinor=\"2\""), KV_E_INVALID_VALUE},
        {"major version 4", Doc("", "FormatVersionMajor=\"4\" FormatVersionMinor=\"0\""), KV_E_INVALID_VALUE},
        {"minor version absent", Doc("", "FormatVersionMajor=\"3\""), KV_E_ABSENT},
        {"major version not a number", Doc("", "FormatVersionMajor=\"v3\" FormatVersionMinor=\"0\""), KV_E_INVALID_VALUE},
        {"another root", "<Installer FormatVersionMajor=\"3\" FormatVersionMinor=\"0\"/>", KV_E_INVALID_VALUE},
        {"white space only", " \n ", KV_E_XML_PARSE},
        {"malformed", "<SelfExtractor FormatVersionMajor=\"3\"", KV_E_XML_PARSE},
        {"empty title", Doc("<Title/>"), KV_E_NO_TEXT},
        {"title of blanks only", Doc("<Title>   </Title>"), KV_E_NO_TEXT},
        {"title with a comment", Doc("<Title>T<!-- c --></Title>"), KV_E_INVALID_VALUE},
        {"empty CDATA title", Doc("<Title><![CDATA[]]></Title>"), KV_OK},
        {"two titles", Doc("<Title>a</Title><Title>b</Title>"), KV_E_INVALID_VALUE},
        {"extract and launch", Doc("<Extract/><Launch/>"), KV_E_INVALID_VALUE},
        {"two extracts", Doc("<Extract/><Extract/>"), KV_E_INVALID_VALUE},
        {"enabled in capitals", Doc("<Extract><ProgressDialog><Enabled>TRUE</Enabled></ProgressDialog></Extract>"), KV_OK},
        {"enabled 1", Doc("<Extract><ProgressDialog><Enabled>1</Enabled></ProgressDialog></Extract>"), KV_E_INVALID_VALUE},
        {"enabled yes", Doc("<Extract><ProgressDialog><Enabled>yes</Enabled></ProgressDialog></Extract>"), KV_E_INVALID_VALUE},
        {"enabled with a blank", Doc("<Extract><ProgressDialog><Enabled> true</Enabled></ProgressDialog></Extract>"), KV_E_INVALID_VALUE},
        {"dialog without enabled", Doc("<Extract><FolderSelectionDialog/></Extract>"), KV_E_INVALID_VALUE},
        {"two enabled", Doc("<Extract><ProgressDialog><Enabled>true</Enabled><Enabled>true</Enabled></ProgressDialog></Extract>"), KV_E_INVALID_VALUE},
        {"two progress dialogs", Doc("<Extract><ProgressDialog><Enabled>true</Enabled></ProgressDialog><ProgressDialog><Enabled>true</Enabled></ProgressDialog></Extract>"), KV_E_INVALID_VALUE},
        {"known folder in other case", Doc("<Extract><TargetPath>${FOLDERID_desktop}/x</TargetPath></Extract>"), KV_E_INVALID_VALUE},
        {"unclosed folder prefix", Doc("<Extract><TargetPath>${PROGRAM_FILES/x</TargetPath></Extract>"), KV_E_INVALID_VALUE},
        {"launch without options", Doc("<Launch/>"), KV_E_INVALID_VALUE},
        {"options without option", Doc("<Launch><Options/></Launch>"), KV_E_INVALID_VALUE},
        {"option without id", Launch("<Option><ProcessorArchitectureSet>" + Arch("x64") + "</ProcessorArchitectureSet><Commands>" + Command("i") + "</Commands></Option>"), KV_E_ABSENT},
        {"option with empty id", Launch(Option("", Arch("x64"), "")), KV_E_ABSENT},
        {"option id with a leading blank", Launch(Option(" a", Arch("x64"), "")), KV_E_INVALID_VALUE},
        {"option ids differing in case", Launch(Option("A", Arch("x64"), Tag("en-US")) + Option("a", Arch("x86"), Tag("de-DE"))), KV_E_INVALID_VALUE},
        {"architecture with a capital X", Launch(Option("a", Arch("X86"), "")), KV_E_INVALID_VALUE},
        {"architecture twice", Launch(Option("a", Arch("x86") + Arch("x86"), "")), KV_E_DUPLICATE},
        {"empty architecture set", Launch(Option("a", "", "")), KV_E_INVALID_VALUE},
        {"tag twice in a set", Launch(Option("a", Arch("x64"), Tag("en-US") + Tag("en-US"))), KV_E_DUPLICATE},
        {"two tag sets", Launch("<Option Id=\"a\"><ProcessorArchitectureSet>" + Arch("x64") + "</ProcessorArchitectureSet><LanguageTagSet>" + Tag("en") + "</LanguageTagSet><LanguageTagSet>" + Tag("de") + "</LanguageTagSet><Commands>" + Command("i") + "</Commands></Option>"), KV_E_INVALID_VALUE},
        {"no command", OneOption(""), KV_E_INVALID_VALUE},
        {"both command forms", OneOption(Command("i", kCreate + se)), KV_E_INVALID_VALUE},
        {"no command form", OneOption(Command("i", "")), KV_E_INVALID_VALUE},
        {"command without executable", OneOption(Command("i", "<CreateProcess/>")), KV_E_INVALID_VALUE},
        {"two arguments", OneOption(Command("i", "<CreateProcess><Executable>a</Executable><Arguments>1</Arguments><Arguments>2</Arguments></CreateProcess>")), KV_E_INVALID_VALUE},
        {"wait on create process", OneOption(Command("i", "<CreateProcess Wait=\"false\"><Executable>a</Executable></CreateProcess>")), KV_E_INVALID_VALUE},
        {"as-admin on create process", OneOption(Command("i", "<CreateProcess AsAdmin=\"true\"><Executable>a</Executable></CreateProcess>")), KV_E_INVALID_VALUE},
        {"bad wait value", OneOption(Command("i", "<ShellExecute Wait=\"maybe\"><Executable>a</Executable></ShellExecute>")), KV_E_INVALID_VALUE},
        {"command ids differing in case", OneOption(Command("Install") + Command("install")), KV_E_INVALID_VALUE},
        {"command without id", OneOption("<Command>" + kCreate + "</Command>"), KV_E_ABSENT},
        {"default naming no command", OneOption(Command("install") + "<DefaultCommand>remove</DefaultCommand>"), KV_E_NO_MATCH},
        {"default in capitals", OneOption(Command("Install") + "<DefaultCommand>INSTALL</DefaultCommand>"), KV_OK},
        {"two defaults", OneOption(Command("i") + "<DefaultCommand>i</DefaultCommand><DefaultCommand>i</DefaultCommand>"), KV_E_INVALID_VALUE},
        {"same tag in two usable options", Launch(Option("a", Arch("x64"), Tag("en-US")) + Option("b", Arch("x64"), Tag("en-US"))), KV_E_DUPLICATE},
        {"neutral beside a tagged usable option", Launch(Option("a", Arch("x64"), Tag("en-US")) + Option("b", Arch("x64"), "")), KV_E_INVALID_VALUE},
        {"neutral beside a tagged option of another machine", Launch(Option("a", Arch("ARM64"), Tag("en-US")) + Option("b", Arch("x64"), "")), KV_OK},
        {"same tag in an option of another machine", Launch(Option("a", Arch("x86"), Tag("en-US")) + Option("b", Arch("x64"), Tag("en-US"))), KV_OK},
        {"unknown elements and attributes", Doc("<Vendor x=\"1\"/><Launch><Extra/><Options><Option Id=\"a\" Note=\"n\"><ProcessorArchitectureSet><Foo/>" + Arch("x64") + "</ProcessorArchitectureSet><Commands><Bar/>" + Command("i") + "</Commands><Baz/></Option></Options></Launch>"), KV_OK},
    };
}
} // namespace

TEST_F(ConfigTest, LoadsEveryDocumentOfTheTableWithItsStatus)
{
    for (const LoadCase& c : LoadCases())
    {
        Cfg fresh;
        EXPECT_EQ(fresh.LoadXml(c.xml.c_str()), c.status) << c.name;
        if (c.status == KV_OK)
            EXPECT_TRUE((fresh.extract != nullptr) != (fresh.launch != nullptr)) << c.name;
    }
}

TEST_F(ConfigTest, EmptyRootGivesTheDefaultExtractTitledWithTheStubName)
{
    stubos::SimulateModuleFileName(L"/opt/driver/kv-sfxstub.exe");
    const auto cwd = std::filesystem::current_path().wstring();
    ASSERT_EQ(cfg.LoadXml(Doc("", "FormatVersionMajor=\"3\" FormatVersionMinor=\"0\"").c_str()), KV_OK);
    ASSERT_TRUE(cfg.extract);
    EXPECT_FALSE(cfg.launch);
    EXPECT_EQ(cfg.title, L"kv-sfxstub Self Extractor");
    EXPECT_TRUE(cfg.extract->progressDialogEnabled);
    EXPECT_TRUE(cfg.extract->folderSelectionDialogEnabled);
    EXPECT_EQ(cfg.extract->targetPath.Text(), cwd);
}

TEST_F(ConfigTest, TitleIsPrefixedWithABlankAndLaunchDefaultsToSetup)
{
    ASSERT_EQ(cfg.LoadXml(Doc("<Title>Driver</Title>").c_str()), KV_OK);
    EXPECT_TRUE(cfg.extract);
    EXPECT_EQ(cfg.title, L" Driver");

    ASSERT_EQ(cfg.LoadXml(OneOption(Command("i")).c_str()), KV_OK);
    EXPECT_EQ(cfg.title, L" Setup");
}

TEST_F(ConfigTest, ReadsTheExtractTargetRelativeToTheCurrentFolder)
{
    kvtest::TempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    kvtest::ScopedEnv env("KV_TEST_TARGET", "/srv/unpack");

    ASSERT_EQ(cfg.LoadXml(Doc("<Extract><TargetPath>Driver</TargetPath><FolderSelectionDialog><Enabled>false</Enabled>"
                              "</FolderSelectionDialog></Extract>")
                              .c_str()),
              KV_OK);
    EXPECT_EQ(cfg.extract->targetPath.Text(), std::filesystem::current_path().wstring() + L"/Driver");
    EXPECT_FALSE(cfg.extract->folderSelectionDialogEnabled);

    ASSERT_EQ(cfg.LoadXml(Doc("<Extract><TargetPath>%KV_TEST_TARGET%\\a\\..\\b</TargetPath></Extract>").c_str()), KV_OK);
    EXPECT_EQ(cfg.extract->targetPath.Text(), L"/srv/unpack/a/../b");

    ASSERT_EQ(cfg.LoadXml(Doc("<Extract><TargetPath>/x/${PROGRAM_FILES}</TargetPath></Extract>").c_str()), KV_OK);
    EXPECT_EQ(cfg.extract->targetPath.Text(), L"/x/${PROGRAM_FILES}");
    std::filesystem::current_path(previous);
}

TEST_F(ConfigTest, ProgramFilesMeansTheNativeProgramFolderForBothImageKinds)
{
    kvtest::ScopedEnv programFiles("ProgramFiles", "/programs/native");
    kvtest::ScopedEnv programW6432("ProgramW6432", "/programs/w6432");
    std::wstring path;

    ASSERT_EQ(Cfg::ExpandTargetPath(L"${PROGRAM_FILES}\\Vendor", path), KV_OK);
    EXPECT_EQ(path, L"/programs/native\\Vendor");

    Machine(stubos::IMAGE_FILE_MACHINE_I386, stubos::IMAGE_FILE_MACHINE_AMD64);
    ASSERT_EQ(Cfg::ExpandTargetPath(L"${PROGRAM_FILES}\\Vendor", path), KV_OK);
    EXPECT_EQ(path, L"/programs/w6432\\Vendor");
}

TEST_F(ConfigTest, KnownFolderPrefixResolvesAndCreatesTheFolder)
{
    kvtest::TempFolder home;
    kvtest::ScopedEnv env("HOME", home.path.string());
    kvtest::ScopedEnv config("XDG_CONFIG_HOME", (home.path / ".config").string());
    std::wstring path;
    ASSERT_EQ(Cfg::ExpandTargetPath(L"${FOLDERID_Desktop}/Driver", path), KV_OK);
    EXPECT_EQ(path, (home.path / "Desktop").wstring() + L"/Driver");
    EXPECT_TRUE(std::filesystem::is_directory(home.path / "Desktop"));

    EXPECT_EQ(Cfg::ExpandTargetPath(L"${FOLDERID_NetworkFolder}", path), stubos::E_FAIL);
    EXPECT_EQ(Cfg::KnownFolderIdFromName(L"FOLDERID_AppDataProgramData"), &stubos::FOLDERID_AppDataProgramData);
    EXPECT_EQ(Cfg::KnownFolderIdFromName(L"Desktop"), nullptr);
}

TEST_F(ConfigTest, EachLaunchGetsItsOwnFolderBelowTheTemporaryFolder)
{
    kvtest::ScopedEnv tmp("TMPDIR", "/var/tmp");
    ASSERT_EQ(cfg.LoadXml(OneOption(Command("i")).c_str()), KV_OK);
    const std::wstring first = cfg.launch->targetPath.Text();
    ASSERT_EQ(cfg.LoadXml(OneOption(Command("i")).c_str()), KV_OK);
    const std::wstring second = cfg.launch->targetPath.Text();
    EXPECT_NE(first, second);
    const std::wregex form(LR"(/var/tmp/\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
    EXPECT_TRUE(std::regex_match(first, form)) << KVWideToUtf8(first.c_str());
    EXPECT_TRUE(cfg.launch->progressDialogEnabled);
    EXPECT_FALSE(cfg.launch->languageSelectionDialogEnabled);
}

TEST_F(ConfigTest, CommandsKeepLoweredIdsTheirFormAndVerbatimArguments)
{
    ASSERT_EQ(cfg.LoadXml(OneOption(Command("Install", "<ShellExecute><Executable>setup.exe</Executable><Arguments> /q %TEMP% "
                                                       "</Arguments></ShellExecute>")
                                    + Command("Admin", "<ShellExecute Wait=\"TRUE\" AsAdmin=\"true\"><Executable>a</Executable>"
                                                       "</ShellExecute>")
                                    + "<DefaultCommand>INSTALL</DefaultCommand>")
                              .c_str()),
              KV_OK);
    const auto& commands = *cfg.launch->options->options.at(L"a")->commands;
    EXPECT_EQ(commands.defaultCommand, L"install");
    const CfgCommand& install = *commands.commands.at(L"install");
    EXPECT_FALSE(install.isCreateProcess);
    EXPECT_FALSE(install.wait);
    EXPECT_FALSE(install.asAdmin);
    EXPECT_EQ(install.executable, L"setup.exe");
    EXPECT_EQ(install.arguments, L" /q %TEMP% ");
    const CfgCommand& admin = *commands.commands.at(L"admin");
    EXPECT_TRUE(admin.wait);
    EXPECT_TRUE(admin.asAdmin);
    EXPECT_EQ(install.owner, &commands);
}

TEST_F(ConfigTest, OptionsForOtherMachinesAreNotUsable)
{
    Machine(stubos::IMAGE_FILE_MACHINE_UNKNOWN, stubos::IMAGE_FILE_MACHINE_ARM64);
    ASSERT_EQ(cfg.LoadXml(Launch(Option("a", Arch("x86"), Tag("en-US")) + Option("b", Arch("x64"), Tag("en-US"))).c_str()),
              KV_OK);
    EXPECT_TRUE(cfg.launch->options->usableIds.empty());
    EXPECT_TRUE(cfg.launch->options->languages->tags.empty());
}

TEST_F(ConfigTest, ShippedConfigurationOffersEnglishAndGermanForThisMachine)
{
    ASSERT_EQ(cfg.LoadXml(std::string(ShippedConfigXml()).c_str()), KV_OK);
    EXPECT_EQ(cfg.title, L" Brennick_UsbAudio v5.45.0");
    ASSERT_TRUE(cfg.launch);
    EXPECT_TRUE(cfg.launch->progressDialogEnabled);
    EXPECT_FALSE(cfg.launch->languageSelectionDialogEnabled);
    const CfgOptions& options = *cfg.launch->options;
    EXPECT_EQ(options.options.size(), 4u);
    EXPECT_EQ(options.usableIds,
              (std::vector<std::wstring>{L"opt86f2175befb9441c9ac56c70d7e44d7a", L"optd1b0cd183d574ed7a81e22ee2f5189f8"}));
    EXPECT_EQ(options.languages->tags, (std::set<std::wstring>{L"de-DE", L"en-US"}));
    EXPECT_FALSE(options.languageNeutral);

    const CfgCommands& german = *options.options.at(L"optd1b0cd183d574ed7a81e22ee2f5189f8")->commands;
    EXPECT_EQ(german.commands.size(), 6u);
    EXPECT_EQ(german.defaultCommand, L"install");
    const CfgCommand& silent = *german.commands.at(L"silentinstall");
    EXPECT_TRUE(silent.isCreateProcess);
    EXPECT_EQ(silent.executable, L"msiexec.exe");
    EXPECT_EQ(silent.arguments, L"/i \"x64\\Brennick_UsbAudio_v5.45.0_2022-08-16.msi\" /l*v "
                                L"\"%TEMP%\\zelmar_installer.log\" TRANSFORMS=\"x64\\de-DE.mst\" /qn /norestart");

    const CfgCommands& english = *options.options.at(L"opt86f2175befb9441c9ac56c70d7e44d7a")->commands;
    const CfgCommand& englishSilent = *english.commands.at(L"silentuninstall");
    EXPECT_FALSE(englishSilent.isCreateProcess);
    EXPECT_TRUE(englishSilent.wait);
    EXPECT_TRUE(englishSilent.asAdmin);
    EXPECT_EQ(englishSilent.arguments, L"/x \"x64\\Brennick_UsbAudio_v5.45.0_2022-08-16.msi\" /l*v "
                                       L"\"%TEMP%\\zelmar_installer.log\" /qn /norestart");
}
