#pragma once

// End-to-end harness: the real program under its own Xvfb server, with its own simulated bus,
// registry and Documents folder in a fresh temporary folder.
//
// Usage (link zt_e2e; the program is built first):
//
//   #include "e2e/E2eHarness.h"
//   namespace ctl = zsim::control;
//
//   TEST (MixerEndToEnd, PhantomPowerReachesTheUnit)
//   {
//       zt::e2e::E2eHarness h;                          // display, folders, env of this process
//       const auto serial = h.plugTandem6();            // a TANDEM 6 on the simulated bus
//       ASSERT_TRUE (h.startProgram());                 // waits for the program's window
//       ASSERT_TRUE (h.waitForWindowSize (1304, 730));  // the six-channel screen is up
//       h.click (120, 380);                             // natural coordinates of the screen
//       EXPECT_TRUE (h.waitUntil ([&] { return ctl::recordBytes (serial, 3)->at (10) == 1; }));
//       h.screenshot ("mixer-phantom-on");              // <build>/e2e-screenshots/mixer-phantom-on.png
//   }
//
// Coordinates given to click/move/drag are in the natural layout of the shown screen
// (1304 x 730 six-channel, 773 x 396 two-channel, 600 x 300 no device); they are scaled by
// the window's current scale (the smaller of its two ratios to that size, the view centred in
// the window) and moved by its position on the display. Everything the
// program does is read from the simulated units (zsim::control, which this process drives on
// the same bus file), not from the widgets. The destructor ends the program and the display
// and removes the folder; the screenshots stay in the build folder.

