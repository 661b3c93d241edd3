// The auto-setup wizard in the real program against a simulated TANDEM 6: opened from
// input 1's strip, answered with the mouse through the X server, read back from the unit.
#include "e2e/E2eHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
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

constexpr int screenWidth = 1304, screenHeight = 730;
// Input 1's auto-setup button on the six-channel screen (strip at (0, 99), button at (8, 39, 121, 26)).
constexpr int autoSetupX = 68, autoSetupY = 151;
// Wizard buttons, in the wizard's own 945 x 593 layout.
constexpr int condenserX = 157, answerY = 480, basicX = 714, startX = 472, finishX = 472;

const std::string wizardTitle = "Autosetup wizard - Input 1";

// The wizard's window on the program's display: found by its title (inside a window
// manager's frame or not), clicked and captured through the X server.
class WizardWindow
{
public:
    explicit WizardWindow (E2eHarness& harness) : h (harness), display (XOpenDisplay (harness.displayName().c_str())) {}
    ~WizardWindow()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    struct Found
    {
        Window window;
        int x, y, width, height;
    };

    std::optional<Found> find (const std::string& title)
    {
        const auto w = h.findWindow (title);
        if (! w)
            return std::nullopt;
        return Found { Window (w->id), w->x, w->y, w->width, w->height };
    }

    void click (const Found& w, int x, int y)
    {
        XTestFakeMotionEvent (display, -1, w.x + x, w.y + y, 0);
        XFlush (display);
        std::this_thread::sleep_for (100ms);
        XTestFakeButtonEvent (display, 1, True, 0);
        XTestFakeButtonEvent (display, 1, False, 0);
        XFlush (display);
        std::this_thread::sleep_for (300ms);
    }

