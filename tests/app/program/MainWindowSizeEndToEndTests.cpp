// The main window under a window manager (openbox), which can give it any size: maximised,
// or whatever size another program asks for. The whole six-channel screen stays usable.
#include "e2e/E2eHarness.h"

#include <device/Tandem6Records.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace ctl = zsim::control;
using zt::e2e::E2eHarness;
using zt::e2e::WindowGeometry;
using namespace std::chrono_literals;
using Settings = VSL::Tandem6::APIv1::iface_settings_t;

constexpr int tandem6Width = 1304, tandem6Height = 730;
// The mobile output's MUTE, the last output strip's, at the bottom-right of the screen; and
// the header's settings button at its top-right, with the window it opens.
constexpr int lastOutputMuteX = 1255, lastOutputMuteY = 685;
constexpr std::size_t lastOutputMuteOffset = offsetof (Settings, gen.out_mutes) + 4;
constexpr int settingsX = 1264, settingsY = 33;
const std::string settingsTitle = "Settings";

// These tests bring their own window manager; the run of every test under one adds nothing.
bool windowManagerFromEnvironment()
{
    const char* manager = std::getenv ("ZT_E2E_WINDOW_MANAGER");
    return manager != nullptr && *manager != 0;
}

// A TANDEM 6 with a phone at its mobile port (which shows the mobile output's strip), and a
// person who has seen the intro tour.
std::string prepare (E2eHarness& h)
{
    const auto serial = h.plugTandem6();
    ctl::setMobileStatus (serial, 1);
    std::filesystem::create_directories (h.programFolder());
    std::ofstream (h.programFolder() / "Zentrop.settings")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
           "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
           "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
    return serial;
}

int byteOf (const std::string& serial, std::uint8_t record, std::size_t offset)
{
    const auto bytes = ctl::recordBytes (serial, record);
    return bytes && bytes->size() > offset ? (*bytes)[offset] : -1;
}

// Waits until the window's size differs from `before` and then holds still for a while.
std::optional<WindowGeometry> settledAfterChange (E2eHarness& h, const WindowGeometry& before)
{
    std::optional<WindowGeometry> last;
    int steady = 0;
    const bool settled = E2eHarness::waitUntil (
        [&] {
            const auto w = h.window();
            if (! w || (w->width == before.width && w->height == before.height))
            {
                steady = 0;
                return false;
            }
            steady = last && last->width == w->width && last->height == w->height && last->x == w->x && last->y == w->y ? steady + 1 : 0;
            last = w;
            return steady >= 6;
        },
        10s);
    return settled ? last : std::nullopt;
}

struct SizeStep
{
    const char* name;
    std::function<bool()> request;
};

// Takes each size in turn; in each, a click on the last output's MUTE reaches the unit and a
// click on the settings button opens the settings window.
void useTheScreenAtEachSize (E2eHarness& h, const std::string& serial, const std::vector<SizeStep>& steps)
{
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        const auto before = h.window();
        ASSERT_TRUE (before.has_value());
        ASSERT_TRUE (step.request());
        const auto now = settledAfterChange (h, *before);
        ASSERT_TRUE (now.has_value()) << "the window kept " << before->width << " x " << before->height;
        h.screenshot (std::string ("main-window-") + step.name);

        const int muted = byteOf (serial, 0, lastOutputMuteOffset);
        ASSERT_GE (muted, 0);
        EXPECT_TRUE (h.clickUntil (lastOutputMuteX, lastOutputMuteY,
                                   [&] { return byteOf (serial, 0, lastOutputMuteOffset) == (muted == 0 ? 1 : 0); }))
            << "window " << now->width << " x " << now->height;

        ASSERT_TRUE (h.clickUntil (settingsX, settingsY, [&] { return h.findWindow (settingsTitle).has_value(); }))
            << "window " << now->width << " x " << now->height << "; shown: " << h.shownWindowTitles();
        bool closed = false;
        for (int attempt = 0; attempt < 5 && ! closed; ++attempt)
        {
            h.closeWindow (settingsTitle);
            closed = E2eHarness::waitUntil ([&] { return ! h.findWindow (settingsTitle).has_value(); }, 4s);
        }
        ASSERT_TRUE (closed) << h.shownWindowTitles();
    }
}

} // namespace

