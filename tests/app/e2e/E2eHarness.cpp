#include "e2e/E2eHarness.h"

#include <juce_graphics/juce_graphics.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zt::e2e
{

namespace
{

constexpr const char* programTitle = "VARSEL ZENTROP";

pid_t spawn (const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::filesystem::path& output,
             int keepFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    if (! output.empty())
    {
        posix_spawn_file_actions_addopen (&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    }
    juce::ignoreUnused (keepFd);
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back (const_cast<char*> (a.c_str()));
    args.push_back (nullptr);
    for (const auto& e : env)
        envp.push_back (const_cast<char*> (e.c_str()));
    envp.push_back (nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn (&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy (&actions);
    if (rc != 0)
        throw std::runtime_error ("cannot start " + argv[0] + ": " + std::strerror (rc));
    return pid;
}

std::optional<int> reap (pid_t pid, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        int status = 0;
        const pid_t r = ::waitpid (pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        if (r < 0)
            return std::nullopt;
        if (std::chrono::steady_clock::now() > end)
            return std::nullopt;
        std::this_thread::sleep_for (20ms);
    }
}

void endProcess (pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill (pid, SIGTERM);
    if (! reap (pid, 10s))
    {
        ::kill (pid, SIGKILL);
        reap (pid, 5s);
    }
}

std::string windowName (Display* d, Window w)
{
    std::string name;
    XTextProperty property {};
    if (XGetWMName (d, w, &property) != 0 && property.value != nullptr)
    {
        name.assign (reinterpret_cast<const char*> (property.value), property.nitems);
        XFree (property.value);
    }
    return name;
}

// A shown top-level window of a program: its own window and, under a window manager, the
// frame (a child of the root) that holds it.
struct Shown
{
    WindowGeometry geometry;
    std::string title;
};

// The program's window at or below a child of the root: a window manager puts a frame (and
// maybe a further parent) around each top-level window, which have no title of their own.
Window clientAtOrBelow (Display* d, Window w, int depth, std::string& title)
{
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (d, w, &attributes) == 0 || attributes.map_state != IsViewable)
        return 0;
    title = windowName (d, w);
    if (! title.empty())
        return w;
    if (depth == 0)
        return 0;
    Window rootWindow = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree (d, w, &rootWindow, &parent, &children, &count) != 0)
        for (unsigned int i = count; i-- > 0 && found == 0;)
            found = clientAtOrBelow (d, children[i], depth - 1, title);
    if (children != nullptr)
        XFree (children);
    return found;
}

// Every shown top-level window with a title, topmost first.
std::vector<Shown> shownWindows (Display* d)
{
    std::vector<Shown> shown;
    Window rootWindow = DefaultRootWindow (d), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (d, rootWindow, &rootWindow, &parent, &children, &count) == 0)
        return shown;
    for (unsigned int i = count; i-- > 0;)
    {
        std::string title;
        const Window client = clientAtOrBelow (d, children[i], 3, title);
        if (client == 0)
            continue;
        XWindowAttributes own {}, frame {};
        if (XGetWindowAttributes (d, client, &own) == 0 || XGetWindowAttributes (d, children[i], &frame) == 0)
            continue;
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates (d, client, rootWindow, 0, 0, &rx, &ry, &child);
        WindowGeometry g;
        g.x = rx;
        g.y = ry;
        g.width = own.width;
        g.height = own.height;
        g.id = client;
        g.frameX = frame.x;
        g.frameY = frame.y;
        g.frameWidth = frame.width + 2 * frame.border_width;
        g.frameHeight = frame.height + 2 * frame.border_width;
        shown.push_back ({ g, title });
    }
    if (children != nullptr)
        XFree (children);
    return shown;
}

} // namespace

struct E2eHarness::Connection
{
    Display* display = nullptr;
};

E2eHarness::E2eHarness (int displayWidth, int displayHeight, Desktop desktop)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-e2e-XXXXXX").string();
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot make a temporary folder");
    root = pattern;
    std::filesystem::create_directories (documentsFolder());
    std::filesystem::create_directories (root / "home");

    {
        std::ofstream registry (root / "registry");
        registry << "HKEY_CLASSES_ROOT\\CLSID\\{d22c20c2-29e3-41b7-9195-71b719824014}\\InprocServer32\t@\tREG_SZ\t" << ZT_SIM_LIBRARY
                 << "\n";
    }
    // This process drives the same bus as the program.
    ::setenv ("ZT_SIM_STATE", (root / "bus.state").c_str(), 1);
    ::setenv ("ZT_REGISTRY_FILE", (root / "registry").c_str(), 1);
    zsim::control::clearBus();

    startDisplay (displayWidth, displayHeight, desktop != Desktop::bare);
    if (desktop == Desktop::bare)
        return;
    if (const char* manager = std::getenv ("ZT_E2E_WINDOW_MANAGER"); manager != nullptr && std::string (manager) == "openbox")
        if (! startWindowManager())
            throw std::runtime_error ("openbox did not start on " + display);
}

