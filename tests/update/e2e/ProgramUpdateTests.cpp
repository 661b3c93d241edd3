// The update through the real program: its automatic check finds newer firmware on a
// zt-update-server on loopback, the user downloads and installs it in the update window,
// and the simulated unit runs the new firmware afterwards.

#include "e2e/E2eHarness.h"
#include "updateserver/UpdateServer.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

// The X headers come last: their macros would change the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

namespace ctl = zsim::control;
using namespace std::chrono_literals;

namespace
{

// The program's "Software update" window as the X server shows it.
class UpdateWindowOnDisplay
{
public:
    explicit UpdateWindowOnDisplay (const std::string& displayName) : display (XOpenDisplay (displayName.c_str())) {}
    ~UpdateWindowOnDisplay()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // The window's top-left corner on the display, when it is shown.
    std::optional<std::pair<int, int>> find()
    {
        if (display == nullptr)
            return std::nullopt;
        return search (DefaultRootWindow (display));
    }

    // Clicks at a point of the window's page.
    bool click (int x, int y)
    {
        const auto corner = find();
        if (! corner)
            return false;
        XTestFakeMotionEvent (display, -1, corner->first + x, corner->second + y, 0);
        XTestFakeButtonEvent (display, 1, True, 0);
        XTestFakeButtonEvent (display, 1, False, 0);
        XFlush (display);
        return true;
    }

