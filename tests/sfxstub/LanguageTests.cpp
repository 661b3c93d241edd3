#include "TestSupport.h"

#include <kelvane/KVUiLanguage.h>
#include <kvconfig/Cfg.h>
#include <kvconfig/LanguageMgr.h>
#include <stubos/Locale.h>
#include <stubos/Machine.h>

#include <gtest/gtest.h>

using namespace kelvane;

namespace
{
// A manager over a fixed list of tags, in the order given.
class TagListMgr : public KVWinUiLanguageMgr
{
public:
    explicit TagListMgr(std::vector<std::wstring> tags) : tags(std::move(tags)) {}

    KVStatus LoadLanguages() override
    {
        for (const auto& tag : tags)
        {
            KVUiLanguage language;
            if (language.Parse(tag) == KV_OK)
                languages.push_back(language);
        }
        return KV_OK;
    }

private:
    std::vector<std::wstring> tags;
};

class LanguageTest : public testing::Test
{
protected:
    ~LanguageTest() override { stubos::SimulateUserLocale(std::nullopt); }
};
} // namespace

TEST_F(LanguageTest, SelectsTheUsersLanguageByTheMatchingPasses)
{
    struct Case
    {
        std::vector<std::wstring> tags;
        const char* userLocale;
        const wchar_t* selected;
    };
    const Case cases[] = {
        // Region fallback: no de-AT, any German will do.
        {{L"en-US", L"de-DE"}, "de_AT.UTF-8", L"de-DE"},
        {{L"de-CH", L"de-DE"}, "de_DE.UTF-8", L"de-DE"},
        // Script and region, then script alone.
        {{L"sr-Cyrl-RS", L"sr-Latn-RS"}, "sr_RS@latin", L"sr-Latn-RS"},
        {{L"sr-Cyrl-RS", L"sr-Latn-RS"}, "sr_ME@latin", L"sr-Latn-RS"},
        // English fallbacks: plain English first, then any English.
        {{L"en-US", L"fr-FR"}, "ja_JP.UTF-8", L"en-US"},
        {{L"en-US", L"en", L"fr-FR"}, "ja_JP.UTF-8", L"en"},
        {{L"en", L"en-GB"}, "en_US.UTF-8", L"en"},
        // The C locale counts as English.
        {{L"de-DE", L"en-GB"}, "C", L"en-GB"},
        // A locale without names counts as English.
        {{L"de-DE", L"en-US"}, "qq_QQ.UTF-8", L"en-US"},
        // Nothing fits: nothing selected, still no failure.
        {{L"pt-BR", L"de-DE"}, "ja_JP.UTF-8", L""},
    };
    for (const Case& c : cases)
    {
        stubos::SimulateUserLocale(std::string(c.userLocale));
        TagListMgr mgr(c.tags);
        ASSERT_EQ(mgr.LoadLanguages(), KV_OK);
        EXPECT_EQ(mgr.SelectUserDefault(), KV_OK) << c.userLocale;
        EXPECT_EQ(mgr.Selected().tag, c.selected) << c.userLocale;
    }
}

TEST_F(LanguageTest, ParsesTagPartsByTheirLength)
{
    struct Case
    {
        const wchar_t* tag;
        KVStatus status;
        const wchar_t* language;
        const wchar_t* script;
        const wchar_t* region;
    };
    const Case cases[] = {
        {L"sr_Latn_RS", KV_OK, L"sr", L"Latn", L"RS"},
        {L"de-DE", KV_OK, L"de", L"", L"DE"},
        {L"zh-Hans", KV_OK, L"zh", L"Hans", L""},
        {L"haw", KV_OK, L"haw", L"", L""},
        {L"en-US-POSIX", KV_OK, L"en", L"", L"US"},
        {L"x-test", KV_E_INVALID_VALUE, L"", L"", L""},
        {L"", KV_E_INVALID_VALUE, L"", L"", L""},
        {L"de-DE-AT", KV_E_INVALID_VALUE, L"de", L"", L"DE"},
        {L"qq-QQ", KV_E_INVALID_ARGUMENT, L"qq", L"", L"QQ"},
    };
    for (const Case& c : cases)
    {
        KVUiLanguage language;
        EXPECT_EQ(language.Parse(c.tag), c.status) << c.tag;
        EXPECT_EQ(language.tag, c.tag);
        EXPECT_EQ(language.language, c.language) << c.tag;
        EXPECT_EQ(language.script, c.script) << c.tag;
        EXPECT_EQ(language.region, c.region) << c.tag;
    }
}

