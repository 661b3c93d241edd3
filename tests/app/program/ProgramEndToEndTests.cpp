#include "e2e/E2eHarness.h"

#include "app/InstanceToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace ctl = zsim::control;
using zt::e2e::E2eHarness;
using namespace std::chrono_literals;

namespace
{

constexpr int tandem6Width = 1304, tandem6Height = 730;
constexpr int tandem2Width = 773, tandem2Height = 396;
constexpr int labelWidth = 600, labelHeight = 300;

// Whether the window now shows the view of that natural size (its aspect ratio, at any scale).
bool shows (E2eHarness& h, int naturalWidth, int naturalHeight)
{
    const auto w = h.window();
    if (! w || w->height <= 0)
        return false;
    return std::abs (double (w->width) / naturalWidth * naturalHeight - w->height) <= 1.5;
}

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

    // Plugged back in: the screen returns after the settle time, not before.
    ASSERT_TRUE (ctl::plug (tandem6));
    std::this_thread::sleep_for (3s);
    EXPECT_TRUE (shows (h, labelWidth, labelHeight)) << "the screen came before the arrival settled";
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

// A quick run of unplugs and plugs of the shown unit: once the bus is quiet for the settle
// time, the window shows what is plugged and keeps showing it, whichever way the run ends.
TEST (ProgramEndToEnd, BurstOfUnplugsAndPlugsEndsWithWhatIsPlugged)
{
    for (const bool endsPlugged : { true, false })
    {
        SCOPED_TRACE (endsPlugged ? "ends plugged" : "ends unplugged");
        E2eHarness h;
        const auto tandem6 = h.plugTandem6();
        ASSERT_TRUE (h.startProgram()) << h.programOutput();
        ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();

        for (int i = 0; i < 20; ++i)
        {
            ASSERT_TRUE (ctl::unplug (tandem6));
            std::this_thread::sleep_for (50ms);
            ASSERT_TRUE (ctl::plug (tandem6));
            std::this_thread::sleep_for (50ms);
        }
        if (! endsPlugged)
            ASSERT_TRUE (ctl::unplug (tandem6));

        const int width = endsPlugged ? tandem6Width : labelWidth, height = endsPlugged ? tandem6Height : labelHeight;
        const int otherWidth = endsPlugged ? labelWidth : tandem6Width, otherHeight = endsPlugged ? labelHeight : tandem6Height;
        EXPECT_TRUE (h.waitForWindowSize (width, height, E2eHarness::arrivalSettle + 15s)) << h.programOutput();
        // Nothing of the run is left to handle: the other view never comes back.
        EXPECT_FALSE (E2eHarness::waitUntil ([&] { return shows (h, otherWidth, otherHeight); }, E2eHarness::arrivalSettle + 3s))
            << h.programOutput();
        EXPECT_TRUE (shows (h, width, height));
        h.screenshot (endsPlugged ? "program-burst-ends-plugged" : "program-burst-ends-unplugged");

        // The program still follows the unit.
        if (endsPlugged)
        {
            ASSERT_TRUE (ctl::unplug (tandem6));
            EXPECT_TRUE (h.waitForWindowSize (labelWidth, labelHeight)) << h.programOutput();
        }
        else
        {
            ASSERT_TRUE (ctl::plug (tandem6));
            EXPECT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height, E2eHarness::arrivalSettle + 15s)) << h.programOutput();
        }
        EXPECT_EQ (h.stopProgram(), 0);
    }
}

// Unplugging the shown unit while a second unit of the same model stays shows the second.
// Each unit goes once while the other is plugged, so one of the two removals is the shown one.
TEST (ProgramEndToEnd, RemainingUnitOfTheShownModelTakesOverItsScreen)
{
    E2eHarness h;
    const std::string units[] = { h.plugTandem6(), h.plugTandem6() };
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();

    for (const auto& unit : units)
    {
        SCOPED_TRACE (unit);
        ASSERT_TRUE (ctl::unplug (unit));
        EXPECT_FALSE (E2eHarness::waitUntil ([&] { return ! shows (h, tandem6Width, tandem6Height); }, 3s))
            << "the six-channel screen went although a unit stays\n" << h.programOutput();
        h.screenshot ("program-remaining-tandem6");
        ASSERT_TRUE (ctl::plug (unit));
        std::this_thread::sleep_for (E2eHarness::arrivalSettle + 1s);
    }
    EXPECT_TRUE (shows (h, tandem6Width, tandem6Height));
    EXPECT_EQ (h.stopProgram(), 0);
}

