#include "e2e/E2eHarness.h"

#include "app/InstanceToken.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ctl = zsim::control;
using zt::e2e::E2eHarness;
using namespace std::chrono_literals;

namespace
{

constexpr int tandem6Width = 1304, tandem6Height = 730;
constexpr int tandem2Width = 773, tandem2Height = 396;
constexpr int labelWidth = 600, labelHeight = 300;

} // namespace

TEST (ProgramEndToEnd, FollowsPlugAndUnplugAcrossModels)
{
    E2eHarness h;
    const auto tandem6 = h.plugTandem6();
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();
    h.screenshot ("program-tandem6");

    // A second model arriving changes nothing while the first is shown.
    const auto tandem2 = h.plugTandem2();
    std::this_thread::sleep_for (E2eHarness::arrivalSettle + 1s);
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height, 15s));

    // The shown unit going brings up the other model's screen at once.
    ASSERT_TRUE (ctl::unplug (tandem6));
    ASSERT_TRUE (h.waitForWindowSize (tandem2Width, tandem2Height)) << h.programOutput();
    h.screenshot ("program-tandem2");

    ASSERT_TRUE (ctl::unplug (tandem2));
    ASSERT_TRUE (h.waitForWindowSize (labelWidth, labelHeight)) << h.programOutput();
    h.screenshot ("program-no-device");

    // Plugged back in: the screen returns after the settle time.
    ASSERT_TRUE (ctl::plug (tandem6));
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height, E2eHarness::arrivalSettle + 15s)) << h.programOutput();
    h.screenshot ("program-tandem6-replugged");

    EXPECT_EQ (h.stopProgram(), 0);
}

TEST (ProgramEndToEnd, SecondCopyQuitsUnlessGivenExactlyTheToken)
{
    E2eHarness h;
    h.plugTandem6();
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_EQ (h.countProgramWindows(), 1);

    struct Case
    {
        std::vector<std::string> arguments;
        bool runs;
    };
    const std::string token = varsel::instanceToken;
    const Case cases[] = {
        { {}, false },
        { { token + " " }, false },
        { { token, "--extra" }, false },
        { { "\"" + token + "\"" }, false },
        { { token }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.empty() ? std::string ("no arguments") : c.arguments.front());
        auto copy = h.launch (c.arguments);
        if (c.runs)
        {
            EXPECT_TRUE (E2eHarness::waitUntil ([&] { return h.countProgramWindows() == 2; }, 30s));
            EXPECT_TRUE (h.isRunning (copy));
            ::kill (copy.pid, SIGTERM);
            EXPECT_EQ (h.waitForExit (copy), 0);
        }
        else
        {
            EXPECT_EQ (h.waitForExit (copy), 0);
            EXPECT_EQ (h.countProgramWindows(), 1);
        }
    }
    // The first copy still runs with its window.
    EXPECT_TRUE (h.isRunning (h.program()));
    EXPECT_EQ (h.countProgramWindows(), 1);
    EXPECT_EQ (h.stopProgram(), 0);
}

TEST (ProgramEndToEnd, FirstCopyWithTheTokenTakesTheLock)
{
    E2eHarness h;
    ASSERT_TRUE (h.startProgram ({ varsel::instanceToken })) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (labelWidth, labelHeight));
    auto copy = h.launch();
    EXPECT_EQ (h.waitForExit (copy), 0);
    EXPECT_EQ (h.countProgramWindows(), 1);
}

TEST (ProgramEndToEnd, PutsTheEnglishHelpTextsIntoAnEmptyDocumentsFolderAndKeepsExistingOnes)
{
    E2eHarness h;
    const auto tooltips = h.programFolder() / "Tooltips" / "tooltips_en.txt";
    ASSERT_TRUE (h.startProgram());
    ASSERT_TRUE (std::filesystem::is_regular_file (tooltips));
    EXPECT_GT (std::filesystem::file_size (tooltips), 100u);
    EXPECT_TRUE (std::filesystem::is_directory (h.programFolder() / "translations"));
    ASSERT_EQ (h.stopProgram(), 0);

    {
        std::ofstream mine (tooltips);
        mine << "1001=\"mine\"\n";
    }
    ASSERT_TRUE (h.startProgram());
    ASSERT_EQ (h.stopProgram(), 0);
    std::ifstream in (tooltips);
    std::string text ((std::istreambuf_iterator<char> (in)), {});
    EXPECT_EQ (text, "1001=\"mine\"\n");
}

// A desktop without a notification area has no "Quit" to reach, so closing the window quits.
TEST (ProgramEndToEnd, ClosingTheWindowQuitsOnADesktopWithoutATray)
{
    E2eHarness h;
    h.plugTandem6();
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height));
    h.screenshot ("program-before-close");
    h.closeWindow();
    const auto status = h.waitForExit (h.program(), 20s);
    EXPECT_EQ (status, 0) << h.programOutput();
}

// The desktop's session end (SIGTERM) reaches the normal shut-down: the program ends with
// its own exit code 0, not killed by the signal (143).
TEST (ProgramEndToEnd, TerminationSignalEndsTheProgramThroughItsShutDown)
{
    E2eHarness h;
    h.plugTandem6();
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    EXPECT_EQ (h.stopProgram(), 0) << h.programOutput();
}

// Started where no display can be opened, the program says so and ends with an error
// instead of building a window for a desktop that is not there.
TEST (ProgramEndToEnd, NoDisplayEndsWithAMessageInsteadOfACrash)
{
    E2eHarness h;
    h.plugTandem6();
    auto copy = h.launch ({}, { "DISPLAY=:65001" });
    EXPECT_EQ (h.waitForExit (copy), 1);
    std::ifstream in (copy.output);
    std::string text ((std::istreambuf_iterator<char> (in)), {});
    EXPECT_NE (text.find ("cannot open the display"), std::string::npos) << text;
}
