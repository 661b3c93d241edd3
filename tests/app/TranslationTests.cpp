#include <app/Translations.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

using Mappings = std::map<juce::String, juce::String>;

Mappings mappingsOf (const juce::LocalisedStrings& strings)
{
    Mappings result;
    const auto& pairs = strings.getMappings();
    for (int i = 0; i < pairs.size(); ++i)
        result[pairs.getAllKeys()[i]] = pairs.getAllValues()[i];
    return result;
}

// The text of a file's bytes as the program reads a file: a byte order mark is dropped,
// anything that is not UTF-8 is taken as single bytes.
juce::String asReadFromFile (const std::string& bytes)
{
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    return in.readEntireStreamAsString();
}

// Which lines the framework's reader would read past. The framework itself is not built with
// the sanitizers here, so this is where a line the guard misjudges shows in every build.
TEST (AppTranslations, FindsTheLinesTheFrameworkWouldReadPast)
{
    const std::pair<const char*, bool> cases[] = {
        { "\"a\"", true },
        { "\"abc", true },
        { "\"Cancel\"", true },
        { "\"Cancel\" =", true },
        { "  \"Cancel\" =\t ", true },
        { "\"Cancel\" =\r", true },
        { "\"Cancel\\\"", true },                 // the closing quote is escaped
        { "\"Cancel\" = \\\"Abbrechen\\\"", true }, // so are the translation's quotes
        { "\"", false },                           // an empty source text ends the reading
        { "\"\"", false },
        { "\"\" = \"x\"", false },
        { "=", false },
        { "", false },
        { "language: German", false },
        { "countries: de at", false },
        { "// \"Cancel\"", false },
        { "\"Quit\" = \"Beenden\"", false },
        { "  \"Quit\"=\"Beenden\"  // note", false },
        { "\"Cancel\" = \"Abbr", false }, // the last search stops at the end of the line
        { "\"Cancel\" = \"", false },
        { "\"Cancel\" \"", false },
        { "\"a\"\"", false },
        { "\"Say \\\"hi\\\"\" = \"Sag \\\"hallo\\\"\"", false },
        { "\"No translation\" = \"\"", false },
    };
    for (const auto& [line, readsPast] : cases)
        EXPECT_EQ (varsel::translationLineReadsPastItsEnd (line), readsPast) << line;
}

const juce::String quit { "Quit" }, showMixer { "Show mixer panel" };

struct DamagedCase
{
    const char* name;
    std::string text;
    Mappings expected;
};

// Lines that open a quoted text but lack the quotes of a translation after it: the framework
// would read past their end. Run under the address sanitizer, any of them not left out stops
// the test; in any build the lines around them must still be translated.
TEST (AppTranslations, DamagedLinesAreLeftOutAndTheOtherLinesTranslated)
{
    const std::string before = "language: German\n\"Quit\" = \"Beenden\"\n";
    const std::string after = "\n\"Show mixer panel\" = \"Mischpult zeigen\"\n";
    const Mappings both { { quit, "Beenden" }, { showMixer, "Mischpult zeigen" } };

    const DamagedCase cases[] = {
        { "a source text only", before + "\"a\"" + after, both },
        { "an unclosed source text", before + "\"abc" + after, both },
        { "a word in quotes", before + "\"Cancel\"" + after, both },
        { "no translation after the equals sign", before + "\"Cancel\" =" + after, both },
        { "only escaped quotes after the source", before + "\"Cancel\" = \\\"Abbrechen\\\"" + after, both },
        { "a source text closed by an escaped quote", before + "\"Cancel\\\"" + after, both },
        { "spaces around a damaged line", before + "   \"Cancel\" =  \t" + after, both },
        { "a lone quote", before + "\"" + after, both },
        { "a line of only an equals sign", before + "=" + after, both },
        { "a file ending inside a source text", before + "\"Show mixer panel\" = \"Mischpult zeigen\"\n\"Canc", both },
        { "a file ending inside a translation", before + "\"Show mixer panel\" = \"Mischpult zeigen\"\n\"Cancel\" = \"Abbr",
          { { quit, "Beenden" }, { showMixer, "Mischpult zeigen" }, { "Cancel", "Abbr" } } },
        { "a byte order mark", "\xEF\xBB\xBF" + before + "\"Cancel\"" + after, both },
        { "a byte order mark before a damaged line", before + "\xEF\xBB\xBF\"Cancel\" =" + after, both },
        { "CRLF line ends", "language: German\r\n\"Quit\" = \"Beenden\"\r\n\"Cancel\" =\r\n\"a\"\r\n"
                            "\"Show mixer panel\" = \"Mischpult zeigen\"\r\n", both },
        { "CR line ends", "language: German\r\"Quit\" = \"Beenden\"\r\"Cancel\"\r"
                          "\"Show mixer panel\" = \"Mischpult zeigen\"\r\"abc", both },
        { "damaged lines one after another", before + "\"a\"\n\"abc\n\"Cancel\"\n\"Cancel\" =\n\"\n=" + after, both },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto strings = varsel::loadTranslations (asReadFromFile (c.text));
        ASSERT_NE (strings, nullptr);
        EXPECT_EQ (mappingsOf (*strings), c.expected);
        EXPECT_EQ (strings->getLanguageName(), "German");
        EXPECT_EQ (strings->translate (quit), "Beenden");
        EXPECT_EQ (strings->translate (showMixer), "Mischpult zeigen");
    }
}

