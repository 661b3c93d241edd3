#include "UpdateFixture.h"

#include "update/UpdateRules.h"

#include <juce_cryptography/juce_cryptography.h>

using namespace varsel::update;
using zt::updateserver::Config;

namespace
{

class UpdateQuery : public zt::test::UpdateFixture
{
protected:
    Config offers (const char* program, const char* tandem6, const char* tandem2)
    {
        Config config;
        config.offers["ZT3-win"] = { program, makeInstaller (1000).getFullPathName().toStdString() };
        config.offers["Tandem6"] = { tandem6, makeDfu ("tandem6", tandem6, "t6.dfu").getFullPathName().toStdString() };
        config.offers["ZT-Tandem-Home"] = { tandem2, makeDfu ("tandem2", tandem2, "t2.dfu").getFullPathName().toStdString() };
        return config;
    }
};

} // namespace

TEST_F (UpdateQuery, MaskNamesWhatIsNewerForTheModelAsked)
{
    serve (offers ("5.2.0", "2.3.1", "1.5.0"));
    struct Case
    {
        const char* program;
        const char* firmware;
        int kind;
        int mask;
    };
    const Case cases[] = {
        { "5.1.1", "2.2.0", tandem6Kind, newerFirmware | newerProgram },
        { "5.2.0", "2.2.0", tandem6Kind, newerFirmware },
        { "5.1.1", "2.3.1", tandem6Kind, newerProgram },
        { "5.2.0", "2.3.1", tandem6Kind, 0 },
        { "5.2.0", "1.4.9", tandem2Kind, newerFirmware },
        { "5.2.0", "1.5.0", tandem2Kind, 0 },
        { "5.2.0", "0.0.0", tandem2Kind, newerFirmware },
    };
    for (const auto& c : cases)
    {
        UpdateInfo info (c.program, c.firmware);
        EXPECT_EQ (checkForUpdates (info, c.kind), c.mask) << c.program << " " << c.firmware << " kind " << c.kind;
        EXPECT_EQ (info.programAnswer.version, "5.2.0");
        EXPECT_EQ (info.firmwareAnswer.version, c.kind == tandem6Kind ? "2.3.1" : "1.5.0");
        EXPECT_EQ (info.firmwareAnswer.id, c.kind == tandem6Kind ? "Tandem6-2.3.1" : "ZT-Tandem-Home-1.5.0");
        EXPECT_EQ (info.firmwareAnswer.md5.length(), 32);
    }
}

TEST_F (UpdateQuery, SendsTheUserAgentLineWithEveryQuery)
{
    serve (offers ("5.2.0", "2.3.1", "1.5.0"));
    services().processorVendor = [] { return juce::String ("GenuineIntel"); };
    services().userLanguage = [] { return juce::String ("fr"); };
    UpdateInfo info ("5.1.1", "2.2.0");
    checkForUpdates (info, tandem6Kind);

    const auto requests = server->requests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].query, "device=ZT3-win");
    EXPECT_EQ (requests[1].query, "device=Tandem6");
    for (const auto& request : requests)
        EXPECT_EQ (request.userAgent, std::string (programIdentifier) + "/5.1.1 (Unknown OS; GenuineIntel; fr) FW/2.2.0");
}

TEST_F (UpdateQuery, AnErrorStatusIsNoAnswerAndClearsTheOldOne)
{
    auto config = offers ("5.2.0", "2.3.1", "1.5.0");
    config.faults.queryStatus = 500;
    serve (config);
    UpdateInfo info ("5.1.1", "2.2.0");
    info.programAnswer = { "stale", "9.9.9", "stale" };
    EXPECT_EQ (checkForUpdates (info, tandem6Kind), 0);
    EXPECT_EQ (info.programAnswer.version, "");
    EXPECT_EQ (info.programAnswer.id, "");
    // The firmware is not asked for once the program query failed.
    EXPECT_EQ (server->requests().size(), 1u);
}

TEST_F (UpdateQuery, AFailedFirmwareQueryHidesANewerProgram)
{
    auto config = offers ("5.2.0", "2.3.1", "1.5.0");
    config.offers.erase ("ZT-Tandem-Home");
    serve (config);
    UpdateInfo info ("5.1.1", "1.0.0");
    EXPECT_EQ (checkForUpdates (info, tandem2Kind), 0);
    EXPECT_EQ (server->requests().size(), 2u);
}

TEST_F (UpdateQuery, AStalledServerEndsTheQueryWithNothingNewer)
{
    auto config = offers ("5.2.0", "2.3.1", "1.5.0");
    config.faults.stallQuery = true;
    serve (config);
    UpdateInfo info ("5.1.1", "2.2.0");
    EXPECT_EQ (checkForUpdates (info, tandem6Kind), 0);
    EXPECT_EQ (info.programAnswer.id, "");
}

