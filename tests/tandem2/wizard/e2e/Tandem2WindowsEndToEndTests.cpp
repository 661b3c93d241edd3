// The two-channel wizard and settings window in the real program against a simulated
// TANDEM 2: opened from the screen, answered with the mouse and the keyboard through the
// X server, read back from the unit's records on the shared bus file.
#include "e2e/E2eHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// Last: the X headers define macros (Bool, None, ...) that the headers above must not see.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace ctl = zsim::control;
using zt::e2e::E2eHarness;
using namespace std::chrono_literals;

namespace
{

constexpr int screenWidth = 773, screenHeight = 396;
// The inputs caption's "Autosetup" button and the header's settings button on the screen.
constexpr int autoSetupX = 52, autoSetupY = 66;
constexpr int settingsX = 736, settingsY = 24;
// Wizard buttons in the wizard's own 945 x 593 layout: three columns or two.
constexpr int leftOfThree = 157, middleOfThree = 472, leftOfTwo = 311, rightOfTwo = 633, answerY = 480;
// The settings window's "Audio" header, its streaming-mode switch once open, and "Factory reset".
constexpr int audioHeaderX = 100, audioHeaderY = 79;
constexpr int streamingSwitchX = 413, streamingSwitchY = 381;
constexpr int factoryResetX = 810, factoryResetY = 515;
// "Yes" and "No" of the question before a factory reset (400 x 232).
constexpr int questionYesX = 164, questionNoX = 239, questionButtonY = 192;
// "OK" of the power-cycle window (350 x 160).
constexpr int powerCycleOkX = 252, powerCycleOkY = 122;

// Settings-record offsets of the unit.
constexpr std::size_t micGain = 0, micMute = 2, micHpf = 3, micClipguard = 4, micPhantom = 5, micStyle = 6,
                      micExpander = 7, micCompressor = 9, customShort = 53;

const std::string wizardTitle = "Autosetup wizard";

// Secondary windows of the program on its display, found by their titles (inside a window
// manager's frame or not).
class Windows
{
public:
    explicit Windows (E2eHarness& harness) : h (harness), display (XOpenDisplay (harness.displayName().c_str())) {}
    ~Windows()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    struct Found
    {
        Window window;
        int x, y, width, height;
        std::string title;
    };

    std::optional<Found> find (const std::string& title)
    {
        const auto w = h.findWindow (title);
        if (! w)
            return std::nullopt;
        return Found { Window (w->id), w->x, w->y, w->width, w->height, title };
    }

    std::optional<Found> waitFor (const std::string& title)
    {
        std::optional<Found> w;
        E2eHarness::waitUntil ([&] { return (w = find (title)).has_value(); }, 10s);
        return w;
    }

    // Clicks at a point of the window where it is now: a window can still move into its
    // place after it is first seen.
    void click (const Found& w, int x, int y)
    {
        const auto now = find (w.title);
        const int left = now ? now->x : w.x, top = now ? now->y : w.y;
        XTestFakeMotionEvent (display, -1, left + x, top + y, 0);
        XFlush (display);
        std::this_thread::sleep_for (100ms);
        XTestFakeButtonEvent (display, 1, True, 0);
        XTestFakeButtonEvent (display, 1, False, 0);
        XFlush (display);
        std::this_thread::sleep_for (300ms);
    }