E2eHarness::~E2eHarness()
{
    for (auto& p : others)
        endProcess (p.pid);
    endProcess (main.pid);
    endProcess (windowManager);
    if (connection != nullptr)
    {
        if (connection->display != nullptr)
            XCloseDisplay (connection->display);
        delete connection;
    }
    stopDisplay();
    std::error_code ec;
    std::filesystem::remove_all (root, ec);
}

void E2eHarness::startDisplay (int width, int height, bool protocolAtoms)
{
    int fds[2];
    if (::pipe (fds) != 0)
        throw std::runtime_error ("pipe failed");
    ::fcntl (fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back (*e);
    xvfb = spawn ({ "/usr/bin/Xvfb", "-displayfd", std::to_string (fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset" }, env,
                  root / "xvfb.log");
    ::close (fds[1]);
    std::string number;
    pollfd p { fds[0], POLLIN, 0 };
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end)
    {
        if (::poll (&p, 1, 200) <= 0)
            continue;
        char c = 0;
        const auto got = ::read (fds[0], &c, 1);
        if (got <= 0 || c == '\n')
            break;
        number.push_back (c);
    }
    ::close (fds[0]);
    if (number.empty())
        throw std::runtime_error ("Xvfb did not start");
    display = ":" + number;

    // A desktop's window manager has made the window-protocol atoms before any program starts;
    // the framework only uses them when they exist.
    auto* d = x().display;
    if (! protocolAtoms)
        return;
    for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "_NET_WM_STATE" })
        XInternAtom (d, atom, False);
    XSync (d, False);
}

bool E2eHarness::startWindowManager()
{
    if (windowManager > 0)
        return true;
    const auto home = root / "wm-home";
    std::filesystem::create_directories (home);
    std::vector<std::string> env { "DISPLAY=" + display, "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                   "XDG_CACHE_HOME=" + (home / ".cache").string(), "LANG=C.UTF-8" };
    if (const char* path = std::getenv ("PATH"))
        env.push_back (std::string ("PATH=") + path);
    windowManager = spawn ({ "/usr/bin/openbox", "--sm-disable" }, env, root / "openbox.log");
    // A running window manager names itself on the root window.
    auto* d = x().display;
    const Atom check = XInternAtom (d, "_NET_SUPPORTING_WM_CHECK", False);
    const bool up = waitUntil (
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            const bool has = XGetWindowProperty (d, DefaultRootWindow (d), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data)
                                 == Success
                             && items == 1;
            if (data != nullptr)
                XFree (data);
            return has || ::waitpid (windowManager, nullptr, WNOHANG) == windowManager;
        },
        30s);
    if (! up || ! isRunning (ProgramProcess { windowManager, {} }))
    {
        windowManager = -1;
        return false;
    }
    return true;
}

void E2eHarness::stopDisplay()
{
    endProcess (xvfb);
    xvfb = -1;
}

E2eHarness::Connection& E2eHarness::x()
{
    if (connection == nullptr)
    {
        // Windows come and go while they are looked at; a request on a gone one is no failure.
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
        connection = new Connection;
        connection->display = XOpenDisplay (display.c_str());
        if (connection->display == nullptr)
            throw std::runtime_error ("cannot open display " + display);
    }
    return *connection;
}

