#include "update/Update.h"
#include "update/UpdateRules.h"
#include "update/UpdateServices.h"

#include <gtest/gtest.h>

using namespace varsel::update;

TEST (VersionComparison, FollowsTheNumbersOfThreeFieldsAndNeverThrowsOnMalformedTexts)
{
    struct Case
    {
        const char* current;
        const char* candidate;
        bool newer;
    };
    const Case cases[] = {
        { "5.1.1", "5.1.1", false },
        { "5.1.1", "5.1.2", true },
        { "5.1.1", "5.2.0", true },
        { "5.1.1", "6.0.0", true },
        { "5.1.1", "5.0.9", false },
        { "5.9.9", "5.10.0", true },
        { "5.10.0", "5.9.9", false },
        { "0.0.0", "0.0.1", true },
        { "0.0.0", "0.0.0", false },
        { "5.1.1", "5.2", false },
        { "5.1.1", "5.2.0.1", false },
        { "5.1.1", "", false },
        { "5.1.1", "6", false },
        { "5.1.1", "1.2.", false },
        { "5.1.1", "5.x.1", false },
        { "5.1.1", "99999999999.0.0", false },
        { "5.1.1", "-6.0.0", false },
        { "5.1.1", "6..0", false },
        { "5.1.1", "5.1.x", false },
        { "5.1.1", "5.1.4294967298", false },
        // A field is read up to its first character that is not a digit.
        { "5.1.1", " 6.0.0", true },
        { "5.1.1", "+6.0.0", true },
        { "5.1.1", "5.1.2rc1", true },
        { "5.1.1", "5.1.1-beta", false },
        { "5.1.1", "5.1.-2", false },
        { "x.y.z", "6.0.0", false },
        { "", "6.0.0", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isNewerVersion (c.current, c.candidate), c.newer) << c.current << " -> " << c.candidate;
}

class UserAgent : public ::testing::Test
{
protected:
    void SetUp() override { saved = services(); }
    void TearDown() override { services() = saved; }
    UpdateServices saved;
};

TEST_F (UserAgent, NamesProgramSystemProcessorLanguageAndFirmware)
{
    services().operatingSystemType = [] { return juce::SystemStats::Windows11; };
    services().processorVendor = [] { return juce::String ("GenuineIntel"); };
    services().userLanguage = [] { return juce::String ("de"); };
    UpdateInfo info ("5.1.1", "2.3.1");
    buildUserAgentHeader (info);
    EXPECT_EQ (info.userAgentHeader,
               "User-Agent: " + juce::String (programIdentifier) + "/5.1.1 (Windows 11; GenuineIntel; de) FW/2.3.1");

    services().operatingSystemType = [] { return juce::SystemStats::Linux; };
    services().processorVendor = [] { return juce::String ("Authentic\nAMD"); };
    services().userLanguage = [] { return juce::String(); };
    info.firmwareVersion = "0.0.0";
    buildUserAgentHeader (info);
    EXPECT_EQ (info.userAgentHeader,
               "User-Agent: " + juce::String (programIdentifier) + "/5.1.1 (Unknown OS; Authentic AMD; en) FW/0.0.0");
}

TEST (OperatingSystemName, NamesTheEightWindowsVersionsAndNothingElse)
{
    using OS = juce::SystemStats;
    EXPECT_EQ (operatingSystemName (OS::Win2000), "Windows 2000");
    EXPECT_EQ (operatingSystemName (OS::Windows8_0), "Windows 8.0");
    EXPECT_EQ (operatingSystemName (OS::Windows8_1), "Windows 8.1");
    EXPECT_EQ (operatingSystemName (OS::Windows10), "Windows 10");
    EXPECT_EQ (operatingSystemName (OS::MacOSX_10_15), "Unknown OS");
    EXPECT_EQ (operatingSystemName (OS::Linux), "Unknown OS");
    EXPECT_EQ (operatingSystemName (OS::Windows), "Unknown OS");
}

TEST (QueryAnswer, CountsOnlyWithSuccessAndAllThreeFieldsAsTextOrInteger)
{
    struct Case
    {
        int status;
        const char* body;
        bool accepted;
        const char* id;
        const char* md5;
        const char* version;
    };
    const Case cases[] = {
        { 200, R"({"ID": "a1", "MD5": "00ff", "version": "5.2.0"})", true, "a1", "00ff", "5.2.0" },
        { 200, R"({"version": "5.2.0", "extra": [1, 2], "ID": 17, "MD5": "ab"})", true, "17", "ab", "5.2.0" },
        { 200, R"({"ID": "a1", "MD5": "ab", "version": 6})", true, "a1", "ab", "6" },
        // The words inside values or other names do not make fields.
        { 200, R"({"note": "ID MD5 version", "IDs": "x", "MD5sum": "y", "versions": "z"})", false, "", "", "" },
        { 200, R"({"id": "a1", "md5": "ab", "Version": "5.2.0"})", false, "", "", "" },
        { 200, R"({"MD5": "ab", "version": "5.2.0"})", false, "", "", "" },
        { 200, R"({"ID": "a1", "version": "5.2.0"})", false, "", "", "" },
        { 200, R"({"ID": "a1", "MD5": "ab"})", false, "", "", "" },
        // Booleans, decimals and 64-bit numbers are no field values.
        { 200, R"({"ID": true, "MD5": "ab", "version": "5.2.0"})", false, "", "", "" },
        { 200, R"({"ID": "a1", "MD5": "ab", "version": 5.2})", false, "", "", "" },
        { 200, R"({"ID": 99999999999, "MD5": "ab", "version": "5.2.0"})", false, "", "", "" },
        { 200, R"({"ID": "a1", "MD5": null, "version": "5.2.0"})", false, "", "", "" },
        // A name given twice keeps its later value.
        { 200, R"({"ID": "first", "MD5": "ab", "version": "5.2.0", "ID": "second"})", true, "second", "ab", "5.2.0" },
        // Not JSON, or not an object.
        { 200, "<html>ID MD5 version</html>", false, "", "", "" },
        { 200, R"(["ID", "MD5", "version"])", false, "", "", "" },
        { 200, "", false, "", "", "" },
        // An error status is an error, whatever the body.
        { 404, R"({"ID": "a1", "MD5": "ab", "version": "5.2.0"})", false, "", "", "" },
        { 500, R"({"ID": "a1", "MD5": "ab", "version": "5.2.0"})", false, "", "", "" },
        { 302, R"({"ID": "a1", "MD5": "ab", "version": "5.2.0"})", false, "", "", "" },
    };
    for (const auto& c : cases)
    {
        UpdateQueryResult answer { "old", "old", "old" };
        EXPECT_EQ (acceptAnswer (c.status, c.body, answer), c.accepted) << c.status << " " << c.body;
        EXPECT_EQ (answer.id, c.id) << c.body;
        EXPECT_EQ (answer.md5, c.md5) << c.body;
        EXPECT_EQ (answer.version, c.version) << c.body;
    }
}

TEST (UpdateSite, FileAddressMustBeginWithTheRootNotMerelyContainIt)
{
    const juce::String root = "https://update.varsel.example:8443/zt/";
    struct Case
    {
        const char* address;
        bool onSite;
    };
    const Case cases[] = {
        { "https://update.varsel.example:8443/zt/files/fw.dfu", true },
        { "HTTPS://Update.Varsel.Example:8443/zt/files/fw.dfu", true },
        { "https://update.varsel.example:8443/zt/", true },
        { "http://update.varsel.example:8443/zt/files/fw.dfu", false },
        { "https://update.varsel.example/zt/files/fw.dfu", false },
        { "https://update.varsel.example:443/zt/files/fw.dfu", false },
        { "https://update.varsel.example.evil:8443/zt/files/fw.dfu", false },
        { "https://evil.example/?next=https://update.varsel.example:8443/zt/files/fw.dfu", false },
        { "https://update.varsel.example:8443@evil.example/zt/files/fw.dfu", false },
        { "https://user@update.varsel.example:8443/zt/files/fw.dfu", false },
        { "https://update.varsel.example:8443/ztx/files/fw.dfu", false },
        { "https://update.varsel.example:8443/other/zt/files/fw.dfu", false },
        { "https://update.varsel.example:8443/zt/../admin/fw.dfu", false },
        { "https://update.varsel.example:8443/zt/%2e%2e/admin/fw.dfu", false },
        { "https://update.varsel.example:8443/zt/files/fw.dfu\r\nX-Evil: 1", false },
        { "https://update.varsel.example:8443/zt/files\\..\\fw.dfu", false },
        { "update.varsel.example:8443/zt/files/fw.dfu", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isOnUpdateSite (c.address, root), c.onSite) << c.address;

    // Default ports count as given.
    EXPECT_TRUE (isOnUpdateSite ("https://update.varsel.example:443/a", "https://update.varsel.example/"));
    EXPECT_TRUE (isOnUpdateSite ("http://127.0.0.1/a", "http://127.0.0.1:80/"));
}

TEST (DownloadAnswer, TakesTheFirstQuotedAddressHoldingTheRootOnlyWhenItIsOnTheSite)
{
    const juce::String root = "http://127.0.0.1:4000/";
    EXPECT_EQ (findFileAddress ("<a href='http://127.0.0.1:4000/driver/files/a.dfu'>get</a>", root),
               "http://127.0.0.1:4000/driver/files/a.dfu");
    EXPECT_EQ (findFileAddress ("'x' 'http://127.0.0.1:4000/driver/files/b.exe' 'http://127.0.0.1:4000/c'", root),
               "http://127.0.0.1:4000/driver/files/b.exe");
    EXPECT_EQ (findFileAddress ("<a href='http://127.0.0.2:4000/f.dfu?mirror=http://127.0.0.1:4000/'>", root), "");
    EXPECT_EQ (findFileAddress ("<a href=\"http://127.0.0.1:4000/driver/files/a.dfu\">", root), "");
    EXPECT_EQ (findFileAddress ("", root), "");

    // Stray bytes the framework would read as quotes around a valid address.
    const char stray[] = "<a\xa7\xa7\xa7\xa7\xa7 href='http://127.0.0.1:4000/driver/files/a.dfu'>\xa7";
    EXPECT_EQ (findFileAddress (juce::String::fromUTF8 (stray, (int) sizeof (stray) - 1), root), "");
    // A leading stray byte the framework decodes to the end of the text.
    const char leading[] = "\x80*''\xa7'' href='http://127.0.0.1:4000/driver/files/a.dfu'";
    EXPECT_EQ (findFileAddress (juce::String::fromUTF8 (leading, (int) sizeof (leading) - 1), root), "");
}

TEST (Md5Check, ComparesTheBytesWithTheAnswersHexTextInEitherCase)
{
    const juce::MemoryBlock abc ("abc", 3);
    EXPECT_TRUE (bytesMatchMd5 (abc, "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_TRUE (bytesMatchMd5 (abc, "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE (bytesMatchMd5 (abc, "900150983cd24fb0d6963f7d28e17f73"));
    EXPECT_FALSE (bytesMatchMd5 (abc, ""));
    EXPECT_FALSE (bytesMatchMd5 (juce::MemoryBlock ("abd", 3), "900150983cd24fb0d6963f7d28e17f72"));
}

TEST (QueryAnswer, RefusesAnswersTooLargeOrTooDeepBeforeParsingThem)
{
    const juce::String fields = R"("ID": "a1", "MD5": "ab", "version": "5.2.0")";
    struct Case
    {
        juce::String body;
        bool accepted;
    };
    const Case cases[] = {
        { "{" + fields + ", \"note\": \"" + juce::String::repeatedString ("x", 1000) + "\"}", true },
        { "{" + fields + ", \"note\": \"" + juce::String::repeatedString ("x", 70 * 1024) + "\"}", false },
        { "{" + fields + ", \"n\": " + juce::String::repeatedString ("[", 4) + juce::String::repeatedString ("]", 4) + "}",
          true },
        { "{" + fields + ", \"n\": " + juce::String::repeatedString ("[", 20) + juce::String::repeatedString ("]", 20) + "}",
          false },
        // Deep enough to exhaust the stack of a parser that recurses without a bound.
        { "{" + fields + ", \"n\": " + juce::String::repeatedString ("[", 30000) + juce::String::repeatedString ("]", 30000)
              + "}",
          false },
        { "{" + fields + ", \"n\": 123456789012345678901234567890}", false },
    };
    for (const auto& c : cases)
    {
        UpdateQueryResult answer;
        EXPECT_EQ (acceptAnswer (200, c.body, answer), c.accepted) << c.body.substring (0, 80);
    }
}