    // Clicks until the condition holds, at most three times; a click can be lost while the
    // program is busy drawing a window that has just appeared.
    bool clickUntil (const Found& w, int x, int y, const std::function<bool()>& condition,
                     std::chrono::milliseconds patience = 4s)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            click (w, x, y);
            if (E2eHarness::waitUntil (condition, patience))
                return true;
        }
        const auto now = find (w.title);
        ADD_FAILURE() << "no effect of clicks at (" << x << ", " << y << ") in \"" << w.title << "\", first seen at ("
                      << w.x << ", " << w.y << "), now " << (now ? "at (" + std::to_string (now->x) + ", " + std::to_string (now->y) + ")" : "gone");
        screenshot (w, "t2-e2e-click-without-effect");
        return false;
    }

    // Writes the window as <build>/e2e-screenshots/<name>.png.
    void screenshot (const Found& w, const std::string& name)
    {
        XImage* image = XGetImage (display, w.window, 0, 0, (unsigned) w.width, (unsigned) w.height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return;
        juce::Image picture (juce::Image::RGB, w.width, w.height, false, juce::SoftwareImageType());
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x)
            {
                const auto p = XGetPixel (image, x, y);
                picture.setPixelAt (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xFF), (juce::uint8) ((p >> 8) & 0xFF), (juce::uint8) (p & 0xFF)));
            }
        XDestroyImage (image);
        const juce::File folder (ZT_T2_E2E_SHOT_DIR);
        folder.createDirectory();
        const auto file = folder.getChildFile (h.shotName (name) + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (picture, out);
    }

    // The pixel of the window at (x, y) as 0xRRGGBB.
    std::uint32_t pixel (const Found& w, int x, int y)
    {
        XImage* image = XGetImage (display, w.window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const auto p = (std::uint32_t) XGetPixel (image, 0, 0) & 0xFFFFFFu;
        XDestroyImage (image);
        return p;
    }

private:
    E2eHarness& h;
    Display* display;
};

std::uint8_t setting (const std::string& serial, std::size_t offset)
{
    return ctl::recordBytes (serial, 0)->at (offset);
}

double micGainOf (const std::string& serial)
{
    const auto s = *ctl::recordBytes (serial, 0);
    return static_cast<std::int16_t> (s.at (micGain) | s.at (micGain + 1) << 8) / 256.0;
}

// Something drawn there: a lit switch or its white thumb, not the dark window.
bool isLit (std::uint32_t p)
{
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 300;
}

bool isAccentGreen (std::uint32_t p)
{
    const int r = (int) (p >> 16) & 0xFF, g = (int) (p >> 8) & 0xFF, b = (int) p & 0xFF;
    return g > 150 && r < 200 && b < 80;
}

class Tandem2WindowsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serial = h.plugTandem2();
        // A person who has seen the tour and keeps automatic updates off.
        std::filesystem::create_directories (h.programFolder());
        std::ofstream (h.programFolder() / "Zentrop.settings")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
               "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
               "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
    }

    bool start() { return h.startProgram() && h.waitForWindowSize (screenWidth, screenHeight); }

    // A window opens at its own size, centred over the screen or on the display.
    void expectOpenedAt (const std::string& title, int width, int height, bool overTheScreen = true)
    {
        EXPECT_TRUE (h.waitForWindowOfSize (title, width, height)) << h.shownWindowTitles();
        EXPECT_TRUE (overTheScreen ? h.isCentredOverProgramWindow (title) : h.isCentredOnDisplay (title)) << h.shownWindowTitles();
    }

    // Clicks a button of the screen until the window it opens shows. A click that
    // reaches the program before it takes input is lost; a second one reaches a button
    // that is disabled or a window that is modal by then.
    std::optional<Windows::Found> clickUntilShown (Windows& x, int buttonX, int buttonY, const std::string& title)
    {
        std::optional<Windows::Found> w;
        h.clickUntil (buttonX, buttonY, [&] { return (w = x.find (title)).has_value(); }, 3s);
        return w;
    }

    // Opens the settings window from the header's button.
    std::optional<Windows::Found> openSettings (Windows& x) { return clickUntilShown (x, settingsX, settingsY, "Settings"); }

    // Opens the settings window and its "Audio" section.
    std::optional<Windows::Found> openAudioSettings (Windows& x)
    {
        auto w = openSettings (x);
        if (! w)
            return w;
        // The section slides open; its streaming-mode switch shows when it is there. A click
        // on a window that has only just appeared can be lost, so the header is clicked again
        // while the switch stays away.
        if (! x.clickUntil (*w, audioHeaderX, audioHeaderY,
                            [&] { return isLit (x.pixel (*w, streamingSwitchX - 8, streamingSwitchY)); }, 5s))
            return std::nullopt;
        return w;
    }

    E2eHarness h;
    std::string serial;
};

