#include "TestSupport.h"

#include <kelvane/KVStdPath.h>
#include <kelvane/KVText.h>
#include <kelvane/KVXmlDocument.h>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace kelvane;

TEST(KVText, ComparesIgnoringOnlyAsciiLetterCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"ON", "on", true},
        {"on", "on ", false},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false},
        {"Install", "INSTALL", true},
        {"", "", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KVStrEqualNoCaseA(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(KVStrEqualNoCaseW(KVUtf8ToWide(c.a).c_str(), KVUtf8ToWide(c.b).c_str()), c.equal) << c.a;
    }
    EXPECT_FALSE(KVStrEqualW(L"Install", L"install"));
    EXPECT_TRUE(KVStrEqualW(L"install", L"install"));
}

TEST(KVText, ConvertsUtf8AndFallsBackToSignExtendedBytes)
{
    EXPECT_EQ(KVUtf8ToWide("\xC3\xA9t\xC3\xA9"), L"\u00E9t\u00E9");
    EXPECT_EQ(KVUtf8ToWide("\xE9"), std::wstring(1, static_cast<wchar_t>(0xFFE9)));
    EXPECT_EQ(KVUtf8ToWide(nullptr), L"");
    EXPECT_EQ(KVWideToUtf8(L"\u00E9t\u00E9"), "\xC3\xA9t\xC3\xA9");
    const wchar_t surrogate[] = {static_cast<wchar_t>(0xD841), L'A', 0};
    EXPECT_EQ(KVWideToUtf8(surrogate), "\x41" "A");
}

TEST(KVText, TrimsBlanksTabsAndLineEnds)
{
    EXPECT_EQ(KVTrimWide(L"   "), L"");
    EXPECT_EQ(KVTrimWide(L"abc"), L"abc");
    EXPECT_EQ(KVTrimWide(L"\t a b \r\n"), L"a b");
}

TEST(KVText, ExpandsKnownReferencesAndKeepsUnknownOnes)
{
    kvtest::ScopedEnv env("KV_TEST_FOLDER", "/srv/kv");
    std::wstring out;
    ASSERT_EQ(KVExpandEnvironmentStrings(L"%KV_TEST_FOLDER%/a %kv_test_folder% %KV_NOT_SET% 100%", out), KV_OK);
    EXPECT_EQ(out, L"/srv/kv/a /srv/kv %KV_NOT_SET% 100%");
}

TEST(KVText, TempFallsBackToTheSystemTemporaryFolder)
{
    const char* tmpdir = std::getenv("TMPDIR");
    std::wstring out;
    ASSERT_EQ(KVExpandEnvironmentStrings(L"%TEMP%", out), KV_OK);
    if (std::getenv("TEMP") == nullptr)
        EXPECT_EQ(out, tmpdir != nullptr && tmpdir[0] == '/' ? KVUtf8ToWide(tmpdir) : std::wstring(L"/tmp"));
    EXPECT_NE(out, L"%TEMP%");
}

TEST(KVText, WritesGuidsInRegistryForm)
{
    const stubos::GUID guid{0x0C1D2E3F, 0xAB12, 0x4CDE, {0x80, 0x01, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f}};
    EXPECT_EQ(KVGuidToString(guid), L"{0C1D2E3F-AB12-4CDE-8001-0A0B0C0D0E0F}");
}

namespace
{
const tinyxml2::XMLElement* Parse(KVXmlDocument& doc, const char* text)
{
    EXPECT_EQ(doc.LoadText(text), KV_OK) << text;
    return doc.Root();
}
} // namespace

TEST(KVXmlDocument, ReadsUnsignedAttributesLikeAScan)
{
    struct Case
    {
        const char* xml;
        KVStatus status;
        unsigned value;
    };
    const Case cases[] = {
        {"<r a=\"3\"/>", KV_OK, 3},
        {"<r a=\"3x\"/>", KV_OK, 3},
        {"<r a=\" 7\"/>", KV_OK, 7},
        {"<r a=\"x3\"/>", KV_E_INVALID_VALUE, 0},
        {"<r a=\"\"/>", KV_E_INVALID_VALUE, 0},
        {"<r b=\"3\"/>", KV_E_ABSENT, 0},
    };
    for (const Case& c : cases)
    {
        KVXmlDocument doc;
        unsigned value = 99;
        EXPECT_EQ(KVXmlDocument::GetUIntAttribute(Parse(doc, c.xml), "a", value), c.status) << c.xml;
        EXPECT_EQ(value, c.value) << c.xml;
    }
    unsigned value = 0;
    EXPECT_EQ(KVXmlDocument::GetUIntAttribute(nullptr, "a", value), KV_E_NO_ELEMENT);
}

TEST(KVXmlDocument, ReadsElementTextOnlyFromOneTextOrCdataChild)
{
    struct Case
    {
        const char* xml;
        KVStatus status;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"<r><![CDATA[a <b> & c]]></r>", KV_OK, L"a <b> & c"},
        {"<r>  spaced &amp; kept </r>", KV_OK, L"  spaced & kept "},
        {"<r/>", KV_E_NO_TEXT, L"default"},
        {"<r>text<!-- note --></r>", KV_E_INVALID_VALUE, L"default"},
        {"<r><x/></r>", KV_E_INVALID_VALUE, L"default"},
        {"<r>\xC3\xA9</r>", KV_OK, L"\u00E9"},
    };
    for (const Case& c : cases)
    {
        KVXmlDocument doc;
        std::wstring text;
        EXPECT_EQ(KVXmlDocument::GetElementText(Parse(doc, c.xml), text, L"default"), c.status) << c.xml;
        EXPECT_EQ(text, c.text) << c.xml;
    }
}