// openbox keeps the shape and limits the window names, maximised or asked for another size.
TEST (MainWindowUnderAWindowManager, WholeScreenStaysUsableMaximisedWideAndTall)
{
    if (windowManagerFromEnvironment())
        GTEST_SKIP() << "starts its own window manager";
    E2eHarness h;
    const auto serial = prepare (h);
    ASSERT_TRUE (h.startWindowManager());
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();

    // The window manager is told the view's shape and the limits of the window's own area
    // (on this 1920 x 1080 display: half the view at least, 90 % of the display at most).
    const auto hints = h.windowSizeHints();
    ASSERT_TRUE (hints.has_value());
    EXPECT_GT (hints->aspectWidth, 0);
    EXPECT_EQ (hints->aspectWidth * tandem6Height, hints->aspectHeight * tandem6Width);
    EXPECT_EQ (hints->minWidth, tandem6Width / 2);
    EXPECT_EQ (hints->minHeight, tandem6Height / 2);
    EXPECT_EQ (hints->maxWidth, 1728);
    EXPECT_EQ (hints->maxHeight, 967);

    useTheScreenAtEachSize (h, serial,
                            { { "maximised", [&] { return h.requestMaximised(); } },
                              { "wide", [&] { return h.requestMaximised (false) && (std::this_thread::sleep_for (500ms), h.requestWindowSize (1500, 420)); } },
                              { "tall", [&] { return h.requestWindowSize (900, 900); } } });
    // Still named after moves and resizes, and after the window was drawn again following a
    // few idle seconds: each time the framework names the place and size anew.
    std::this_thread::sleep_for (4s);
    h.move (settingsX, settingsY);
    h.move (lastOutputMuteX, lastOutputMuteY);
    std::this_thread::sleep_for (500ms);
    const auto after = h.windowSizeHints();
    ASSERT_TRUE (after.has_value());
    EXPECT_EQ (after->aspectWidth * tandem6Height, after->aspectHeight * tandem6Width);
    EXPECT_GT (after->aspectWidth, 0);
    EXPECT_EQ (after->minWidth, tandem6Width / 2);
    EXPECT_EQ (h.stopProgram(), 0) << h.programOutput();
}

// Without a window manager (as with one that ignores the window's wishes, a tiling one say)
// the window takes exactly the size asked for: the view is scaled to fit and centred in it.
TEST (MainWindowUnderAWindowManager, WholeScreenStaysUsableAtAnySizeTakenAsAsked)
{
    if (windowManagerFromEnvironment())
        GTEST_SKIP() << "shows a size taken as asked, which only a bare display does";
    E2eHarness h (1920, 1080, E2eHarness::Desktop::bare);
    const auto serial = prepare (h);
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();

    useTheScreenAtEachSize (h, serial,
                            { { "taken-wide", [&] { return h.requestWindowSize (1500, 420); } },
                              { "taken-tall", [&] { return h.requestWindowSize (900, 900); } } });
    const auto w = h.window();
    ASSERT_TRUE (w.has_value());
    EXPECT_EQ (w->width, 900);
    EXPECT_EQ (w->height, 900);
    EXPECT_EQ (h.stopProgram(), 0) << h.programOutput();
}

// The window in the bottom-right corner of a small display, and the view grows (the
// two-channel unit goes, a six-channel one stays): the window moves so that its whole frame,
// title bar and borders with it, stays on the display.
TEST (MainWindowUnderAWindowManager, GrowingViewKeepsTheWholeFrameOnASmallDisplay)
{
    if (windowManagerFromEnvironment())
        GTEST_SKIP() << "starts its own window manager";
    constexpr int displayWidth = 1280, displayHeight = 800;
    E2eHarness h (displayWidth, displayHeight);
    const auto tandem2 = h.plugTandem2();
    ASSERT_TRUE (h.startWindowManager());
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (773, 396)) << h.programOutput();

    // Into the corner, the frame against the display's right and bottom edges.
    const auto placed = h.window();
    ASSERT_TRUE (placed.has_value());
    const int right = placed->frameX + placed->frameWidth - (placed->x + placed->width);
    const int bottom = placed->frameY + placed->frameHeight - (placed->y + placed->height);
    ASSERT_GT (placed->y - placed->frameY, 4) << "no title bar";
    ASSERT_TRUE (h.requestWindowPosition (displayWidth - right - placed->width - (placed->x - placed->frameX),
                                          displayHeight - bottom - placed->height - (placed->y - placed->frameY)));
    ASSERT_TRUE (E2eHarness::waitUntil ([&] {
        const auto w = h.window();
        return w && w->frameX + w->frameWidth >= displayWidth - 2 && w->frameY + w->frameHeight >= displayHeight - 2;
    })) << "the window did not go into the corner";
    h.screenshot ("main-window-in-the-corner");

    h.plugTandem6();
    std::this_thread::sleep_for (E2eHarness::arrivalSettle + 1s);
    ASSERT_TRUE (ctl::unplug (tandem2));
    ASSERT_TRUE (h.waitForWindowSize (tandem6Width, tandem6Height)) << h.programOutput();
    // Moved into place once grown; what counts is where it comes to rest.
    std::optional<WindowGeometry> w;
    const bool onDisplay = E2eHarness::waitUntil (
        [&] {
            w = h.window();
            return w && w->frameX >= 0 && w->frameY >= 0 && w->frameX + w->frameWidth <= displayWidth
                   && w->frameY + w->frameHeight <= displayHeight;
        },
        5s);
    h.screenshot ("main-window-grown-in-the-corner");
    ASSERT_TRUE (w.has_value());
    EXPECT_TRUE (onDisplay) << "frame " << w->frameWidth << " x " << w->frameHeight << " at (" << w->frameX << ", " << w->frameY
                            << ") on a " << displayWidth << " x " << displayHeight << " display";
    EXPECT_EQ (h.stopProgram(), 0) << h.programOutput();
}