// A text the framework reads safely reaches it unchanged, and a damaged line taken out leaves
// exactly what the framework makes of the text without that line.
TEST (AppTranslations, ReadsWhatTheFrameworkReadsOfTheSoundLines)
{
    const juce::String sound = juce::CharPointer_UTF8 (
        "language: German\n"
        "countries: de at ch\n"
        "// a comment line\n"
        "\"Quit\" = \"Beenden\"\n"
        "  \"Show mixer panel\"=\"Mischpult zeigen\"  // trailing note\n"
        "\"Say \\\"hello\\\"\" = \"Sag \\\"hallo\\\"\"\n"
        "\"Tab\\there\" = \"Tab\\tda\\nneu\"\n"
        "\"\" = \"empty source\"\n"
        "\"No translation\" = \"\"\n"
        "\"Three quotes\" = \"Drei\n"
        "\"quit\" = \"beenden (klein)\"\n"
        "\"Ümlaut\" = \"Äöü – ✓\"\n"
        "\"\n"
        "=\n"
        "\n");

    const auto compare = [] (const juce::LocalisedStrings& ours, const juce::LocalisedStrings& framework)
    {
        EXPECT_EQ (mappingsOf (ours), mappingsOf (framework));
        EXPECT_EQ (ours.getLanguageName(), framework.getLanguageName());
        EXPECT_EQ (ours.getCountryCodes(), framework.getCountryCodes());
    };

    const juce::LocalisedStrings framework (sound, false);
    ASSERT_EQ (framework.getLanguageName(), "German");
    ASSERT_EQ (framework.translate ("Quit"), "Beenden");
    ASSERT_EQ (framework.translate ("quit"), "beenden (klein)");
    compare (*varsel::loadTranslations (sound), framework);

    for (const char* damaged : { "\"Cancel\" =", "\"abc", "\"a\"" })
    {
        SCOPED_TRACE (damaged);
        const auto lines = juce::StringArray::fromLines (sound);
        for (int at : { 0, 4, lines.size() })
        {
            auto withDamage = lines;
            withDamage.insert (at, damaged);
            compare (*varsel::loadTranslations (withDamage.joinIntoString ("\n")), framework);
        }
    }
}

TEST (AppTranslations, AnEmptyTextGivesAnEmptyTable)
{
    for (const char* text : { "", "\n", "\"", "\"Cancel\"" })
    {
        const auto strings = varsel::loadTranslations (text);
        ASSERT_NE (strings, nullptr);
        EXPECT_EQ (strings->getMappings().size(), 0) << text;
        EXPECT_EQ (strings->translate ("Cancel"), "Cancel") << text;
    }
}

} // namespace