TEST(KVXmlDocument, RefusesEmptyAndMalformedText)
{
    KVXmlDocument doc;
    EXPECT_EQ(doc.LoadText(nullptr), KV_E_XML_PARSE);
    EXPECT_EQ(doc.LoadText(""), KV_E_XML_PARSE);
    EXPECT_EQ(doc.LoadText(" \n\t "), KV_E_XML_PARSE);
    EXPECT_EQ(doc.LoadText("<a><b></a>"), KV_E_XML_PARSE);
}

TEST(KVXmlDocument, CollectsChildrenOfTheExactNameInDocumentOrder)
{
    KVXmlDocument doc;
    const auto* root = Parse(doc, "<r><O i=\"1\"/><o i=\"x\"/><O i=\"2\"/><p><O i=\"deep\"/></p></r>");
    std::vector<const tinyxml2::XMLElement*> children;
    ASSERT_EQ(KVXmlDocument::GetChildElements(root, "O", children), KV_OK);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_STREQ(children[0]->Attribute("i"), "1");
    EXPECT_STREQ(children[1]->Attribute("i"), "2");
}

TEST(KVXmlDocument, SavesWithOneDeclarationAndLoadsItBack)
{
    kvtest::TempFolder folder;
    const std::wstring path = KVUtf8ToWide((folder.path / "doc.xml").c_str());
    KVXmlDocument doc;
    Parse(doc, "<r><v>1</v></r>");
    ASSERT_EQ(doc.Save(path), KV_OK);
    ASSERT_EQ(doc.Save(path), KV_OK);

    std::ifstream file(folder.path / "doc.xml");
    std::stringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    EXPECT_EQ(text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), 0u);
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "doc.xml.partial"));

    KVXmlDocument loaded;
    ASSERT_EQ(loaded.LoadFile(path), KV_OK);
    std::wstring value;
    EXPECT_EQ(KVXmlDocument::GetElementText(loaded.Root()->FirstChildElement("v"), value), KV_OK);
    EXPECT_EQ(value, L"1");
}

TEST(KVXmlDocument, ReportsFilesThatCannotBeOpenedParsedOrWritten)
{
    kvtest::TempFolder folder;
    KVXmlDocument doc;
    EXPECT_EQ(doc.LoadFile(KVUtf8ToWide((folder.path / "missing.xml").c_str())), KV_E_FILE_OPEN);
    std::ofstream(folder.path / "broken.xml") << "<a>";
    EXPECT_EQ(doc.LoadFile(KVUtf8ToWide((folder.path / "broken.xml").c_str())), KV_E_XML_FILE_PARSE);
    EXPECT_EQ(doc.Save(KVUtf8ToWide((folder.path / "no-such-folder" / "x.xml").c_str())), KV_E_FILE_OPEN);
}

TEST(KVStdPath, JoinsComponentsWithOneSeparator)
{
    struct Case
    {
        const wchar_t* base;
        const wchar_t* component;
        const wchar_t* joined;
    };
    const Case cases[] = {
        {L"", L"x/y", L"x/y"},
        {L"/a", L"x\\y", L"/a/x/y"},
        {L"/a/", L"x", L"/a/x"},
        {L"C:\\a", L"x/y", L"C:/a/x/y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVStdPath(c.base).Append(c.component).Text(), c.joined) << c.base << L" + " << c.component;
}

TEST(KVStdPath, MakesRelativePathsAbsoluteAndCanonical)
{
    kvtest::TempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const std::wstring cwd = std::filesystem::current_path().wstring();

    KVStdPath relative(L"sub\\dir");
    EXPECT_FALSE(relative.IsAbsolute());
    ASSERT_EQ(relative.MakeAbsolute(), KV_OK);
    EXPECT_TRUE(relative.IsAbsolute());
    EXPECT_EQ(relative.Text(), cwd + L"/sub/dir");

    KVStdPath dotted(L"./a/../b");
    ASSERT_EQ(dotted.MakeCanonical(), KV_OK);
    EXPECT_EQ(dotted.Text(), cwd + L"/b");

    std::filesystem::current_path(previous);
}

TEST(KVStdPath, NonAsciiPathsAndWorkingFoldersAreKeptExactly)
{
    kvtest::TempFolder folder;
    const std::string utf8Name = "M\xC3\xBC" "ller-\xE6\x97\xA5";
    const std::wstring wideName = L"M\u00FCller-\u65E5";
    const std::filesystem::path named = folder.path / std::filesystem::path(utf8Name);
    std::filesystem::create_directory(named);
    const std::wstring base = KVUtf8ToWide(folder.path.string().c_str());

    KVStdPath absolute(base + L"/" + wideName + L"/x");
    EXPECT_TRUE(absolute.IsAbsolute());
    ASSERT_EQ(absolute.MakeAbsolute(), KV_OK);
    EXPECT_EQ(absolute.Text(), base + L"/" + wideName + L"/x");
    ASSERT_EQ(absolute.MakeCanonical(), KV_OK);
    EXPECT_EQ(absolute.Text(), base + L"/" + wideName + L"/x");

    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(named);
    KVStdPath here(L".");
    EXPECT_FALSE(here.IsAbsolute());
    const KVStatus made = here.MakeCanonical();
    std::filesystem::current_path(previous);
    ASSERT_EQ(made, KV_OK);
    EXPECT_EQ(here.Text(), base + L"/" + wideName);
}
