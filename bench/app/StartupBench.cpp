// Starts a GUI program on its own Xvfb display and reports the time to its first painted frame,
// its CPU use over 60 s with nothing moving, how often its threads were put on a processor in
// that time, and its resident memory. With "moving", the
// simulated input signal changes every 20 ms while the CPU use is measured (zt-meter-mover,
// from the same folder as this tool), so every level meter moves on every tick. With "tandem2",
// the bus holds one TANDEM 2 in place of the TANDEM 6.
//
//   zt-startup-bench <program> <window title> [seconds] [moving|tandem2]
//
// The program runs with a fresh simulated bus (one TANDEM 6), registry and Documents folder in a
// temporary folder. Prints one line: first-frame ms, idle CPU %, RSS MiB.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <zelmar_sim/SimControl.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

pid_t spawn (std::vector<std::string> argv, const std::vector<std::string>& env, const std::string& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    std::vector<char*> args, envp;
    for (auto& a : argv)
        args.push_back (a.data());
    args.push_back (nullptr);
    for (const auto& e : env)
        envp.push_back (const_cast<char*> (e.c_str()));
    envp.push_back (nullptr);
    pid_t pid = -1;
    if (posix_spawn (&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);
    return pid;
}

void stop (pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill (pid, SIGTERM);
    for (int i = 0; i < 200; ++i)
    {
        if (::waitpid (pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for (25ms);
    }
    ::kill (pid, SIGKILL);
    ::waitpid (pid, nullptr, 0);
}

// Nanoseconds a process has run on a processor, and how many times it was put on one (each
// wake-up of a thread counts), summed over its threads. The scheduler's own count is exact;
// the user and system times of /proc/<pid>/stat are sampled at the clock tick, which misses
// most of a program that runs in short bursts 50 times a second.
struct SchedulerCounts
{
    long long onCpuNs = 0;
    long long timesRun = 0;
};

SchedulerCounts schedulerCounts (pid_t pid)
{
    SchedulerCounts total;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator ("/proc/" + std::to_string (pid) + "/task", ec))
    {
        std::ifstream in (task.path() / "schedstat");
        long long onCpu = 0, waiting = 0, runs = 0;
        if (in >> onCpu >> waiting >> runs)
        {
            total.onCpuNs += onCpu;
            total.timesRun += runs;
        }
    }
    return total;
}

double rssMiB (pid_t pid)
{
    std::ifstream in ("/proc/" + std::to_string (pid) + "/status");
    std::string line;
    while (std::getline (in, line))
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::atof (line.c_str() + 6) / 1024.0;
    return 0.0;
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

// True once the titled window is shown and holds a pixel that is not the unpainted black.
bool painted (Display* d, const std::string& title)
{
    Window root = DefaultRootWindow (d), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (d, root, &root, &parent, &children, &count) == 0)
        return false;
    bool result = false;
    for (unsigned int i = 0; i < count && ! result; ++i)
    {
        XWindowAttributes a {};
        if (XGetWindowAttributes (d, children[i], &a) == 0 || a.map_state != IsViewable || windowName (d, children[i]) != title)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates (d, children[i], root, 0, 0, &x, &y, &child);
        // The middle row of the window is enough to see the first paint.
        if (XImage* image = XGetImage (d, root, x, y + a.height / 2, unsigned (a.width), 1, AllPlanes, ZPixmap))
        {
            for (int col = 0; col < a.width && ! result; ++col)
                result = (XGetPixel (image, col, 0) & 0xFFFFFF) != 0;
            XDestroyImage (image);
        }
    }
    if (children != nullptr)
        XFree (children);
    return result;
}

} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: %s <program> <window title> [seconds] [moving|tandem2]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1], title = argv[2];
    const int idleSeconds = argc > 3 ? std::atoi (argv[3]) : 60;
    const bool moving = argc > 4 && std::string (argv[4]) == "moving";
    const bool tandem2 = argc > 4 && std::string (argv[4]) == "tandem2";
    const auto mover = std::filesystem::absolute (argv[0]).parent_path() / "zt-meter-mover";

    std::string pattern = (std::filesystem::temp_directory_path() / "zt-bench-XXXXXX").string();
    if (::mkdtemp (pattern.data()) == nullptr)
        return 1;
    const std::filesystem::path dir = pattern;
    std::filesystem::create_directories (dir / "Documents");
    std::filesystem::create_directories (dir / "home");

    if (tandem2)
    {
        ::setenv ("ZT_SIM_STATE", (dir / "bus.state").c_str(), 1);
        zsim::control::clearBus();
        zsim::control::plugNew (zsim::Model::tandem2, zsim::currentTandem2Firmware);
    }

    int fds[2];
    if (::pipe (fds) != 0)
        return 1;
    ::fcntl (fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back (*e);
    const pid_t xvfb = spawn ({ "/usr/bin/Xvfb", "-displayfd", std::to_string (fds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp" },
                             env, (dir / "xvfb.log").string());
    ::close (fds[1]);
    std::string number;
    char c = 0;
    pollfd p { fds[0], POLLIN, 0 };
    while (::poll (&p, 1, 30000) > 0 && ::read (fds[0], &c, 1) == 1 && c != '\n')
        number.push_back (c);
    ::close (fds[0]);
    if (number.empty())
    {
        std::fprintf (stderr, "Xvfb did not start\n");
        stop (xvfb);
        return 1;
    }
    const std::string display = ":" + number;
    Display* d = XOpenDisplay (display.c_str());
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    std::vector<std::string> programEnv {
        "DISPLAY=" + display,
        "HOME=" + (dir / "home").string(),
        "ZT_DOCUMENTS_DIR=" + (dir / "Documents").string(),
        "ZT_SIM_STATE=" + (dir / "bus.state").string(),
        "ZT_SHARED_DOCUMENTS_DIR=" + (dir / "shared").string(),
        "LANG=C.UTF-8",
    };
    if (const char* registry = std::getenv ("ZT_REGISTRY_FILE"))
        programEnv.push_back (std::string ("ZT_REGISTRY_FILE=") + registry);

    const auto started = Clock::now();
    const pid_t pid = spawn ({ program }, programEnv, (dir / "program.log").string());
    std::optional<double> firstFrameMs;
    while (Clock::now() - started < 60s)
    {
        if (painted (d, title))
        {
            firstFrameMs = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
            break;
        }
        if (::waitpid (pid, nullptr, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for (2ms);
    }
    XCloseDisplay (d);

    double cpuPercent = -1.0, rss = 0.0, runsPerSecond = 0.0;
    if (firstFrameMs)
    {
        // Let the start-up finish before idling is measured.
        std::this_thread::sleep_for (3s);
        pid_t moverPid = -1;
        if (moving)
        {
            auto moverEnv = programEnv;
            moverEnv.push_back ("PATH=/usr/bin:/bin");
            moverPid = spawn ({ mover.string(), std::to_string (idleSeconds + 2) }, moverEnv, (dir / "mover.log").string());
            // Let the first changes reach the screen before measuring.
            std::this_thread::sleep_for (1s);
        }
        const auto before = schedulerCounts (pid);
        const auto from = Clock::now();
        std::this_thread::sleep_for (std::chrono::seconds (idleSeconds));
        const auto after = schedulerCounts (pid);
        const double seconds = std::chrono::duration<double> (Clock::now() - from).count();
        cpuPercent = 100.0 * double (after.onCpuNs - before.onCpuNs) / 1.0e9 / seconds;
        runsPerSecond = double (after.timesRun - before.timesRun) / seconds;
        rss = rssMiB (pid);
        if (moverPid > 0)
            ::waitpid (moverPid, nullptr, 0);
    }
    stop (pid);
    stop (xvfb);
    std::error_code ec;
    std::filesystem::remove_all (dir, ec);

    if (! firstFrameMs)
    {
        std::fprintf (stderr, "%s: no painted window titled \"%s\"\n", program.c_str(), title.c_str());
        return 1;
    }
    const std::string name = title + (tandem2 ? " (TANDEM 2)" : "");
    std::printf ("%-28s first frame %7.0f ms   %s CPU %5.2f %% (%d s)   RSS %6.1f MiB   %5.0f runs/s\n", name.c_str(),
                 *firstFrameMs, moving ? "moving" : "idle", cpuPercent, idleSeconds, rss, runsPerSecond);
    return 0;
}
