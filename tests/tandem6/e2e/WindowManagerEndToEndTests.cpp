// The program's secondary windows with a window manager (openbox) on the display: each opens
// at its own size every time, and a window manager that came after the program can close
// them through its title bar without the program ending.
#include "e2e/E2eHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{

using zt::e2e::E2eHarness;
using namespace std::chrono_literals;

// The header's settings button on the six-channel screen, and the window it opens.
constexpr int settingsX = 1264, settingsY = 33;
const std::string settingsTitle = "Settings";

// These tests bring their own window manager; the run of every test under one adds nothing.
bool windowManagerFromEnvironment()
{
    const char* manager = std::getenv ("ZT_E2E_WINDOW_MANAGER");
    return manager != nullptr && *manager != 0;
}

// A TANDEM 6 on the bus and a person who has seen the intro tour.
void prepare (E2eHarness& h)
{
    h.plugTandem6();
    std::filesystem::create_directories (h.programFolder());
    std::ofstream (h.programFolder() / "Zentrop.settings")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
           "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
           "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
}

} // namespace

// The window used to be shown once at the framework's smallest size in the corner before it
// had its content; a window manager that took it then could keep it there.
TEST (SecondaryWindowsUnderAWindowManager, SettingsWindowOpensAtItsSizeOverTheScreenEveryTime)
{
    if (windowManagerFromEnvironment())
        GTEST_SKIP() << "starts its own window manager";
    E2eHarness h;
    prepare (h);
    ASSERT_TRUE (h.startWindowManager());
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (1304, 730));
    h.move (650, 720);

    constexpr int opens = 12;
    for (int i = 0; i < opens; ++i)
    {
        SCOPED_TRACE ("opening " + std::to_string (i + 1));
        ASSERT_TRUE (h.clickUntil (settingsX, settingsY, [&] { return h.findWindow (settingsTitle).has_value(); }))
            << h.shownWindowTitles();
        // Its size and place once the window manager has framed it and it has settled.
        std::this_thread::sleep_for (300ms);
        const bool sized = h.waitForWindowOfSize (settingsTitle, 900, 550, 5s);
        EXPECT_TRUE (sized) << h.shownWindowTitles();
        EXPECT_TRUE (h.isCentredOverProgramWindow (settingsTitle)) << h.shownWindowTitles();
        if (! sized || i == 0)
            h.screenshotOf (settingsTitle, sized ? "wm-settings-window" : "wm-settings-window-wrong-size-" + std::to_string (i + 1));
        // A busy program can miss a close that comes while the window is still settling in
        // its frame; ask again until it is gone.
        bool closed = false;
        for (int attempt = 0; attempt < 5 && ! closed; ++attempt)
        {
            h.closeWindow (settingsTitle);
            closed = E2eHarness::waitUntil ([&] { return ! h.findWindow (settingsTitle).has_value(); }, 4s);
        }
        ASSERT_TRUE (closed) << h.shownWindowTitles();
    }
    EXPECT_EQ (h.stopProgram(), 0);
}

// On an X server that never had a window manager, then one starts and closes the settings
// window with its close button.
TEST (SecondaryWindowsUnderAWindowManager, SettingsWindowClosedByAWindowManagerThatCameLaterLeavesTheProgramRunning)
{
    if (windowManagerFromEnvironment())
        GTEST_SKIP() << "starts its own window manager";
    E2eHarness h (1920, 1080, E2eHarness::Desktop::bare);
    prepare (h);
    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (1304, 730));
    ASSERT_TRUE (h.clickUntil (settingsX, settingsY, [&] { return h.findWindow (settingsTitle).has_value(); }))
        << h.shownWindowTitles();

    ASSERT_TRUE (h.startWindowManager());
    // Framed: a title bar above the window.
    ASSERT_TRUE (E2eHarness::waitUntil ([&] {
        const auto w = h.findWindow (settingsTitle);
        return w && w->y - w->frameY > 4;
    })) << h.shownWindowTitles();
    std::this_thread::sleep_for (500ms);
    h.screenshotOf (settingsTitle, "wm-settings-window-framed-later");

    bool closed = false;
    for (int attempt = 0; attempt < 3 && ! closed && h.isRunning (h.program()); ++attempt)
    {
        ASSERT_TRUE (h.clickCloseButtonOf (settingsTitle)) << h.shownWindowTitles();
        closed = E2eHarness::waitUntil ([&] { return ! h.findWindow (settingsTitle).has_value() || ! h.isRunning (h.program()); }, 5s);
    }
    std::this_thread::sleep_for (1s);
    ASSERT_TRUE (h.isRunning (h.program())) << "the program ended with " << h.waitForExit (h.program(), 5s).value_or (-1) << ":\n"
                                            << h.programOutput();
    EXPECT_FALSE (h.findWindow (settingsTitle).has_value()) << h.shownWindowTitles();
    EXPECT_TRUE (h.window().has_value()) << h.shownWindowTitles();
    h.screenshot ("wm-main-window-after-settings-closed");
    EXPECT_EQ (h.stopProgram(), 0) << h.programOutput();
}
