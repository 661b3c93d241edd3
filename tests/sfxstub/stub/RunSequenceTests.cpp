#include "App.h"
#include "CmdLine.h"
#include "TestSupport.h"

#include <kelvane/KVText.h>
#include <kvconfig/Cfg.h>

#include <stubos/Locale.h>
#include <stubos/Machine.h>

#include <gtest/gtest.h>

namespace {

std::string Option(const std::string& id, const std::string& arch, const std::vector<std::string>& tags,
                   const std::string& commands)
{
    std::string xml = "<Option Id=\"" + id + "\"><ProcessorArchitectureSet><ProcessorArchitecture>" + arch
        + "</ProcessorArchitecture></ProcessorArchitectureSet>";
    if (!tags.empty()) {
        xml += "<LanguageTagSet>";
        for (const auto& t : tags)
            xml += "<LanguageTag>" + t + "</LanguageTag>";
        xml += "</LanguageTagSet>";
    }
    return xml + "<Commands>" + commands + "</Commands></Option>";
}

std::string CreateProcessCommand(const std::string& id, const std::string& exe, const std::string& args = "")
{
    return "<Command Id=\"" + id + "\"><CreateProcess><Executable>" + exe + "</Executable>"
        + (args.empty() ? "" : "<Arguments>" + args + "</Arguments>") + "</CreateProcess></Command>";
}

std::string ShellCommand(const std::string& id, const std::string& attributes, const std::string& exe)
{
    return "<Command Id=\"" + id + "\"><ShellExecute " + attributes + "><Executable>" + exe
        + "</Executable></ShellExecute></Command>";
}

std::string Launch(const std::string& options, bool languageDialog = false, bool progress = false)
{
    return std::string("<SelfExtractor FormatVersionMajor=\"3\" FormatVersionMinor=\"1\"><Launch>")
        + "<ProgressDialog><Enabled>" + (progress ? "true" : "false") + "</Enabled></ProgressDialog>"
        + "<LanguageSelectionDialog><Enabled>" + (languageDialog ? "true" : "false")
        + "</Enabled></LanguageSelectionDialog><Options>" + options + "</Options></Launch></SelfExtractor>";
}

const std::string kInstall = CreateProcessCommand("install", "./setup", "/i");

class RunSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        sfxtest::ResetStubState();
        stubos::SimulateMachine(stubos::SimulatedMachine{stubos::IMAGE_FILE_MACHINE_UNKNOWN,
                                                         stubos::IMAGE_FILE_MACHINE_AMD64});
        stubos::SimulateUserLocale(std::string("en_US.UTF-8"));
    }
    void TearDown() override
    {
        stubos::SimulateMachine(std::nullopt);
        stubos::SimulateUserLocale(std::nullopt);
        sfxtest::ResetStubState();
    }

    kelvane::KVStatus Prepare(const std::string& xml, const std::wstring& commandLine)
    {
        EXPECT_EQ(Cfg::Instance().LoadXml(xml.c_str()), 0u) << xml;
        EXPECT_EQ(CmdLine::Current().ParseRaw(commandLine, [](const std::string&) {}), 0u);
        return app.PrepareTasks();
    }

    template <typename T>
    std::shared_ptr<T> TaskAt(size_t i)
    {
        if (i >= app.Tasks().size())
            return nullptr;
        return std::dynamic_pointer_cast<T>(app.Tasks()[i]);
    }

    sfxtest::ServicesScope services;
    App app;
};

} // namespace

TEST_F(RunSequence, StatusTable)
{
    struct Case {
        const char* name;
        std::string xml;
        const wchar_t* commandLine;
        const char* userLocale;
        kelvane::KVStatus status;
    };
    const std::string twoLanguages = Option("en", "x64", {"en-US"}, kInstall) + Option("de", "x64", {"de-DE"}, kInstall);
    const Case cases[] = {
        {"only other architectures", Launch(Option("a", "ARM64", {}, kInstall)), L"stub", "en_US", 0xEE002004},
        {"language in other letter case", Launch(twoLanguages), L"stub --language en-us", "en_US", 0xEE002003},
        {"language exactly", Launch(twoLanguages), L"stub --language de-DE", "en_US", 0},
        {"no default language match", Launch(Option("pt", "x64", {"pt-BR"}, kInstall) + Option("de", "x64", {"de-DE"}, kInstall)),
         L"stub --gui off", "ja_JP", 0xEE000052},
        {"english fallback", Launch(Option("en", "x64", {"en-US"}, kInstall) + Option("fr", "x64", {"fr-FR"}, kInstall)),
         L"stub --gui off", "ja_JP", 0},
        {"two commands and no default",
         Launch(Option("a", "x64", {}, kInstall + CreateProcessCommand("remove", "./setup", "/x"))), L"stub", "en_US",
         0xEE000010},
        {"command given", Launch(Option("a", "x64", {}, kInstall + CreateProcessCommand("remove", "./setup"))),
         L"stub --command remove", "en_US", 0},
        {"unknown command", Launch(Option("a", "x64", {}, kInstall)), L"stub --command repair", "en_US", 0xEE002003},
        {"command Id is compared as stored", Launch(Option("a", "x64", {}, kInstall)), L"stub --command Install",
         "en_US", 0xEE002003},
        {"default extract", "<SelfExtractor FormatVersionMajor=\"3\" FormatVersionMinor=\"0\"/>", L"stub --gui off",
         "en_US", 0},
    };
    for (const auto& c : cases) {
        sfxtest::ResetStubState();
        stubos::SimulateUserLocale(std::string(c.userLocale));
        EXPECT_EQ(Prepare(c.xml, c.commandLine), c.status) << c.name;
    }
}