TEST_F(LanguageTest, DisplayNamesComeInEnglishAndInTheUsersLanguage)
{
    stubos::SimulateUserLocale(std::string("de_DE.UTF-8"));
    KVUiLanguage language;
    ASSERT_EQ(language.Parse(L"sr_Latn_RS"), KV_OK);
    EXPECT_EQ(language.LocaleName(), L"sr-Latn-RS");
    ASSERT_EQ(language.Parse(L"fr-FR"), KV_OK);
    EXPECT_EQ(language.englishDisplayName, L"French (France)");
    EXPECT_EQ(language.localizedDisplayName, L"Französisch (Frankreich)");
}

TEST_F(LanguageTest, SelectByTagNeedsTheExactTag)
{
    TagListMgr mgr({L"en-US", L"de-DE"});
    mgr.LoadLanguages();
    EXPECT_EQ(mgr.SelectByTag(L"en-us"), KV_E_FAILURE);
    EXPECT_EQ(mgr.SelectByTag(L"de-DE"), KV_OK);
    EXPECT_EQ(mgr.Selected().tag, L"de-DE");
}

TEST_F(LanguageTest, LanguageListOfTheConfigurationSkipsTagsOfBadForm)
{
    stubos::SimulateMachine(stubos::SimulatedMachine{stubos::IMAGE_FILE_MACHINE_UNKNOWN, stubos::IMAGE_FILE_MACHINE_AMD64});
    Cfg cfg;
    ASSERT_EQ(cfg.LoadXml("<SelfExtractor FormatVersionMajor=\"3\" FormatVersionMinor=\"1\"><Launch><Options>"
                          "<Option Id=\"a\"><ProcessorArchitectureSet><ProcessorArchitecture>x64</ProcessorArchitecture>"
                          "</ProcessorArchitectureSet><LanguageTagSet><LanguageTag>x-test</LanguageTag>"
                          "<LanguageTag>en-US</LanguageTag><LanguageTag>de-DE</LanguageTag></LanguageTagSet>"
                          "<Commands><Command Id=\"i\"><CreateProcess><Executable>a</Executable></CreateProcess>"
                          "</Command></Commands></Option></Options></Launch></SelfExtractor>"),
              KV_OK);
    stubos::SimulateMachine(std::nullopt);

    LanguageMgr mgr(cfg);
    ASSERT_EQ(mgr.LoadLanguages(), KV_OK);
    ASSERT_EQ(mgr.Languages().size(), 2u);
    EXPECT_EQ(mgr.Languages()[0].tag, L"de-DE");
    EXPECT_EQ(mgr.Languages()[1].tag, L"en-US");

    Cfg extractOnly;
    LanguageMgr none(extractOnly);
    EXPECT_EQ(none.LoadLanguages(), KV_E_FAILURE);
}

TEST_F(LanguageTest, LocaleWhoseIdFillsTheWholeBufferIsRefused)
{
    // "en-x" and seventeen private-use subtags: an ICU id of exactly 157 characters.
    std::wstring tag = L"en-x";
    for (int i = 0; i < 17; ++i)
        tag += L"-aaaaaaaa";
    wchar_t name[512] = {};
    EXPECT_EQ(stubos::GetLocaleInfoEx(tag.c_str(), stubos::LOCALE_SENGLISHDISPLAYNAME, name, 512), 0);
    // One subtag fewer fits and is a known language.
    tag.resize(tag.size() - 9);
    EXPECT_GT(stubos::GetLocaleInfoEx(tag.c_str(), stubos::LOCALE_SENGLISHDISPLAYNAME, name, 512), 0);
}
