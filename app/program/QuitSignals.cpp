#include "app/program/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace varsel
{

namespace
{

int quitPipe[2] = { -1, -1 };
std::function<void()> quitCallback;
constexpr int quitSignals[] = { SIGTERM, SIGINT, SIGHUP };

extern "C" void onQuitSignal (int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (quitPipe[1], &byte, 1);
}

} // namespace

void installQuitSignals (std::function<void()> onQuit)
{
    if (quitPipe[0] >= 0)
        return;
    if (::pipe2 (quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    quitCallback = std::move (onQuit);
    juce::LinuxEventLoop::registerFdCallback (quitPipe[0], [] (int fd) {
        char buffer[16];
        while (::read (fd, buffer, sizeof buffer) > 0)
        {
        }
        if (quitCallback)
            quitCallback();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : quitSignals)
        ::sigaction (s, &action, nullptr);
}

void removeQuitSignals()
{
    if (quitPipe[0] < 0)
        return;
    for (int s : quitSignals)
        std::signal (s, SIG_DFL);
    juce::LinuxEventLoop::unregisterFdCallback (quitPipe[0]);
    ::close (quitPipe[0]);
    ::close (quitPipe[1]);
    quitPipe[0] = quitPipe[1] = -1;
    quitCallback = nullptr;
}

} // namespace varsel