// Changing from the two-channel to the larger six-channel view on a small display keeps the
// window within the display's limits and on the display.
TEST (ProgramEndToEnd, WindowStaysOnASmallDisplayWhenTheViewGrows)
{
    constexpr int displayWidth = 1280, displayHeight = 800;
    E2eHarness h (displayWidth, displayHeight);
    const auto tandem2 = h.plugTandem2();
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem2Width, tandem2Height)) << h.programOutput();

    h.plugTandem6();
    std::this_thread::sleep_for (E2eHarness::arrivalSettle + 1s);
    ASSERT_TRUE (ctl::unplug (tandem2));
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();
    h.screenshot ("program-small-display-tandem6");
    const auto w = h.window();
    ASSERT_TRUE (w.has_value());
    EXPECT_LE (w->width, displayWidth * 9 / 10);
    EXPECT_LE (w->height, displayHeight * 9 / 10);
    EXPECT_GE (w->x, 0);
    EXPECT_GE (w->y, 0);
    EXPECT_LE (w->x + w->width, displayWidth);
    EXPECT_LE (w->y + w->height, displayHeight);
}

// The lock is one per desktop however its display is spelled: a copy started with another
// spelling of the same display quits like any second copy.
TEST (ProgramEndToEnd, SecondCopyQuitsUnderAnotherSpellingOfTheSameDisplay)
{
    E2eHarness h;
    h.plugTandem6();
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_EQ (h.countProgramWindows(), 1);
    const auto number = h.displayName().substr (h.displayName().rfind (':') + 1);
    for (const auto& spelling : { ":" + number, ":" + number + ".0", "unix:" + number })
    {
        SCOPED_TRACE (spelling);
        auto copy = h.launch ({}, { "DISPLAY=" + spelling });
        EXPECT_EQ (h.waitForExit (copy), 0);
        EXPECT_EQ (h.countProgramWindows(), 1);
    }
    EXPECT_TRUE (h.isRunning (h.program()));
    EXPECT_EQ (h.stopProgram(), 0);
}

// With a Chinese translation on a Chinese desktop the screen draws in the Chinese family, which
// has the Latin letters and digits of the texts that stay English (values, units, names).
TEST (ProgramEndToEnd, ChineseTranslationDrawsTheSixChannelScreen)
{
    E2eHarness h;
    h.plugTandem6();
    std::filesystem::create_directories (h.programFolder() / "translations");
    std::ofstream (h.programFolder() / "Zentrop.settings")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
           "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
           "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
    std::ofstream (h.programFolder() / "translations" / "zh.txt")
        << "language: Chinese\n"
           "countries: cn\n"
           "\"Preset:\" = \"\u9884\u8bbe\uff1a\"\n"
           "\"Sample rate:\" = \"\u91c7\u6837\u7387\uff1a\"\n"
           "\"Hardware inputs\" = \"\u786c\u4ef6\u8f93\u5165\"\n"
           "\"Software channels\" = \"\u8f6f\u4ef6\u901a\u9053\"\n"
           "\"Master mixes\" = \"\u4e3b\u6df7\u97f3\"\n"
           "\"Loopback channels\" = \"\u5185\u5f55\u901a\u9053\"\n"
           "\"Hardware outputs\" = \"\u786c\u4ef6\u8f93\u51fa\"\n"
           "\"Autosetup\" = \"\u81ea\u52a8\u8bbe\u7f6e\"\n"
           "\"MUTE\" = \"\u9759\u97f3\"\n";
    ASSERT_TRUE (h.startProgram ({}, 60s, { "LANG=zh_CN.UTF-8" })) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();
    std::this_thread::sleep_for (500ms);
    h.screenshot ("program-tandem6-chinese");
    EXPECT_EQ (h.stopProgram(), 0) << h.programOutput();
}