std::string E2eHarness::plugTandem6 (zsim::Firmware firmware)
{
    return zsim::control::plugNew (zsim::Model::tandem6, firmware);
}

std::string E2eHarness::plugTandem2 (zsim::Firmware firmware)
{
    return zsim::control::plugNew (zsim::Model::tandem2, firmware);
}

ProgramProcess E2eHarness::launch (const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<std::string> argv { ZT_PROGRAM_PATH };
    argv.insert (argv.end(), arguments.begin(), arguments.end());
    // The first entry of a name is the one the program reads.
    std::vector<std::string> env (environment);
    env.insert (env.end(), {
        "DISPLAY=" + display,
        "HOME=" + (root / "home").string(),
        "XDG_CONFIG_HOME=" + (root / "home" / ".config").string(),
        "XDG_STATE_HOME=" + (root / "home" / ".state").string(),
        "ZT_DOCUMENTS_DIR=" + documentsFolder().string(),
        "XDG_DOCUMENTS_DIR=" + documentsFolder().string(),
        "ZT_SHARED_DOCUMENTS_DIR=" + (root / "shared").string(),
        "ZT_SIM_STATE=" + (root / "bus.state").string(),
        "ZT_REGISTRY_FILE=" + (root / "registry").string(),
        "LANG=C.UTF-8",
    });
    for (const char* keep : { "PATH", "ZT_UPDATE_SERVER", "ZT_UPDATE_CHECK_TICKS" })
        if (const char* v = std::getenv (keep))
            env.push_back (std::string (keep) + "=" + v);
    ProgramProcess process;
    process.output = root / ("program-" + std::to_string (others.size() + (main.pid > 0 ? 1 : 0)) + ".log");
    process.pid = spawn (argv, env, process.output);
    // Every copy ends with the harness, whatever the test did with it.
    others.push_back (process);
    return process;
}

bool E2eHarness::startProgram (const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                               const std::vector<std::string>& environment)
{
    main = launch (arguments, environment);
    others.pop_back();
    // Ready means the window has been mapped, keeps its place and size from one look to the
    // next and shows painted content: the program then runs its message loop and handles
    // input and the window manager's messages. A window seen once may still be on its way
    // (mapped before the program's loop runs, or made anew).
    std::optional<WindowGeometry> last;
    int steadyLooks = 0;
    bool ended = false;
    const bool shown = waitUntil (
        [&] {
            const auto w = window();
            if (! w)
            {
                last.reset();
                steadyLooks = 0;
                ended = ! isRunning (main);
                return ended;
            }
            const bool same = last && last->x == w->x && last->y == w->y && last->width == w->width && last->height == w->height;
            steadyLooks = same && isPainted (*w) ? steadyLooks + 1 : 0;
            last = w;
            return steadyLooks >= 2;
        },
        timeout)
        && ! ended;
    if (! shown)
        std::fprintf (stderr, "the program showed no ready window (%s); its output:\n%s\n",
                      ended ? "it ended" : (last ? "a window that did not settle" : "no window"), programOutput().c_str());
    return shown;
}