TEST_F(RunSequence, LaunchBuildsExtractCommandAndCleanup)
{
    ASSERT_EQ(Prepare(Launch(Option("a", "x64", {}, kInstall), false, true),
                      L"stub --target /tmp/t --passthrough /qn X=1"),
              0u);
    ASSERT_EQ(app.Tasks().size(), 3u);
    auto extract = TaskAt<ExtractFiles>(0);
    auto command = TaskAt<ExecuteLaunchCommand>(1);
    auto cleanup = TaskAt<DeleteExtractedFiles>(2);
    ASSERT_TRUE(extract && command && cleanup);
    EXPECT_EQ(extract->targetFolder, L"/tmp/t");
    EXPECT_FALSE(extract->quiet);
    EXPECT_EQ(extract->minimumDisplayTime, 1000u);
    EXPECT_TRUE(command->isCreateProcess);
    EXPECT_EQ(command->arguments, L"/i /qn X=1");
    EXPECT_TRUE(command->quiet);
    EXPECT_TRUE(cleanup->quiet);
    EXPECT_TRUE(cleanup->runsAfterFailure);
    EXPECT_EQ(cleanup->record, extract->record);
}

TEST_F(RunSequence, LaunchTargetIsAFreshTemporaryFolder)
{
    ASSERT_EQ(Prepare(Launch(Option("a", "x64", {}, kInstall)), L"stub"), 0u);
    auto extract = TaskAt<ExtractFiles>(0);
    ASSERT_TRUE(extract);
    EXPECT_TRUE(extract->quiet);
    EXPECT_EQ(extract->minimumDisplayTime, 0u);
    EXPECT_NE(extract->targetFolder.find(L'{'), std::wstring::npos);
}

TEST_F(RunSequence, InternalModeRunsOnlyTheCommandWithoutElevation)
{
    ASSERT_EQ(Prepare(Launch(Option("a", "x64", {}, ShellCommand("install", "Wait=\"true\" AsAdmin=\"true\"", "./setup"))),
                      L"stub --internal 1 --target /tmp/t"),
              0u);
    ASSERT_EQ(app.Tasks().size(), 1u);
    auto command = TaskAt<ExecuteLaunchCommand>(0);
    ASSERT_TRUE(command);
    EXPECT_FALSE(command->asAdmin);
    EXPECT_TRUE(command->wait);
    EXPECT_EQ(command->targetFolder, L"/tmp/t");
}

TEST_F(RunSequence, ShellCommandWithoutWaitGetsNoCleanup)
{
    ASSERT_EQ(Prepare(Launch(Option("a", "x64", {}, ShellCommand("install", "", "./setup"))), L"stub"), 0u);
    ASSERT_EQ(app.Tasks().size(), 2u);
    EXPECT_TRUE(TaskAt<ExtractFiles>(0));
    EXPECT_TRUE(TaskAt<ExecuteLaunchCommand>(1));
}

TEST_F(RunSequence, UserLanguagePicksTheOption)
{
    stubos::SimulateUserLocale(std::string("de_AT.UTF-8"));
    ASSERT_EQ(Prepare(Launch(Option("en", "x64", {"en-US"}, kInstall)
                             + Option("de", "x64", {"de-DE"}, CreateProcessCommand("install", "./setup-de"))),
                      L"stub"),
              0u);
    EXPECT_EQ(app.Language(), L"de-DE");
    auto command = TaskAt<ExecuteLaunchCommand>(1);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->executable, L"./setup-de");
    EXPECT_EQ(command->language, L"de-DE");
    EXPECT_EQ(services.dialogs->listCalls, 0);
}

TEST_F(RunSequence, GuiOnShowsTheLanguageDialogEvenWhenDisabled)
{
    services.dialogs->listChoice = 1;
    ASSERT_EQ(Prepare(Launch(Option("en", "x64", {"en-US"}, kInstall) + Option("de", "x64", {"de-DE"}, kInstall)),
                      L"stub --gui on"),
              0u);
    EXPECT_EQ(services.dialogs->listCalls, 1);
    const std::vector<std::string> expected = {"English (United States)", "German (Germany)"};
    EXPECT_EQ(services.dialogs->listEntries, expected);
    EXPECT_EQ(services.dialogs->listPreselected, 0);
    EXPECT_EQ(app.Language(), L"de-DE");
}