TEST_F (Tandem2WindowsEndToEnd, WizardMicrophoneRoadPutsEveryAnswerIntoTheUnit)
{
    ASSERT_TRUE (ctl::setSignal (serial, 0, -30.0));
    ASSERT_TRUE (start()) << h.programOutput();
    Windows x (h);
    auto w = clickUntilShown (x, autoSetupX, autoSetupY, wizardTitle);
    ASSERT_TRUE (w.has_value()) << h.programOutput();
    expectOpenedAt (wizardTitle, 945, 593);
    auto lit = [&] (int px) { return [&x, &w, px] { return isAccentGreen (x.pixel (*w, px, answerY - 12)); }; };
    auto unitHolds = [this] (std::size_t offset, int value) { return [this, offset, value] { return setting (serial, offset) == value; }; };
    ASSERT_TRUE (E2eHarness::waitUntil (lit (leftOfThree), 15s)) << "the first page is drawn";
    x.screenshot (*w, "t2-wizard-e2e-0-connect");

    // Each answer is clicked until what it does shows: the next page's button, or the unit's record.
    ASSERT_TRUE (x.clickUntil (*w, leftOfThree, answerY, lit (leftOfTwo))) << "Microphone";
    ASSERT_TRUE (x.clickUntil (*w, leftOfTwo, answerY, unitHolds (micPhantom, 1))) << "+48V ON";
    ASSERT_TRUE (x.clickUntil (*w, leftOfTwo, answerY, unitHolds (micHpf, 1))) << "Low-cut ON";
    EXPECT_TRUE (E2eHarness::waitUntil (unitHolds (micMute, 1), 15s)) << "the sound test mutes";
    x.screenshot (*w, "t2-wizard-e2e-4-sound-test");
    ASSERT_TRUE (x.clickUntil (*w, middleOfThree, answerY, [&] { return micGainOf (serial) == 18.0; }, 12s))
        << "Start measure: the gain the unit found";
    EXPECT_EQ (setting (serial, micMute), 0);
    // The page's poll sees the end and the preamp page comes: its first button is lit
    // where the sound test has none.
    if (! E2eHarness::waitUntil (lit (leftOfThree), 30s))
    {
        x.screenshot (*w, "t2-wizard-e2e-stopped-before-preamp");
        FAIL() << "the preamp page; shown: " << h.shownWindowTitles() << "\n" << h.programOutput();
    }

    ASSERT_TRUE (x.clickUntil (*w, middleOfThree, answerY, unitHolds (micStyle, 1))) << "Warm";
    ASSERT_TRUE (x.clickUntil (*w, leftOfTwo, answerY, unitHolds (micCompressor, 1))) << "Compressor ON";
    ASSERT_TRUE (ctl::setSignal (serial, 0, -55.0));
    ASSERT_TRUE (x.clickUntil (*w, leftOfTwo, answerY, unitHolds (micExpander, 1))) << "Denoise ON";
    ASSERT_TRUE (x.clickUntil (*w, middleOfThree, answerY, lit (leftOfTwo), 12s)) << "the noise test leads to the clip guard";
    ASSERT_TRUE (x.clickUntil (*w, leftOfTwo, answerY, unitHolds (micClipguard, 1))) << "Clipguard ON";
    ASSERT_TRUE (E2eHarness::waitUntil (lit (middleOfThree), 15s)) << "the summary's Finish";
    x.screenshot (*w, "t2-wizard-e2e-10-summary");

    ASSERT_TRUE (x.clickUntil (*w, middleOfThree, answerY, [&] { return ! x.find (wizardTitle).has_value(); }))
        << "Finish closes the wizard";
    std::this_thread::sleep_for (500ms);
    h.screenshot ("t2-wizard-e2e-after-finish");
    EXPECT_EQ (setting (serial, micMute), 0);
    EXPECT_EQ (micGainOf (serial), 18.0);
    EXPECT_EQ (h.stopProgram(), 0);
}

