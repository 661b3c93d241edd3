#include "FreshSettingsFolder.h"

#include <app/AppSettings.h>
#include <folders/SpecialFolders.h>

#include <gtest/gtest.h>

namespace
{

// A fresh Documents folder per test and a store that may be made again.
class AppSettingsStore : public ::testing::Test
{
protected:
    zt::test::FreshSettingsFolder fresh { "zt-settings" };
    const juce::File& folder = fresh.folder;
};

TEST_F (AppSettingsStore, FileLivesInProgramFolderBelowDocuments)
{
    auto* file = varsel::AppSettings::getInstance();
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (file->getFile(), folder.getChildFile ("VARSEL/ZENTROP/Zentrop.settings"));
}

TEST_F (AppSettingsStore, ShutdownWritesPendingChangesAndStoreIsNotMadeAgain)
{
    varsel::settings::setValue ({ "general" }, "showTooltips", false);
    varsel::settings::deleteApplicationProperties();

    EXPECT_TRUE (folder.getChildFile ("VARSEL/ZENTROP/Zentrop.settings").existsAsFile());
    EXPECT_EQ (varsel::AppSettings::getInstance(), nullptr);

    varsel::AppSettings::allowRestartForTesting();
    EXPECT_FALSE (varsel::settings::getBoolValue ({ "general" }, "showTooltips", true));
}

TEST_F (AppSettingsStore, ChangeReachesTheFileWhenTheDelayedSaveRunsOut)
{
    auto* store = varsel::AppSettings::getInstance();
    ASSERT_NE (store, nullptr);
    const auto file = folder.getChildFile ("VARSEL/ZENTROP/Zentrop.settings");
    varsel::settings::setValue ({ "general" }, "showTooltips", false);
    EXPECT_FALSE (file.existsAsFile());

    // The framework's delayed save: 3000 ms after the change.
    auto& delayedSave = (juce::Timer&) *store;
    ASSERT_TRUE (delayedSave.isTimerRunning());
    EXPECT_EQ (delayedSave.getTimerInterval(), 3000);
    delayedSave.timerCallback();

    juce::PropertiesFile::Options options;
    juce::PropertiesFile written (file, options);
    EXPECT_FALSE (written.getBoolValue ("general.showTooltips", true));
}

TEST_F (AppSettingsStore, KeysAreCaseSensitiveAndEmptyPrefixUsesBareName)
{
    varsel::settings::setValue ({ "general" }, "dataAnalytics", false);
    EXPECT_TRUE (varsel::settings::getBoolValue ({ "general" }, "DataAnalytics", true));
    EXPECT_EQ (varsel::settings::makeKey ({ "" }, "name"), "name");
    EXPECT_EQ (varsel::settings::makeKey ({ "ChannelNames" }, "Main.AuxIn.Name"), "ChannelNames.Main.AuxIn.Name");
    EXPECT_EQ (varsel::settings::getValue ({ "ChannelNames" }, "missing", "Aux in"), "Aux in");
}

} // namespace

namespace
{

TEST (AppSettingsStoreWithoutDocuments, KeepsSettingsForTheRunWithoutWritingAnywhere)
{
    zt::folders::setUserDocumentsOverride (std::filesystem::path());
    varsel::AppSettings::deleteInstance();
    varsel::AppSettings::allowRestartForTesting();

    varsel::settings::setValue ({ "general" }, "dataAnalytics", false);
    EXPECT_FALSE (varsel::settings::getBoolValue ({ "general" }, "dataAnalytics", true));
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("VARSEL").exists());

    varsel::AppSettings::deleteInstance();
    varsel::AppSettings::allowRestartForTesting();
    zt::folders::setUserDocumentsOverride (std::nullopt);
}

} // namespace