    // Clicks until the condition holds, at most three times: a click that reaches a window
    // which has only just appeared, while the program is busy drawing it, can be lost, and
    // the window can still move into its place after it is first seen.
    bool clickUntil (Found& w, const std::string& title, int x, int y, const std::function<bool()>& condition,
                     std::chrono::milliseconds patience = 5s)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (const auto now = find (title))
                w = *now;
            click (w, x, y);
            if (E2eHarness::waitUntil (condition, patience))
                return true;
        }
        return false;
    }

    // The colour (0xRRGGBB) of the window's pixel.
    std::uint32_t pixel (const Found& w, int x, int y)
    {
        XImage* image = XGetImage (display, w.window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const auto p = static_cast<std::uint32_t> (XGetPixel (image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage (image);
        return p;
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
        const juce::File folder (ZT_WIZARD_E2E_SHOT_DIR);
        folder.createDirectory();
        const auto file = folder.getChildFile (h.shotName (name) + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (picture, out);
    }

private:
    E2eHarness& h;
    Display* display;
};

double gainOf (const std::string& serial)
{
    const auto s = *ctl::recordBytes (serial, 0);
    return static_cast<std::int16_t> (s.at (15) | s.at (16) << 8) / 256.0;
}

class WizardEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serial = h.plugTandem6();
        // A person who has seen the tour and keeps automatic updates off.
        std::filesystem::create_directories (h.programFolder());
        std::ofstream (h.programFolder() / "Zentrop.settings")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
               "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
               "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
    }

    // Starts the program, opens the wizard on input 1 and takes the Basic road with a
    // condenser microphone up to the running sound test.
    std::optional<WizardWindow::Found> startBasicSoundTest (WizardWindow& x)
    {
        auto fail = [this] (const char* step) {
            ADD_FAILURE() << "stopped at: " << step << "\n" << h.programOutput();
            h.screenshot (std::string ("wizard-e2e-stopped-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            return std::nullopt;
        };
        // The start can be reported as failed while the program is still coming up; its
        // window is what counts.
        const bool started = h.startProgram() || E2eHarness::waitUntil ([&] { return h.window().has_value(); }, 30s);
        if (! started || ! h.waitForWindowSize (screenWidth, screenHeight))
            return fail ("the six-channel screen");
        // Each click is repeated until what it does shows; once it has shown, the button
        // is gone or disabled, so a repeat cannot answer twice.
        std::optional<WizardWindow::Found> w;
        if (! h.clickUntil (autoSetupX, autoSetupY, [&] { return (w = x.find (wizardTitle)).has_value(); }, 5s))
            return fail ("the wizard's window");
        EXPECT_TRUE (h.waitForWindowOfSize (wizardTitle, 945, 593)) << h.shownWindowTitles();
        EXPECT_TRUE (h.isCentredOverProgramWindow (wizardTitle)) << h.shownWindowTitles();
        // The first page is drawn once its answer buttons show their accent green.
        E2eHarness::waitUntil ([&] {
            const auto p = x.pixel (*w, condenserX, answerY);
            return ((p >> 8) & 0xFF) > 150 && (p >> 16) < 200 && (p & 0xFF) < 80;
        }, 10s);
        x.screenshot (*w, "wizard-e2e-0-connect");
        if (! x.clickUntil (*w, wizardTitle, condenserX, answerY, [&] { return ctl::recordBytes (serial, 0)->at (36) == 1; }))
            return fail ("phantom power on the unit");
        if (! x.clickUntil (*w, wizardTitle, basicX, answerY, [&] { return ctl::recordBytes (serial, 0)->at (29) == 1; }))
            return fail ("the sound test muting the input");
        // Start measure raises the gain for the measurement at once.
        const double gainBefore = gainOf (serial);
        if (! x.clickUntil (*w, wizardTitle, startX, answerY, [&] { return gainOf (serial) != gainBefore; }))
            return fail ("the measurement starting");
        return w;
    }

    E2eHarness h;
    std::string serial;
};

TEST_F (WizardEndToEnd, BasicRoadWithACondenserMicrophone)
{
    ASSERT_TRUE (ctl::setSignal (serial, 0, -45.6));
    WizardWindow x (h);
    const auto w = startBasicSoundTest (x);
    ASSERT_TRUE (w.has_value());

    EXPECT_TRUE (E2eHarness::waitUntil ([&] { return ctl::recordBytes (serial, 0)->at (29) == 0; }, 15s)) << "unmuted";
    // The unit calibrates and sets its own gain: -12 dBFS for a -45.6 dBFS source.
    EXPECT_TRUE (E2eHarness::waitUntil ([&] { return std::abs (gainOf (serial) - 33.6) < 0.01; }, 10s)) << "calibrated";
    x.screenshot (*w, "wizard-e2e-4-sound-test");

    std::this_thread::sleep_for (16s);
    x.screenshot (*w, "wizard-e2e-8-confirmation-34dB");
    auto window = *w;
    EXPECT_TRUE (x.clickUntil (window, wizardTitle, finishX, answerY, [&] { return ! x.find (wizardTitle).has_value(); }, 8s))
        << "Finish closes the wizard";
    EXPECT_NEAR (gainOf (serial), 33.6, 0.01);
    EXPECT_EQ (h.stopProgram(), 0);
}

TEST_F (WizardEndToEnd, SilentSourceGetsNoSignalAndTheGainBack)
{
    ASSERT_TRUE (ctl::setSignal (serial, 0, -100.0));
    const double before = gainOf (serial);
    WizardWindow x (h);
    const auto w = startBasicSoundTest (x);
    ASSERT_TRUE (w.has_value());

    EXPECT_TRUE (E2eHarness::waitUntil ([&] { return gainOf (serial) == 20.0; }, 15s)) << "raised for the test";
    std::this_thread::sleep_for (15s);
    EXPECT_TRUE (E2eHarness::waitUntil ([&] { return gainOf (serial) == before; }, 15s)) << "restored";
    x.screenshot (*w, "wizard-e2e-4-no-signal");
    // The red warning sign of the message bar at the bottom left (its text is in the screenshot).
    bool red = false;
    for (int y = 571; y < 591 && ! red; ++y)
        for (int px = 11; px < 32 && ! red; ++px)
        {
            const auto p = x.pixel (*w, px, y);
            red = (p >> 16) > 160 && ((p >> 8) & 0xFF) < 100;
        }
    EXPECT_TRUE (red) << "a message is shown";
    EXPECT_TRUE (x.find (wizardTitle).has_value()) << "the wizard stays on its page";
    EXPECT_EQ (h.stopProgram(), 0);
}

} // namespace