TEST_F (Tandem2WindowsEndToEnd, StreamingModeSwitchRestartsTheUnitAndTheNewScreenShowsIt)
{
    ASSERT_TRUE (start()) << h.programOutput();
    Windows x (h);
    auto settings = openAudioSettings (x);
    ASSERT_TRUE (settings.has_value()) << "the settings of the first screen";
    expectOpenedAt ("Settings", 900, 550);
    x.screenshot (*settings, "t2-settings-e2e-audio");
    std::optional<Windows::Found> power;
    for (int attempt = 0; attempt < 3 && ! power; ++attempt)
    {
        x.click (*settings, streamingSwitchX, streamingSwitchY);
        E2eHarness::waitUntil ([&] { return (power = x.find ("macOS streaming mode")).has_value(); }, 3s);
    }
    ASSERT_TRUE (power.has_value()) << "the power-cycle window";
    expectOpenedAt ("macOS streaming mode", 350, 160, false);
    std::this_thread::sleep_for (4500ms); // the window's wait before it offers OK
    x.screenshot (*power, "t2-power-cycle-e2e-ok");
    // On a busy machine the window's wait can end later than the clock's: click OK again
    // until the unit restarts.
    bool restarted = false;
    for (int attempt = 0; attempt < 6 && ! restarted; ++attempt)
    {
        x.click (*power, powerCycleOkX, powerCycleOkY);
        restarted = E2eHarness::waitUntil ([&] { return ctl::unit (serial)->productId == zsim::product::tandem2Mode1; }, 5s);
    }
    EXPECT_TRUE (restarted) << "OK restarts the unit in the other mode";

    // The program settles after the unit's return and builds a new screen for it.
    std::this_thread::sleep_for (E2eHarness::arrivalSettle + 2s);
    ASSERT_TRUE (h.waitForWindowSize (screenWidth, screenHeight)) << "the new screen";
    settings = openAudioSettings (x);
    ASSERT_TRUE (settings.has_value()) << "the settings of the new screen";
    x.screenshot (*settings, "t2-settings-e2e-audio-streaming-on");
    EXPECT_TRUE (isAccentGreen (x.pixel (*settings, streamingSwitchX - 10, streamingSwitchY))) << "the switch shows the mode";
    EXPECT_EQ (h.stopProgram(), 0);
}

TEST_F (Tandem2WindowsEndToEnd, FactoryResetCancelledSendsNothingAndConfirmedResetsTheUnit)
{
    ASSERT_TRUE (ctl::editRecord (serial, 0, customShort, { 9 }));
    ASSERT_TRUE (start()) << h.programOutput();
    Windows x (h);
    auto settings = openSettings (x);
    ASSERT_TRUE (settings.has_value());

    std::optional<Windows::Found> question;
    auto asked = [&] { return (question = x.find ("Factory reset")).has_value(); };
    auto answered = [&] { return ! x.find ("Factory reset").has_value(); };
    ASSERT_TRUE (x.clickUntil (*settings, factoryResetX, factoryResetY, asked)) << "the reset asks first";
    x.screenshot (*question, "t2-factory-reset-e2e-question");
    ASSERT_TRUE (x.clickUntil (*question, questionNoX, questionButtonY, answered)) << "No";
    std::this_thread::sleep_for (1s);
    EXPECT_EQ (setting (serial, customShort), 9) << "a cancelled reset leaves the unit alone";

    ASSERT_TRUE (x.clickUntil (*settings, factoryResetX, factoryResetY, asked));
    ASSERT_TRUE (x.clickUntil (*question, questionYesX, questionButtonY, answered)) << "Yes";
    EXPECT_TRUE (E2eHarness::waitUntil ([&] { return setting (serial, customShort) == 0; }, 15s)) << "back at factory settings";
    EXPECT_EQ (h.stopProgram(), 0);
}

} // namespace