TEST_F (UpdateQuery, AnAnswerTrickledBeyondTheCapIsCutOffBeforeItEnds)
{
    auto config = offers ("5.2.0", "2.3.1", "1.5.0");
    config.faults.trickleQuery = true;
    serve (config);
    // The server needs about six seconds for its answer; the query gives up long before.
    services().requestCapMs = 1000;
    UpdateInfo info ("5.1.1", "2.2.0");
    EXPECT_EQ (checkForUpdates (info, tandem6Kind), 0);
    EXPECT_EQ (info.programAnswer.version, "");
    EXPECT_EQ (server->requests().size(), 1u);
    // The caller was not held until the trickle ended.
    EXPECT_EQ (server->tricklesSent(), 0);
}

TEST_F (UpdateQuery, NoServerMeansNothingNewer)
{
    serve (offers ("5.2.0", "2.3.1", "1.5.0"));
    const auto root = server->root();
    server->stop();
    services().updateRoot = root;
    UpdateInfo info ("5.1.1", "2.2.0");
    EXPECT_EQ (checkForUpdates (info, tandem6Kind), 0);
}

TEST_F (UpdateQuery, TheServerProgramPrintsItsAddressAndAnswersOnLoopback)
{
    const auto installer = makeInstaller (500);
    juce::ChildProcess program;
    ASSERT_TRUE (program.start (juce::StringArray { ZT_UPDATE_SERVER_PROGRAM, "--lifetime", "30", "--program", "5.2.0",
                                                    installer.getFullPathName() }));
    juce::String firstLine;
    char c = 0;
    while (program.readProcessOutput (&c, 1) == 1 && c != '\n')
        firstLine << juce::String::charToString (c);
    ASSERT_TRUE (firstLine.startsWith ("zt-update-server: serving on http://127.0.0.1:")) << firstLine;
    services().updateRoot = firstLine.fromFirstOccurrenceOf ("serving on ", false, false).trim();

    UpdateInfo info ("5.1.1", "2.2.0");
    juce::URL query = juce::URL (services().updateRoot).getChildURL ("driver/query/").withParameter ("device", "ZT3-win");
    EXPECT_TRUE (runQuery (info, query, info.programAnswer));
    EXPECT_EQ (info.programAnswer.version, "5.2.0");
    EXPECT_EQ (info.programAnswer.md5, juce::MD5 (installer).toHexString());
    program.kill();
}

// The recipe for trying an update on the simulator starts the server with firmware offers
// only; the program query must still be answered, or the firmware is never asked for.
TEST_F (UpdateQuery, TheServerProgramWithoutAProgramOfferAnswersWithTheAskingProgramsVersion)
{
    const auto t6 = makeDfu ("tandem6", "2.4.0", "t6.dfu");
    const auto t2 = makeDfu ("tandem2", "1.9.0", "t2.dfu");
    struct Case
    {
        bool program404;
        int mask;
        bool failed;
    };
    for (const auto& c : { Case { false, newerFirmware, false }, Case { true, 0, true } })
    {
        juce::StringArray arguments { ZT_UPDATE_SERVER_PROGRAM, "--lifetime", "60",    "--port", "0",
                                      "--tandem6", "2.4.0", t6.getFullPathName(), "--tandem2", "1.9.0",
                                      t2.getFullPathName() };
        if (c.program404)
            arguments.add ("--program-404");
        juce::ChildProcess program;
        ASSERT_TRUE (program.start (arguments));
        juce::String firstLine;
        char ch = 0;
        while (program.readProcessOutput (&ch, 1) == 1 && ch != '\n')
            firstLine << juce::String::charToString (ch);
        ASSERT_TRUE (firstLine.startsWith ("zt-update-server: serving on http://127.0.0.1:")) << firstLine;
        services().updateRoot = firstLine.fromFirstOccurrenceOf ("serving on ", false, false).trim();

        UpdateInfo info ("5.1.1", "2.3.0");
        EXPECT_EQ (checkForUpdates (info, tandem6Kind), c.mask) << "--program-404 " << c.program404;
        EXPECT_EQ (info.lastCheckFailed, c.failed);
        if (! c.program404)
        {
            EXPECT_EQ (info.programAnswer.version, "5.1.1");
            EXPECT_EQ (info.firmwareAnswer.version, "2.4.0");
        }
        program.kill();
    }
}

TEST_F (UpdateQuery, WithoutAProgramOfferTheProgramQueryNamesTheAskersOwnVersion)
{
    auto config = offers ("5.2.0", "2.3.1", "1.5.0");
    config.offers.erase ("ZT3-win");
    serve (config);
    for (const char* version : { "5.1.1", "6.0.2" })
    {
        UpdateInfo info (version, "2.3.1");
        EXPECT_EQ (checkForUpdates (info, tandem6Kind), 0);
        EXPECT_FALSE (info.lastCheckFailed);
        EXPECT_EQ (info.programAnswer.version, version);
    }
    EXPECT_EQ (requestsTo ("/driver/query/"), 4);
}