#include "zelmar_sim/SimControl.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt::e2e
{

using namespace std::chrono_literals;

// Where a window of the program lies on the display, in display pixels: its own area and,
// under a window manager, the frame around it with the title bar (the same as the window's
// own area on a bare display).
struct WindowGeometry
{
    int x = 0, y = 0, width = 0, height = 0;
    unsigned long id = 0; // the X window
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

// One started copy of the program.
struct ProgramProcess
{
    pid_t pid = -1;
    std::filesystem::path output; // its stdout and stderr
};

class E2eHarness
{
public:
    // Makes the folder, starts a display of that size and points this process's simulator
    // at the folder's bus file (empty: no unit plugged in). When ZT_E2E_WINDOW_MANAGER is
    // "openbox", a window manager runs on the display as well, started before the program.
    // A bare desktop has no window manager and, as an X server that never had one, none of
    // the window-protocol atoms that a window manager makes.
    enum class Desktop { asTheEnvironmentSays, bare };
    explicit E2eHarness (int displayWidth = 1920, int displayHeight = 1080, Desktop desktop = Desktop::asTheEnvironmentSays);
    ~E2eHarness();

    E2eHarness (const E2eHarness&) = delete;
    E2eHarness& operator= (const E2eHarness&) = delete;

    const std::filesystem::path& folder() const { return root; }
    std::filesystem::path documentsFolder() const { return root / "Documents"; }
    // "VARSEL/ZENTROP" below the Documents folder: settings, translations, help texts.
    std::filesystem::path programFolder() const { return documentsFolder() / "VARSEL" / "ZENTROP"; }
    const std::string& displayName() const { return display; }

    // Starts openbox on the display and waits until it manages the windows there; false when
    // it does not come up. The constructor calls it when the environment asks for it.
    bool startWindowManager();
    bool underWindowManager() const { return windowManager > 0; }

    // Units on the simulated bus; each returns the serial.
    std::string plugTandem6 (zsim::Firmware firmware = { 2, 3, 0 });
    std::string plugTandem2 (zsim::Firmware firmware = { 1, 4, 0 });

    // Starts the program (the main copy) and waits until its window is shown, settled and
    // painted; false when the program ends first or the time runs out.
    // "NAME=value" entries of environment take the place of the harness's own (LANG, say).
    bool startProgram (const std::vector<std::string>& arguments = {}, std::chrono::milliseconds timeout = 60s,
                       const std::vector<std::string>& environment = {});
    // Starts another copy without waiting for anything; "NAME=value" entries of environment
    // take the place of the harness's own.
    ProgramProcess launch (const std::vector<std::string>& arguments = {}, const std::vector<std::string>& environment = {});
    // Exit status of a copy once it ended (its exit code, or 128 + signal); nullopt on time-out.
    std::optional<int> waitForExit (const ProgramProcess& process, std::chrono::milliseconds timeout = 40s);
    bool isRunning (const ProgramProcess& process) const;
    const ProgramProcess& program() const { return main; }
    // Asks the main copy to end (SIGTERM) and returns its exit status.
    std::optional<int> stopProgram (std::chrono::milliseconds timeout = 40s);
    std::string programOutput() const;

    // The main copy's window; nullopt while none is shown.
    std::optional<WindowGeometry> window();
    // The topmost shown top-level window of that title (a secondary window of the program),
    // inside a window manager's frame or not; nullopt while none is shown.
    std::optional<WindowGeometry> findWindow (const std::string& title);
    // Waits until a window of that title shows with its own area of that size.
    bool waitForWindowOfSize (const std::string& title, int width, int height, std::chrono::milliseconds timeout = 15s);
    // Number of shown top-level windows titled "VARSEL ZENTROP" on the display.
    int countProgramWindows();
    // Titles of every shown top-level window on the display, for failure messages.
    std::string shownWindowTitles();
    // Waits until the window's size is the given natural size at its current scale, i.e.
    // its aspect ratio and size match that view (at scale 1 on a large display).
    bool waitForWindowSize (int naturalWidth, int naturalHeight, std::chrono::milliseconds timeout = 30s);
    // The natural width of the view the window shows, as the last waitForWindowSize saw it.
    void setNaturalSize (int naturalWidth, int naturalHeight);
    float scale();

    // Input through the X server, at natural coordinates of the shown view.
    void move (int x, int y);
    void click (int x, int y, int button = 1);
    void doubleClick (int x, int y);
    void drag (int fromX, int fromY, int toX, int toY, int steps = 10);
    void scroll (int x, int y, int notches); // positive: up
    void typeText (const std::string& text);
    // A key by X keysym name ("Return", "Escape", "Tab", "BackSpace", "a" ...).
    void pressKey (const std::string& keysymName);

    // Asks for the main copy's window another size or place as another program does (a
    // configure request, which a window manager may change or refuse); false without a window.
    bool requestWindowSize (int width, int height);
    bool requestWindowPosition (int x, int y);
    // Asks the window manager to maximise the main copy's window both ways, or to take that
    // back (EWMH).
    bool requestMaximised (bool maximised = true);
    // The size limits and aspect ratio the main copy's window gave the window manager
    // (WM_NORMAL_HINTS, in the window's own pixels); nullopt without a window.
    struct SizeHints
    {
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
        int aspectWidth = 0, aspectHeight = 0; // 0 when none was given
    };
    std::optional<SizeHints> windowSizeHints();

    // Asks the window (by default the main copy's) to close as a window manager does for its
    // close button (WM_DELETE_WINDOW).
    void closeWindow (const std::string& title = "VARSEL ZENTROP");
    // Clicks the close button in the title bar that the window manager draws around the
    // window of that title; false when there is no such window or no window manager.
    bool clickCloseButtonOf (const std::string& title);

    // Writes the window (or the whole display when no window is shown) as
    // <build>/e2e-screenshots/<name>.png and returns the path; under a window manager the
    // frame with its title bar is in the picture too, and ".openbox" ends the name.
    std::filesystem::path screenshot (const std::string& name);
    // The same for the window of that title (the whole display when none is shown).
    std::filesystem::path screenshotOf (const std::string& title, const std::string& name);
    // The name a screenshot gets: ".openbox" added under a window manager, so the pictures
    // of both runs of a test stay side by side.
    std::string shotName (const std::string& name) const;
    // The colour (0xRRGGBB) of the window's pixel at natural coordinates.
    std::optional<std::uint32_t> pixel (int x, int y);

    // Clicks and pixels of the shown window of that title (a secondary window), at its own
    // pixel coordinates wherever it stands now; false or nullopt while it is not shown.
    bool clickIn (const std::string& title, int x, int y);
    std::optional<std::uint32_t> pixelIn (const std::string& title, int x, int y);
    bool clickUntilIn (const std::string& title, int x, int y, const std::function<bool()>& condition,
                       std::chrono::milliseconds patience = 8s);
    // Whether the window of that title stands, or comes to stand within the patience, centred
    // over the main copy's window (to the height of a title bar, which a window manager adds
    // above it): a window manager may frame a window in one place and then move it.
    bool isCentredOverProgramWindow (const std::string& title, std::chrono::milliseconds patience = 5s);
    // The same, centred on the display.
    bool isCentredOnDisplay (const std::string& title, std::chrono::milliseconds patience = 5s);

    // Clicks until the condition holds, at most three times: a click can be lost while the
    // program is busy with a window or a section that has only just appeared. The patience
    // must be long enough that a click which did take shows before the next could undo it.
    bool clickUntil (int x, int y, const std::function<bool()>& condition, std::chrono::milliseconds patience = 8s);

    // Polls a condition every 50 ms until it holds; false when the time runs out.
    static bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s);

    // The program waits this long after a unit arrives before it looks at the bus.
    static constexpr std::chrono::milliseconds arrivalSettle { 5000 };

private:
    void startDisplay (int width, int height, bool protocolAtoms);
    void stopDisplay();
    std::filesystem::path capture (const std::function<std::optional<WindowGeometry>()>& where, const std::string& name);
    struct Connection;
    Connection& x();
    std::pair<int, int> toDisplay (int x, int y);
    float viewScale (const WindowGeometry& w) const;
    // A left click at a point of the display, the pointer resting there first.
    void clickOnDisplay (int x, int y, std::chrono::milliseconds hover, std::chrono::milliseconds hold);
    bool isPainted (const WindowGeometry& w);

    std::filesystem::path root;
    std::string display;
    pid_t xvfb = -1;
    pid_t windowManager = -1;
    ProgramProcess main;
    std::vector<ProgramProcess> others;
    Connection* connection = nullptr;
    int naturalWidth = 600, naturalHeight = 300;
};

} // namespace zt::e2e
