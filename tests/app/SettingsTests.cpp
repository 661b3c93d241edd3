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
