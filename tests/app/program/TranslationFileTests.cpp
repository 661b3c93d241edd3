#include "app/FreshSettingsFolder.h"

#include "app/AppSettings.h"
#include "app/program/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// The user's language as the program reads it from the locale, for as long as this lives.
class ScopedLanguage
{
public:
    explicit ScopedLanguage (const char* locale)
    {
        if (const char* old = std::getenv ("LC_ALL"))
            previous = old;
        ::setenv ("LC_ALL", locale, 1);
    }

    ~ScopedLanguage()
    {
        if (previous)
            ::setenv ("LC_ALL", previous->c_str(), 1);
        else
            ::unsetenv ("LC_ALL");
    }

private:
    std::optional<std::string> previous;
};

// The main window reads the user's file from the Documents folder at start; a typo in it
// leaves out that line and keeps the others, never reading past the text.
TEST (MainWindowTranslations, ADamagedFileStillTranslatesItsSoundLines)
{
    zt::test::FreshSettingsFolder documents ("zt-translations-");
    ScopedLanguage german ("de_DE.UTF-8");
    const auto folder = varsel::AppSettings::getSettingsFolder().getChildFile ("translations");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const char bytes[] = "\xEF\xBB\xBFlanguage: German\r\n"
                         "\"Quit\" = \"Beenden\"\r\n"
                         "\"Cancel\" =\r\n"
                         "\"Show mixer panel\" = \"Mischpult zeigen\"\r\n"
                         "\"abc";
    ASSERT_TRUE (folder.getChildFile ("de.txt").replaceWithData (bytes, sizeof (bytes) - 1));

    varsel::MainWindow::loadTranslations();
    const auto* table = juce::LocalisedStrings::getCurrentMappings();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->getLanguageName(), "German");
    EXPECT_EQ (juce::translate ("Quit"), "Beenden");
    EXPECT_EQ (juce::translate ("Show mixer panel"), "Mischpult zeigen");
    EXPECT_EQ (juce::translate ("Cancel"), "Cancel");
    EXPECT_EQ (table->getMappings().size(), 2);
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

} // namespace