    // Clicks until the condition holds, at most three times: a click that comes while the
    // program is busy with the window it has just shown can be lost.
    bool clickUntil (int x, int y, const std::function<bool()>& condition, std::chrono::milliseconds patience = 10s)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (click (x, y) && zt::e2e::E2eHarness::waitUntil (condition, patience))
                return true;
        return false;
    }

private:
    std::optional<std::pair<int, int>> search (Window window)
    {
        XTextProperty name {};
        if (XGetWMName (display, window, &name) != 0 && name.value != nullptr)
        {
            const bool match = std::string (reinterpret_cast<const char*> (name.value), name.nitems) == "Software update";
            XFree (name.value);
            XWindowAttributes attributes {};
            if (match && XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            {
                int x = 0, y = 0;
                Window child = 0;
                XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
                return std::make_pair (x, y);
            }
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return std::nullopt;
        std::optional<std::pair<int, int>> found;
        for (unsigned int i = 0; i < count && ! found; ++i)
            found = search (children[i]);
        if (children != nullptr)
            XFree (children);
        return found;
    }

    Display* display;
};

std::filesystem::path makeDfu (const std::filesystem::path& folder, const char* model, const char* version)
{
    const auto file = folder / (std::string (model) + "-" + version + ".dfu");
    juce::ChildProcess tool;
    if (! tool.start (juce::StringArray { ZT_SIMCTL, "make-dfu", model, version, file.string() }))
        return {};
    tool.waitForProcessToFinish (30000);
    return file;
}

int requestsTo (const zt::updateserver::Server& server, const std::string& path)
{
    int count = 0;
    for (const auto& request : server.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

// Whether the program has begun to download: it asks for the download page, then the file.
bool downloadBegun (const zt::updateserver::Server& server)
{
    for (const auto& request : server.requests())
        if (request.path.rfind ("/driver/download", 0) == 0 || request.path.rfind ("/driver/files/", 0) == 0)
            return true;
    return false;
}

// Whether the update window's main button reads "Install update": its text begins well left
// of where "Cancel" (the button's text while downloading) and "Download" begin, so dark text
// pixels in that strip of the green button are drawn only once the download has finished and
// was checked. The file is on disk in full a moment before that: a click then would cancel.
bool showsInstallUpdate (zt::e2e::E2eHarness& h)
{
    for (int y = 142; y <= 158; y += 2)
        for (int x = 288; x <= 302; x += 2)
            if (const auto colour = h.pixelIn ("Software update", x, y))
                if (((*colour >> 16) & 0xFF) < 0x40 && ((*colour >> 8) & 0xFF) < 0x40 && (*colour & 0xFF) < 0x40)
                    return true;
    return false;
}

struct Road
{
    const char* model;
    const char* device;
    zsim::Firmware from;
    const char* offered;
    zsim::Firmware expected;
    int width, height;
};

void PrintTo (const Road& road, std::ostream* out)
{
    *out << road.model;
}

// Points the program at the server and makes its automatic check come after 150 ticks of its
// 20 ms poll instead of 1500: the check itself is the same, and a loaded machine whose
// ticks come late cannot stretch the wait beyond the test's patience.
class ServerForTheProgram
{
public:
    explicit ServerForTheProgram (const zt::updateserver::Server& server)
    {
        ::setenv ("ZT_UPDATE_ROOT", server.root().c_str(), 1);
        ::setenv ("ZT_UPDATE_SERVER", server.root().c_str(), 1);
        ::setenv ("ZT_UPDATE_CHECK_TICKS", "150", 1);
    }
    ~ServerForTheProgram()
    {
        ::unsetenv ("ZT_UPDATE_ROOT");
        ::unsetenv ("ZT_UPDATE_SERVER");
        ::unsetenv ("ZT_UPDATE_CHECK_TICKS");
    }
};

class ProgramUpdate : public ::testing::TestWithParam<Road>
{
};

} // namespace

TEST_P (ProgramUpdate, AutomaticCheckFindsFirmwareThatIsDownloadedAndWrittenIntoTheUnit)
{
    const auto road = GetParam();
    zt::e2e::E2eHarness h;
    const auto serial = std::string (road.model) == "tandem6" ? h.plugTandem6 (road.from) : h.plugTandem2 (road.from);

    const auto offered = makeDfu (h.folder(), road.model, road.offered);
    ASSERT_TRUE (std::filesystem::exists (offered));
    // Firmware only, as the recipe for trying an update gives it: the program query is
    // answered with the program's own version.
    zt::updateserver::Config config;
    config.offers[road.device] = { road.offered, offered.string() };
    zt::updateserver::Server server (config);
    std::string error;
    ASSERT_TRUE (server.start (error)) << error;
    const ServerForTheProgram pointed (server);

    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (road.width, road.height));

    // The automatic check runs after its countdown.
    UpdateWindowOnDisplay updateWindow (h.displayName());
    ASSERT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] { return updateWindow.find().has_value(); }, 90s))
        << server.requests().size() << " requests; " << h.programOutput();
    const auto requests = server.requests();
    ASSERT_GE (requests.size(), 2u);
    EXPECT_EQ (requests[1].query, std::string ("device=") + road.device);
    EXPECT_NE (requests[1].userAgent.find ("/5.1.1 (Unknown OS; "), std::string::npos) << requests[1].userAgent;
    EXPECT_TRUE (h.waitForWindowOfSize ("Software update", 420, 190)) << h.shownWindowTitles();
    EXPECT_TRUE (h.isCentredOnDisplay ("Software update")) << h.shownWindowTitles();
    juce::Thread::sleep (300);
    h.screenshotOf ("Software update", std::string ("program-offer-") + road.model);
    EXPECT_FALSE (showsInstallUpdate (h)) << "the offer's button reads as \"Install update\"";

    // "Download", then "Install update" on the same spot.
    ASSERT_TRUE (updateWindow.clickUntil (258 + 76, 134 + 16, [&] { return downloadBegun (server); })) << "Download";
    const auto downloaded = h.programFolder() / "Updates" / (std::string (road.model) == "tandem6" ? "zt6FirmwareUpdate.dfu" : "zt2FirmwareUpdate.dfu");
    ASSERT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] {
        return requestsTo (server, "/driver/files/" + offered.filename().string()) == 1 && std::filesystem::exists (downloaded)
               && std::filesystem::file_size (downloaded) == std::filesystem::file_size (offered);
    }, 30s));
    ASSERT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] { return showsInstallUpdate (h); }, 30s)) << "Install update";
    h.screenshotOf ("Software update", std::string ("program-downloaded-") + road.model);
    ASSERT_TRUE (updateWindow.clickUntil (258 + 76, 134 + 16, [&] {
        const auto unit = ctl::unit (serial);
        return ! unit || unit->dfu || unit->firmware == road.expected;
    })) << "Install update";

    EXPECT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] {
        const auto unit = ctl::unit (serial);
        return unit && ! unit->dfu && unit->firmware == road.expected;
    }, 90s)) << h.programOutput();
    juce::Thread::sleep (500);
    h.screenshotOf ("Software update", std::string ("program-written-") + road.model);
    h.stopProgram();
}

INSTANTIATE_TEST_SUITE_P (BothModels, ProgramUpdate,
                          ::testing::Values (Road { "tandem6", "Tandem6", { 2, 3, 0 }, "2.3.1", { 2, 3, 1 }, 1304, 730 },
                                             Road { "tandem2", "ZT-Tandem-Home", { 1, 4, 0 }, "1.5.0", { 1, 5, 0 }, 773, 396 }),
                          [] (const auto& info) { return std::string (info.param.model); });