bool E2eHarness::isPainted (const WindowGeometry& w)
{
    // A window that has not painted yet is one flat colour; a sparse grid of its pixels tells.
    auto* d = x().display;
    const int x0 = std::max (0, w.x), y0 = std::max (0, w.y);
    const int width = std::min (w.width - (x0 - w.x), DisplayWidth (d, DefaultScreen (d)) - x0);
    const int height = std::min (w.height - (y0 - w.y), DisplayHeight (d, DefaultScreen (d)) - y0);
    if (width <= 0 || height <= 0)
        return false;
    XImage* image = XGetImage (d, DefaultRootWindow (d), x0, y0, unsigned (width), unsigned (height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const auto first = XGetPixel (image, 0, 0);
    bool varied = false;
    for (int row = 0; row < 24 && ! varied; ++row)
        for (int col = 0; col < 24 && ! varied; ++col)
            varied = XGetPixel (image, col * (width - 1) / 23, row * (height - 1) / 23) != first;
    XDestroyImage (image);
    return varied;
}

std::optional<int> E2eHarness::waitForExit (const ProgramProcess& process, std::chrono::milliseconds timeout)
{
    auto status = reap (process.pid, timeout);
    if (status)
        for (auto* p : { &main })
            if (p->pid == process.pid)
                p->pid = -1;
    if (status)
        for (auto& p : others)
            if (p.pid == process.pid)
                p.pid = -1;
    return status;
}

bool E2eHarness::isRunning (const ProgramProcess& process) const
{
    if (process.pid <= 0)
        return false;
    // Looks without reaping, so waitForExit still gets the status.
    for (;;)
    {
        siginfo_t info {};
        if (::waitid (P_PID, id_t (process.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
            return info.si_pid == 0;
        if (errno != EINTR)
            return ::kill (process.pid, 0) == 0;
    }
}

std::optional<int> E2eHarness::stopProgram (std::chrono::milliseconds timeout)
{
    if (main.pid <= 0)
        return std::nullopt;
    ::kill (main.pid, SIGTERM);
    auto status = reap (main.pid, timeout);
    if (status)
        main.pid = -1;
    return status;
}

std::string E2eHarness::programOutput() const
{
    std::ifstream in (main.output);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<WindowGeometry> E2eHarness::window()
{
    return findWindow (programTitle);
}

std::optional<WindowGeometry> E2eHarness::findWindow (const std::string& title)
{
    for (const auto& w : shownWindows (x().display))
        if (w.title == title)
            return w.geometry;
    return std::nullopt;
}

bool E2eHarness::waitForWindowOfSize (const std::string& title, int width, int height, std::chrono::milliseconds timeout)
{
    return waitUntil (
        [&] {
            const auto w = findWindow (title);
            return w && w->width == width && w->height == height;
        },
        timeout);
}

int E2eHarness::countProgramWindows()
{
    int windows = 0;
    for (const auto& w : shownWindows (x().display))
        windows += w.title == programTitle ? 1 : 0;
    return windows;
}

std::string E2eHarness::shownWindowTitles()
{
    std::string titles;
    for (const auto& w : shownWindows (x().display))
        titles += (titles.empty() ? "\"" : ", \"") + w.title + "\" " + std::to_string (w.geometry.width) + " x "
                  + std::to_string (w.geometry.height) + " at (" + std::to_string (w.geometry.x) + ", " + std::to_string (w.geometry.y) + ")";
    return titles;
}

bool E2eHarness::waitForWindowSize (int naturalWidth_, int naturalHeight_, std::chrono::milliseconds timeout)
{
    const bool ok = waitUntil (
        [&] {
            const auto w = window();
            if (! w || w->height <= 0)
                return false;
            // The same aspect ratio (to a pixel of rounding) as the view's natural size.
            const double s = double (w->width) / naturalWidth_;
            return std::abs (s * naturalHeight_ - w->height) <= 1.5;
        },
        timeout);
    if (ok)
        setNaturalSize (naturalWidth_, naturalHeight_);
    return ok;
}

void E2eHarness::setNaturalSize (int naturalWidth_, int naturalHeight_)
{
    naturalWidth = naturalWidth_;
    naturalHeight = naturalHeight_;
}

float E2eHarness::scale()
{
    const auto w = window();
    return w ? viewScale (*w) : 1.0f;
}

// The program shows the whole view at the smaller of the two ratios, centred in the window.
float E2eHarness::viewScale (const WindowGeometry& w) const
{
    if (w.width <= 0 || w.height <= 0)
        return 1.0f;
    return std::min (float (w.width) / float (naturalWidth), float (w.height) / float (naturalHeight));
}

std::pair<int, int> E2eHarness::toDisplay (int px, int py)
{
    const auto w = window().value_or (WindowGeometry {});
    const float s = viewScale (w);
    const float left = w.width > 0 ? std::floor (std::max (0.0f, float (w.width) - naturalWidth * s) / 2.0f) : 0.0f;
    const float top = w.height > 0 ? std::floor (std::max (0.0f, float (w.height) - naturalHeight * s) / 2.0f) : 0.0f;
    return { w.x + int (std::lround (left + px * s)), w.y + int (std::lround (top + py * s)) };
}

void E2eHarness::move (int px, int py)
{
    auto* d = x().display;
    const auto [dx, dy] = toDisplay (px, py);
    XTestFakeMotionEvent (d, DefaultScreen (d), dx, dy, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (30ms);
}

void E2eHarness::click (int px, int py, int button)
{
    auto* d = x().display;
    move (px, py);
    XTestFakeButtonEvent (d, unsigned (button), True, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (30ms);
    XTestFakeButtonEvent (d, unsigned (button), False, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (60ms);
}

void E2eHarness::doubleClick (int px, int py)
{
    auto* d = x().display;
    move (px, py);
    for (int i = 0; i < 2; ++i)
    {
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        XTestFakeButtonEvent (d, 1, False, CurrentTime);
        XSync (d, False);
        std::this_thread::sleep_for (40ms);
    }
    std::this_thread::sleep_for (60ms);
}

void E2eHarness::drag (int fromX, int fromY, int toX, int toY, int steps)
{
    auto* d = x().display;
    move (fromX, fromY);
    XTestFakeButtonEvent (d, 1, True, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (30ms);
    for (int i = 1; i <= steps; ++i)
    {
        const auto [dx, dy] = toDisplay (fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        XTestFakeMotionEvent (d, DefaultScreen (d), dx, dy, CurrentTime);
        XSync (d, False);
        std::this_thread::sleep_for (20ms);
    }
    XTestFakeButtonEvent (d, 1, False, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (60ms);
}

void E2eHarness::scroll (int px, int py, int notches)
{
    auto* d = x().display;
    move (px, py);
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs (notches); ++i)
    {
        XTestFakeButtonEvent (d, button, True, CurrentTime);
        XTestFakeButtonEvent (d, button, False, CurrentTime);
        XSync (d, False);
        std::this_thread::sleep_for (30ms);
    }
}

void E2eHarness::pressKey (const std::string& keysymName)
{
    auto* d = x().display;
    const KeySym sym = XStringToKeysym (keysymName.c_str());
    const KeyCode code = XKeysymToKeycode (d, sym);
    if (code == 0)
        return;
    const bool shifted = XkbKeycodeToKeysym (d, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode (d, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent (d, shift, True, CurrentTime);
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent (d, shift, False, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (20ms);
}

void E2eHarness::typeText (const std::string& text)
{
    for (const char c : text)
    {
        std::string name;
        switch (c)
        {
            case ' ': name = "space"; break;
            case '.': name = "period"; break;
            case ',': name = "comma"; break;
            case '-': name = "minus"; break;
            case '_': name = "underscore"; break;
            case '/': name = "slash"; break;
            case '\n': name = "Return"; break;
            default: name = std::string (1, c); break;
        }
        pressKey (name);
    }
}

bool E2eHarness::requestWindowSize (int width, int height)
{
    auto* d = x().display;
    const auto w = window();
    if (! w)
        return false;
    XResizeWindow (d, Window (w->id), unsigned (width), unsigned (height));
    XSync (d, False);
    return true;
}

bool E2eHarness::requestWindowPosition (int px, int py)
{
    auto* d = x().display;
    const auto w = window();
    if (! w)
        return false;
    XMoveWindow (d, Window (w->id), px, py);
    XSync (d, False);
    return true;
}

bool E2eHarness::requestMaximised (bool maximised)
{
    auto* d = x().display;
    const auto w = window();
    if (! w)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window (w->id);
    event.xclient.message_type = XInternAtom (d, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximised ? 1 : 0; // add or remove
    event.xclient.data.l[1] = long (XInternAtom (d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = long (XInternAtom (d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent (d, DefaultRootWindow (d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync (d, False);
    return true;
}

std::optional<E2eHarness::SizeHints> E2eHarness::windowSizeHints()
{
    auto* d = x().display;
    const auto w = window();
    if (! w)
        return std::nullopt;
    XSizeHints hints {};
    long supplied = 0;
    SizeHints result;
    if (XGetWMNormalHints (d, Window (w->id), &hints, &supplied) == 0)
        return result;
    if ((hints.flags & PMinSize) != 0)
    {
        result.minWidth = hints.min_width;
        result.minHeight = hints.min_height;
    }
    if ((hints.flags & PMaxSize) != 0)
    {
        result.maxWidth = hints.max_width;
        result.maxHeight = hints.max_height;
    }
    if ((hints.flags & PAspect) != 0 && hints.min_aspect.x == hints.max_aspect.x && hints.min_aspect.y == hints.max_aspect.y)
    {
        result.aspectWidth = hints.min_aspect.x;
        result.aspectHeight = hints.min_aspect.y;
    }
    return result;
}

void E2eHarness::closeWindow (const std::string& title)
{
    auto* d = x().display;
    const auto w = findWindow (title);
    if (! w)
        return;
    const Atom protocols = XInternAtom (d, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom (d, "WM_DELETE_WINDOW", False);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window (w->id);
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long (deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (d, Window (w->id), False, NoEventMask, &event);
    XSync (d, False);
}

bool E2eHarness::clickCloseButtonOf (const std::string& title)
{
    const auto w = findWindow (title);
    if (! w || ! underWindowManager())
        return false;
    // The close button is the title bar's rightmost, a square as high as the bar's buttons.
    const int titleBar = w->y - w->frameY;
    if (titleBar <= 4)
        return false;
    clickOnDisplay (w->frameX + w->frameWidth - titleBar / 2 - 2, w->frameY + titleBar / 2, 100ms, 50ms);
    return true;
}

void E2eHarness::clickOnDisplay (int dx, int dy, std::chrono::milliseconds hover, std::chrono::milliseconds hold)
{
    auto* d = x().display;
    XTestFakeMotionEvent (d, DefaultScreen (d), dx, dy, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (hover);
    XTestFakeButtonEvent (d, 1, True, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (hold);
    XTestFakeButtonEvent (d, 1, False, CurrentTime);
    XSync (d, False);
    std::this_thread::sleep_for (60ms);
}

std::optional<std::uint32_t> E2eHarness::pixel (int px, int py)
{
    auto* d = x().display;
    const auto [dx, dy] = toDisplay (px, py);
    XImage* image = XGetImage (d, DefaultRootWindow (d), dx, dy, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const auto value = static_cast<std::uint32_t> (XGetPixel (image, 0, 0)) & 0xFFFFFF;
    XDestroyImage (image);
    return value;
}

namespace
{

// The pixels of a display rectangle as 0xRRGGBB values, row by row.
std::vector<std::uint32_t> grab (Display* d, int x0, int y0, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage (d, DefaultRootWindow (d), x0, y0, unsigned (width), unsigned (height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    pixels.reserve (std::size_t (width) * std::size_t (height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            pixels.push_back (static_cast<std::uint32_t> (XGetPixel (image, col, row)) & 0xFFFFFF);
    XDestroyImage (image);
    return pixels;
}

} // namespace

std::string E2eHarness::shotName (const std::string& name) const
{
    return underWindowManager() ? name + ".openbox" : name;
}

std::filesystem::path E2eHarness::screenshot (const std::string& name)
{
    return capture ([this] { return window(); }, name);
}

std::filesystem::path E2eHarness::screenshotOf (const std::string& title, const std::string& name)
{
    return capture ([this, title] { return findWindow (title); }, name);
}

std::filesystem::path E2eHarness::capture (const std::function<std::optional<WindowGeometry>()>& where, const std::string& name)
{
    const std::filesystem::path folder = ZT_E2E_SHOT_DIR;
    std::filesystem::create_directories (folder);
    const auto file = folder / (shotName (name) + ".png");

    // The window is taken once its painting has settled: two grabs 200 ms apart agree and
    // it is not one flat colour (a window that has not painted yet).
    auto* d = x().display;
    std::vector<std::uint32_t> pixels, previous;
    int x0 = 0, y0 = 0, cw = 0, ch = 0;
    const auto end = std::chrono::steady_clock::now() + 5s;
    for (;;)
    {
        XSync (d, False);
        // The frame with its title bar where a window manager draws one.
        const auto w = where();
        const int sx = w ? w->frameX : 0, sy = w ? w->frameY : 0;
        const int width = w ? w->frameWidth : DisplayWidth (d, DefaultScreen (d));
        const int height = w ? w->frameHeight : DisplayHeight (d, DefaultScreen (d));
        // Clipped to the display: a window may reach beyond it.
        x0 = std::max (0, sx);
        y0 = std::max (0, sy);
        cw = std::min (width - (x0 - sx), DisplayWidth (d, DefaultScreen (d)) - x0);
        ch = std::min (height - (y0 - sy), DisplayHeight (d, DefaultScreen (d)) - y0);
        if (cw <= 0 || ch <= 0)
            return file;
        pixels = grab (d, x0, y0, cw, ch);
        const bool flat = std::all_of (pixels.begin(), pixels.end(), [&] (auto p) { return p == pixels.front(); });
        if ((pixels == previous && ! flat) || std::chrono::steady_clock::now() > end)
            break;
        previous = pixels;
        std::this_thread::sleep_for (200ms);
    }
    if (pixels.size() != std::size_t (cw) * std::size_t (ch))
        return file;

    juce::Image picture (juce::Image::RGB, cw, ch, false);
    {
        juce::Image::BitmapData data (picture, juce::Image::BitmapData::writeOnly);
        for (int row = 0; row < ch; ++row)
            for (int col = 0; col < cw; ++col)
                data.setPixelColour (col, row, juce::Colour (static_cast<juce::uint32> (0xFF000000u | pixels[std::size_t (row) * std::size_t (cw) + std::size_t (col)])));
    }
    std::filesystem::remove (file);
    juce::FileOutputStream out (juce::File (file.string()));
    juce::PNGImageFormat png;
    if (out.openedOk())
        png.writeImageToStream (picture, out);
    return file;
}

bool E2eHarness::clickIn (const std::string& title, int px, int py)
{
    const auto w = findWindow (title);
    if (! w)
        return false;
    clickOnDisplay (w->x + px, w->y + py, 50ms, 30ms);
    return true;
}

std::optional<std::uint32_t> E2eHarness::pixelIn (const std::string& title, int px, int py)
{
    const auto w = findWindow (title);
    if (! w || px < 0 || py < 0 || px >= w->width || py >= w->height)
        return std::nullopt;
    auto* d = x().display;
    XImage* image = XGetImage (d, DefaultRootWindow (d), w->x + px, w->y + py, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const auto value = static_cast<std::uint32_t> (XGetPixel (image, 0, 0)) & 0xFFFFFF;
    XDestroyImage (image);
    return value;
}

bool E2eHarness::clickUntilIn (const std::string& title, int px, int py, const std::function<bool()>& condition,
                               std::chrono::milliseconds patience)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        clickIn (title, px, py);
        if (waitUntil (condition, patience))
            return true;
    }
    return false;
}

namespace
{

// Centres agree to a title bar's height: a window manager may put the frame, not the
// window inside it, where it was asked to.
bool centredOver (const WindowGeometry& w, int cx, int cy)
{
    const int slack = std::max (4, w.y - w.frameY + 4);
    return std::abs (w.x + w.width / 2 - cx) <= slack && std::abs (w.y + w.height / 2 - cy) <= slack;
}

} // namespace

bool E2eHarness::isCentredOverProgramWindow (const std::string& title, std::chrono::milliseconds patience)
{
    return waitUntil (
        [&] {
            const auto w = findWindow (title);
            const auto main = window();
            return w && main && centredOver (*w, main->x + main->width / 2, main->y + main->height / 2);
        },
        patience);
}

bool E2eHarness::isCentredOnDisplay (const std::string& title, std::chrono::milliseconds patience)
{
    auto* d = x().display;
    return waitUntil (
        [&] {
            const auto w = findWindow (title);
            return w && centredOver (*w, DisplayWidth (d, DefaultScreen (d)) / 2, DisplayHeight (d, DefaultScreen (d)) / 2);
        },
        patience);
}

bool E2eHarness::clickUntil (int px, int py, const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        click (px, py);
        if (waitUntil (condition, patience))
            return true;
    }
    return false;
}

bool E2eHarness::waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (50ms);
    }
}

} // namespace zt::e2e
