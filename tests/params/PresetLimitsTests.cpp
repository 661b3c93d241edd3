#include "TestDevice.h"

#include "params/JsonLimits.h"
#include "params/PresetFormat.h"
#include "params/PresetManager.h"

#include <folders/SpecialFolders.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace varsel;
using varsel::json::LimitError;

namespace
{

TEST (JsonLimits, RefusesWhatTheParserCannotTakeAndPassesRealDocuments)
{
    const json::Limits limits { 200, 4 };
    struct Case
    {
        std::string text;
        LimitError expected;
    };
    const Case cases[] = {
        { R"({"a": [1, 2, {"b": -3.5e-7}], "c": "x"})", LimitError::none },
        { "[[[[1]]]]", LimitError::none },
        { "[[[[[1]]]]]", LimitError::tooDeep },
        { "{\"a\":{\"b\":{\"c\":{\"d\":{}}}}}", LimitError::tooDeep },
        // Brackets inside strings, in either quote, and after escaped quotes nest nothing.
        { R"(["[[[[[", '{{{{{', "\"[[[[[\\"])", LimitError::none },
        { "[9223372036854775807, -9223372036854775807]", LimitError::none },
        { "[9223372036854775808]", LimitError::numberOutOfRange },
        { "[-99999999999999999999]", LimitError::numberOutOfRange },
        { "[123456789012345678901.5]", LimitError::numberOutOfRange },
        { "[1.5e300, 2E-300]", LimitError::none },
        { "[1.5e301]", LimitError::numberOutOfRange },
        { "[1e+99999]", LimitError::numberOutOfRange },
        { "[\"99999999999999999999999\"]", LimitError::none },
        // The parser reads any character after a minus sign as a digit.
        { "[-\"99999999999999999999999\"]", LimitError::numberOutOfRange },
        { "[- 5]", LimitError::none },
        { std::string (201, ' '), LimitError::tooLarge },
        // Bytes the framework would decode to digits, quotes or brackets of their own.
        { "[\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9]", LimitError::notUtf8 },
        { "\xc1\x9b\xc1\x9b\xc1\x9b\xc1\x9b\xc1\x9b" "1]]]]]", LimitError::notUtf8 },
        { "[\xa2[[[[[\xa2]", LimitError::notUtf8 },
        { "[\"\xed\xa0\x80\"]", LimitError::notUtf8 },
        { "[\"\xf4\x90\x80\x80\"]", LimitError::notUtf8 },
        { "[\"\xe2\x82\"]", LimitError::notUtf8 },
        { "[\"Gr\xc3\xbc\xc3\x9f\xe2\x82\xac\xf0\x9f\x8e\xb5\", 1]", LimitError::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ (json::checkLimits (c.text.data(), c.text.size(), limits), c.expected) << c.text;
}

TEST (JsonLimits, PresetParseRefusesDeepNestingAndHugeIntegers)
{
    const juce::String deep = juce::String::repeatedString ("[", 50000);
    EXPECT_EQ (preset::parseJson ("{\"payload\": " + deep + "}"), nullptr);
    EXPECT_EQ (preset::parseJson (R"({"payload": {"Gain": 99999999999999999999}})"), nullptr);
    EXPECT_EQ (preset::parseJson (R"({"payload": {"Gain": 12.25}})")->getProperty ("payload")["Gain"], juce::var (12.25));

    juce::var result;
    EXPECT_TRUE (json::parseWithinLimits ("[1]", result, json::presetLimits).wasOk());
    EXPECT_TRUE (json::parseWithinLimits (deep, result, json::presetLimits).failed());
    EXPECT_TRUE (result.isVoid());

    // Stray continuation bytes read as digits: an integer beyond 2^63 the digit check never saw.
    const char strayDigits[] = "[\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9]";
    EXPECT_TRUE (json::parseWithinLimits (juce::String::fromUTF8 (strayDigits, (int) sizeof (strayDigits) - 1), result, json::presetLimits).failed());
    EXPECT_TRUE (result.isVoid());
    // A leading stray byte would end the framework's own count of the string's bytes.
    EXPECT_EQ (json::checkLimits (juce::String::fromUTF8 ("\x80[99999999999999999999]", 24), json::presetLimits), LimitError::notUtf8);
}

// A fresh Documents folder for one test.
struct PresetLimitsFixture : ::testing::Test
{
    void SetUp() override
    {
        std::string pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("zt-preset-limits-XXXXXX").getFullPathName().toStdString();
        ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
        documents = juce::File (pattern);
        zt::folders::setUserDocumentsOverride (pattern);
        holder.setRoot (zt_test::buildTestTree (device));
    }

    void TearDown() override
    {
        zt::folders::setUserDocumentsOverride (std::nullopt);
        documents.deleteRecursively();
    }

    juce::File documents;
    zt_test::FakeDevice device;
    component::DeviceTree holder;
};

TEST_F (PresetLimitsFixture, LoadingAnOversizedOrHostilePresetFailsAndChangesNothing)
{
    preset::PresetManager manager ({ "main", {}, {} });
    const auto folder = manager.getFolder (true);
    const juce::String payloadStart = R"({"presetVersion": 2, "scope": "main", "payload": )";
    struct Case
    {
        const char* name;
        juce::String text;
    };
    const Case cases[] = {
        { "Deep", payloadStart + juce::String::repeatedString ("[", 50000) },
        { "Huge", payloadStart + "{\"x\": \"" + juce::String::repeatedString ("a", 2 * 1024 * 1024) + "\"}}" },
        { "Overflow", payloadStart + "{\"x\": 18446744073709551616}}" },
    };
    const auto before = device.desired;
    for (const auto& c : cases)
    {
        ASSERT_TRUE (folder.getChildFile (juce::String (c.name) + manager.fileSuffix()).replaceWithText (c.text));
        EXPECT_FALSE (manager.load (c.name, holder)) << c.name;
        EXPECT_EQ (manager.getLastError(), preset::PresetError::notJson) << c.name;
    }
    EXPECT_EQ (before, device.desired);
}

} // namespace