TEST_F(RunSequence, ExtractToDialogChoosesOrCancels)
{
    const std::string extract = "<SelfExtractor FormatVersionMajor=\"3\" FormatVersionMinor=\"1\"><Extract>"
                                "<TargetPath>/tmp/configured</TargetPath></Extract></SelfExtractor>";
    services.dialogs->folderChoice = "/tmp/chosen";
    ASSERT_EQ(Prepare(extract, L"stub"), 0u);
    EXPECT_EQ(services.dialogs->folderShown, "/tmp/configured");
    ASSERT_TRUE(TaskAt<ExtractFiles>(0));
    EXPECT_EQ(TaskAt<ExtractFiles>(0)->targetFolder, L"/tmp/chosen");
    EXPECT_FALSE(TaskAt<ExtractFiles>(0)->quiet);

    sfxtest::ResetStubState();
    services.dialogs->folderAnswer = stubshell::DialogResult::Cancel;
    EXPECT_EQ(Prepare(extract, L"stub --target /tmp/given"), 0xEE000005u);
    EXPECT_EQ(services.dialogs->folderShown, "/tmp/given");

    sfxtest::ResetStubState();
    services.dialogs->folderAnswer = stubshell::DialogResult::Unavailable;
    ASSERT_EQ(Prepare(extract, L"stub"), 0u);
    EXPECT_EQ(TaskAt<ExtractFiles>(0)->targetFolder, L"/tmp/configured");

    // A cleared field hands an empty folder on; the extraction refuses it.
    sfxtest::ResetStubState();
    services.dialogs->folderAnswer = stubshell::DialogResult::Ok;
    services.dialogs->folderAnswerEmpty = true;
    ASSERT_EQ(Prepare(extract, L"stub"), 0u);
    EXPECT_EQ(TaskAt<ExtractFiles>(0)->targetFolder, L"");
    services.modulePath = kelvane::KVUtf8ToWide(KV_TEST_PROGRAM);
    uint32_t exitCode = 0;
    EXPECT_EQ(TaskAt<ExtractFiles>(0)->Execute(exitCode), 267u);

    sfxtest::ResetStubState();
    services.dialogs->folderCalls = 0;
    ASSERT_EQ(Prepare(extract, L"stub --gui off --target /tmp/given"), 0u);
    EXPECT_EQ(services.dialogs->folderCalls, 0);
    EXPECT_TRUE(TaskAt<ExtractFiles>(0)->quiet);
    EXPECT_EQ(TaskAt<ExtractFiles>(0)->targetFolder, L"/tmp/given");
}

TEST_F(RunSequence, RunWithoutResourceExtractsTheDefaultWayOnTheWorker)
{
    sfxtest::TempFolder dir;
    // An installer without resources: the test program with a 7z archive behind it.
    const sfxtest::RunResult packed =
        sfxtest::RunProgram({"/usr/bin/7zz", "a", "-t7z", "-bd", "-bso0", "-bsp0", dir.Str() + "/a.7z", "."}, KV_TEST_SOURCE_DIR);
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    sfxtest::WriteFile(dir.Path() / "installer",
                       sfxtest::ReadFile(KV_TEST_PROGRAM) + sfxtest::ReadFile(dir.Path() / "a.7z"));
    services.modulePath = kelvane::KVUtf8ToWide((dir.Path() / "installer").string().c_str());
    services.dialogs->folderChoice = (dir.Path() / "out").string();

    uint32_t exitCode = 7;
    EXPECT_EQ(app.Run(exitCode), 0u);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(services.dialogs->folderCalls, 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out" / "TestProgram.cpp"));
    // Created hidden, shown for the extraction, hidden when the run ends.
    const std::vector<bool> progress = {false, true, false};
    EXPECT_EQ(services.dialogs->progress, progress);
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST_F(RunSequence, LanguageListShowsLocalNamesWithTheEnglishOnesAndPreselectsTheUsersLanguage)
{
    stubos::SimulateUserLocale(std::string("de_DE.UTF-8"));
    ASSERT_EQ(Prepare(Launch(Option("en", "x64", {"en-US"}, kInstall) + Option("de", "x64", {"de-DE"}, kInstall), true),
                      L"stub"),
              0u);
    const std::vector<std::string> expected = {"Deutsch (Deutschland) [German (Germany)]",
                                               "Englisch (Vereinigte Staaten) [English (United States)]"};
    EXPECT_EQ(services.dialogs->listEntries, expected);
    EXPECT_EQ(services.dialogs->listPreselected, 0);
    EXPECT_EQ(app.Language(), L"de-DE");
}