namespace
{

juce::File settingsFileIn (const juce::File& documents)
{
    return documents.getChildFile ("VARSEL/ZENTROP/Zentrop.settings");
}

TEST_F (AppSettingsStore, DamagedFileIsMovedAsideAndTheStoreStartsFromDefaults)
{
    const std::string cases[] = {
        "<PROPERTIES>/<??>0 A",
        "<PROPERTIES><VALUE name=\"ChannelNames.In1\" val=\"Gu\xC3\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"x\" val=\"\xC0\xAF\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"x\" val=\"\xED\xA0\x80\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"general.showTooltips\" val=\"0\"/>",
        std::string ("<PROPERTIES><VALUE name=\"general.showTooltips\" val=\"0\"/></PROPERTIES>") + std::string (1, '\0'),
        "<OTHER><VALUE name=\"general.showTooltips\" val=\"0\"/></OTHER>",
        "<PROPERTIES/><PROPERTIES/>",
        "\n",
        // The framework's reader expands a document type's entities itself and can loop on them.
        "<?xml version=\"1.0\"?>\n<!DOCTYPE PROPERTIES [<!ENTITY a \"b\">]>\n<PROPERTIES><VALUE name=\"x\" val=\"&a;\"/></PROPERTIES>",
        "<PROPERTIES><?xml version=\"1.0\"?><VALUE name=\"x\" val=\"1\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"x\" val=\"&#0;\"/></PROPERTIES>",
        "<PROPERTIES>" + juce::String::repeatedString ("<a>", 40).toStdString()
            + juce::String::repeatedString ("</a>", 40).toStdString() + "</PROPERTIES>",
        "<PROPERTIES/>trailing text",
        "<PROPERTIES><VALUE name=\"window\"><AT x=\"10>\n<!DO/<??>0\" i=\"2\"/></VALUE></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"x\" val=\"a\x10b\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"window\"><A>text<B><C/></B></A></VALUE></PROPERTIES>",
    };
    for (const auto& text : cases)
    {
        const auto file = settingsFileIn (folder);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        auto* store = varsel::AppSettings::getInstance();
        ASSERT_NE (store, nullptr) << text;
        EXPECT_TRUE (varsel::settings::getBoolValue ({ "general" }, "showTooltips", true)) << text;

        const auto aside = file.getSiblingFile ("Zentrop.settings.damaged");
        ASSERT_TRUE (aside.existsAsFile()) << text;
        juce::MemoryBlock kept;
        aside.loadFileAsData (kept);
        EXPECT_EQ (std::string ((const char*) kept.getData(), kept.getSize()), text);

        varsel::AppSettings::deleteInstance();
        varsel::AppSettings::allowRestartForTesting();
        aside.deleteFile();
        file.deleteFile();
    }
}

TEST_F (AppSettingsStore, SoundFileIsReadAndAnEarlierDamagedCopyIsNotOverwritten)
{
    varsel::settings::setValue ({ "ChannelNames" }, "Main.In1.Name", juce::String::fromUTF8 ("Grüße ñ 声"));
    varsel::AppSettings::deleteInstance();
    varsel::AppSettings::allowRestartForTesting();

    const auto file = settingsFileIn (folder);
    const auto first = file.getSiblingFile ("Zentrop.settings.damaged");
    ASSERT_TRUE (first.replaceWithText ("older"));

    EXPECT_EQ (varsel::settings::getValue ({ "ChannelNames" }, "Main.In1.Name", {}), juce::String::fromUTF8 ("Grüße ñ 声"));
    EXPECT_FALSE (file.getSiblingFile ("Zentrop.settings.damaged-2").exists());

    varsel::AppSettings::deleteInstance();
    varsel::AppSettings::allowRestartForTesting();
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES>"));
    EXPECT_EQ (varsel::settings::getValue ({ "ChannelNames" }, "Main.In1.Name", "In 1"), "In 1");
    EXPECT_EQ (first.loadFileAsString(), "older");
    EXPECT_EQ (file.getSiblingFile ("Zentrop.settings.damaged-2").loadFileAsString(), "<PROPERTIES>");
}

} // namespace