// "Check for updates" in the six-channel settings while nothing newer is on offer: the update
// window opens at its own size, centred on the display, with the "No update available" page.
TEST (ProgramUpdateCheck, CheckForUpdatesWithNothingNewerOpensTheUpdateWindow)
{
    zt::e2e::E2eHarness h;
    h.plugTandem6 ({ 2, 3, 0 });
    std::filesystem::create_directories (h.programFolder());
    {
        std::ofstream settings (h.programFolder() / "Zentrop.settings");
        settings << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                    "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
                    "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
    }
    const auto firmware = makeDfu (h.folder(), "tandem6", "2.3.0");
    zt::updateserver::Config config;
    config.offers["Tandem6"] = { "2.3.0", firmware.string() };
    config.offers["ZT3-win"] = { "5.1.1", firmware.string() };
    zt::updateserver::Server server (config);
    std::string error;
    ASSERT_TRUE (server.start (error)) << error;
    const ServerForTheProgram pointed (server);

    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (1304, 730));
    // The header's settings button; "Check for updates" at (472, 128, 155, 28) of the settings window.
    ASSERT_TRUE (h.clickUntil (1264, 33, [&] { return h.findWindow ("Settings").has_value(); })) << h.shownWindowTitles();
    ASSERT_TRUE (h.waitForWindowOfSize ("Settings", 900, 550)) << h.shownWindowTitles();
    ASSERT_TRUE (h.clickUntilIn ("Settings", 550, 142, [&] { return h.findWindow ("Software update").has_value(); }))
        << h.shownWindowTitles() << "\n" << h.programOutput();
    EXPECT_TRUE (h.waitForWindowOfSize ("Software update", 420, 190)) << h.shownWindowTitles();
    EXPECT_TRUE (h.isCentredOnDisplay ("Software update")) << h.shownWindowTitles();
    EXPECT_GE (server.requests().size(), 1u);
    juce::Thread::sleep (300);
    h.screenshotOf ("Software update", "program-check-no-update");
    EXPECT_EQ (h.stopProgram(), 0);
}

TEST (ProgramInstallerUpdate, NewerProgramIsDownloadedVerifiedStartedWithTheTokenAndTheProgramQuits)
{
    zt::e2e::E2eHarness h;
    h.plugTandem2 ({ 1, 4, 0 });

    // The installer stands in as a script that notes how it was started.
    const auto record = h.folder() / "installer-started.txt";
    const auto installer = h.folder() / "installer";
    {
        juce::File (installer.string())
            .replaceWithText ("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + juce::String (record.string()) + "'\n", false, false, "\n");
    }
    const auto firmware = makeDfu (h.folder(), "tandem2", "1.4.0");
    zt::updateserver::Config config;
    config.offers["ZT3-win"] = { "5.2.0", installer.string() };
    config.offers["ZT-Tandem-Home"] = { "1.4.0", firmware.string() };
    zt::updateserver::Server server (config);
    std::string error;
    ASSERT_TRUE (server.start (error)) << error;
    const ServerForTheProgram pointed (server);

    ASSERT_TRUE (h.startProgram()) << h.programOutput();
    ASSERT_TRUE (h.waitForWindowSize (773, 396));
    UpdateWindowOnDisplay updateWindow (h.displayName());
    ASSERT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] { return updateWindow.find().has_value(); }, 90s))
        << server.requests().size() << " requests; " << h.programOutput();
    EXPECT_TRUE (h.waitForWindowOfSize ("Software update", 420, 190)) << h.shownWindowTitles();
    EXPECT_TRUE (h.isCentredOnDisplay ("Software update")) << h.shownWindowTitles();
    juce::Thread::sleep (300);
    h.screenshotOf ("Software update", "program-offer-installer");
    EXPECT_FALSE (showsInstallUpdate (h)) << "the offer's button reads as \"Install update\"";

    ASSERT_TRUE (updateWindow.clickUntil (258 + 76, 134 + 16, [&] { return downloadBegun (server); })) << "Download";
    const auto downloaded = h.programFolder() / "Updates" / "zt6ApplicationUpdate.exe";
    ASSERT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] {
        return std::filesystem::exists (downloaded) && std::filesystem::file_size (downloaded) == std::filesystem::file_size (installer);
    }, 30s));
    ASSERT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] { return showsInstallUpdate (h); }, 30s)) << "Install update";
    h.screenshotOf ("Software update", "program-downloaded-installer");
    ASSERT_TRUE (updateWindow.clickUntil (258 + 76, 134 + 16, [&] { return ! h.isRunning (h.program()) || std::filesystem::exists (record); }))
        << "Install update";

    EXPECT_TRUE (h.waitForExit (h.program(), 30s).has_value());
    EXPECT_TRUE (zt::e2e::E2eHarness::waitUntil ([&] { return std::filesystem::exists (record); }, 15s));
    EXPECT_EQ (juce::File (record.string()).loadFileAsString(), "1|BF09AE48-3192-4A27-AF21-6D9EAA5D5015");
}
