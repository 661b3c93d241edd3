#include "zwin/Dbt.h"

#include "zelmar_sim/SimBus.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zwin
{

struct NotificationObject
{
    HWND window;
};

namespace
{

// Present units by device path, with the appearance count that tells a quick replug apart.
using PresentSet = std::map<std::u16string, std::uint32_t>;

PresentSet presentUnits (zsim::StateFile& file)
{
    PresentSet present;
    for (const auto& unit : file.load().devices)
        if (unit.plugged)
            present[zsim::devicePath (unit)] = unit.connection;
    return present;
}

void postChange (HWND window, WPARAM event, const std::u16string& path)
{
    std::vector<std::uint8_t> bytes (offsetof (DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (path.size() + 1) * sizeof (char16_t), 0);
    DEV_BROADCAST_DEVICEINTERFACE_W head {};
    head.dbcc_size = static_cast<DWORD> (bytes.size());
    head.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    head.dbcc_classguid = GUID_DEVINTERFACE_USB_DEVICE;
    std::memcpy (bytes.data(), &head, offsetof (DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name));
    std::memcpy (bytes.data() + offsetof (DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name), path.data(), path.size() * sizeof (char16_t));
    PostMessageWithPayloadW (window, WM_DEVICECHANGE, event, bytes.data(), static_cast<std::uint32_t> (bytes.size()));
}

// Watches the bus file and tells every registered window what arrived and what left.
class BusWatcher
{
public:
    // The watcher lives until the process ends; a process that ends through exit() while
    // windows are still registered must not leave its thread running into the destructor.
    ~BusWatcher() { stop(); }

    void add (NotificationObject* n)
    {
        std::lock_guard lock (mutex);
        recipients.push_back (n);
        if (recipients.size() == 1)
            start();
    }

    void remove (NotificationObject* n)
    {
        std::unique_lock lock (mutex);
        recipients.erase (std::remove (recipients.begin(), recipients.end(), n), recipients.end());
        if (recipients.empty())
        {
            lock.unlock();
            stop();
        }
    }

private:
    void start()
    {
        file = std::make_unique<zsim::StateFile> (zsim::stateFilePath());
        std::error_code ec;
        std::filesystem::create_directories (file->path().parent_path(), ec);
        present = presentUnits (*file);
        stopFd = ::eventfd (0, EFD_CLOEXEC);
        inotifyFd = ::inotify_init1 (IN_CLOEXEC | IN_NONBLOCK);
        if (inotifyFd >= 0)
            ::inotify_add_watch (inotifyFd, file->path().parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_CREATE);
        worker = std::thread ([this] { run(); });
    }

    void stop()
    {
        if (! worker.joinable())
            return;
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write (stopFd, &one, sizeof one);
        worker.join();
        ::close (stopFd);
        if (inotifyFd >= 0)
            ::close (inotifyFd);
        stopFd = inotifyFd = -1;
    }

    // The bus file also changes with every simulated signal, many times a second; it is read
    // again at most this often. The first change after a quiet spell is read at once, later
    // ones together when the gap has passed, so the last change is always reported.
    static constexpr std::chrono::milliseconds minimumGap { 100 };

    void run()
    {
        using Clock = std::chrono::steady_clock;
        const auto fileName = file->path().filename().string();
        bool pending = false;
        auto lastPublished = Clock::now() - minimumGap;
        for (;;)
        {
            int timeoutMs = -1;
            if (pending)
            {
                const auto left = std::chrono::ceil<std::chrono::milliseconds> (lastPublished + minimumGap - Clock::now());
                timeoutMs = static_cast<int> (std::max<std::chrono::milliseconds::rep> (0, left.count()));
            }
            pollfd fds[2] = { { stopFd, POLLIN, 0 }, { inotifyFd, POLLIN, 0 } };
            if (::poll (fds, inotifyFd >= 0 ? 2 : 1, timeoutMs) < 0)
                continue;
            if (fds[0].revents != 0)
                return;
            alignas (inotify_event) char buffer[4096];
            ssize_t n;
            while ((n = ::read (inotifyFd, buffer, sizeof buffer)) > 0)
                for (char* p = buffer; p < buffer + n;)
                {
                    auto* event = reinterpret_cast<inotify_event*> (p);
                    if (event->len > 0 && fileName == event->name)
                        pending = true;
                    p += sizeof (inotify_event) + event->len;
                }
            if (pending && Clock::now() - lastPublished >= minimumGap)
            {
                pending = false;
                lastPublished = Clock::now();
                publishChanges();
            }
        }
    }

    void publishChanges()
    {
        auto now = presentUnits (*file);
        std::vector<std::pair<WPARAM, std::u16string>> events;
        for (const auto& [path, connection] : present)
        {
            auto it = now.find (path);
            if (it == now.end() || it->second != connection)
                events.push_back ({ DBT_DEVICEREMOVECOMPLETE, path });
        }
        for (const auto& [path, connection] : now)
        {
            auto it = present.find (path);
            if (it == present.end() || it->second != connection)
                events.push_back ({ DBT_DEVICEARRIVAL, path });
        }
        present = std::move (now);
        std::lock_guard lock (mutex);
        for (auto* r : recipients)
            for (const auto& [event, path] : events)
                postChange (r->window, event, path);
    }

    std::mutex mutex;
    std::vector<NotificationObject*> recipients;
    std::unique_ptr<zsim::StateFile> file;
    PresentSet present;
    std::thread worker;
    int stopFd = -1;
    int inotifyFd = -1;
};

BusWatcher& watcher()
{
    static BusWatcher w;
    return w;
}

} // namespace

HDEVNOTIFY RegisterDeviceNotificationW (void* recipient, const void* notificationFilter, DWORD flags)
{
    if (recipient == nullptr || notificationFilter == nullptr || flags != DEVICE_NOTIFY_WINDOW_HANDLE)
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DEV_BROADCAST_DEVICEINTERFACE_W filter;
    std::memcpy (&filter, notificationFilter, sizeof filter);
    if (filter.dbcc_size < sizeof filter || filter.dbcc_devicetype != DBT_DEVTYP_DEVICEINTERFACE
        || ! (filter.dbcc_classguid == GUID_DEVINTERFACE_USB_DEVICE))
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* n = new NotificationObject { static_cast<HWND> (recipient) };
    watcher().add (n);
    return n;
}

BOOL UnregisterDeviceNotification (HDEVNOTIFY handle)
{
    if (handle == nullptr)
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return 0;
    }
    watcher().remove (handle);
    std::unique_ptr<NotificationObject> owned (handle);
    return 1;
}

} // namespace zwin
