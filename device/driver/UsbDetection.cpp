#include "device/driver/UsbDetection.h"

#include "device/UsbIdLists.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace VSL
{

// Hand-offs to the owner's thread. Cancelling releases the waiting detection thread, and a
// hand-off that runs after cancelling does nothing, so it never touches a gone detector.
struct UsbDetection::HandOff
{
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
    std::uint64_t posted = 0;
    std::uint64_t handled = 0;

    void cancel()
    {
        std::lock_guard lock (mutex);
        cancelled = true;
        changed.notify_all();
    }
};

namespace
{

constexpr std::size_t maxPathUnits = 129;

std::string hexError (const char* format, zwin::DWORD error)
{
    char text[96];
    std::snprintf (text, sizeof text, format, error);
    return text;
}

// Up to four hexadecimal digits after a marker, parsed like strtol with base 16.
std::optional<std::uint16_t> readHexId (const std::string& text)
{
    const std::string digits = text.substr (0, 4);
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol (digits.c_str(), &end, 16);
    if (end == digits.c_str() || errno == ERANGE)
        return std::nullopt;
    return static_cast<std::uint16_t> (value);
}

} // namespace

std::unique_ptr<UsbDetection> UsbDetection::create (Callback callback, CallbackRunner* runner)
{
    return std::make_unique<UsbDetection> (std::move (callback), UsbIds::anyProduct, runner);
}

UsbDetection::UsbDetection (Callback callback_, const std::vector<UsbId>& filter_, CallbackRunner* runner_, Clock& clock)
    : filter (filter_), callback (std::move (callback_)), runner (runner_), handOff (std::make_shared<HandOff>())
{
    thread = std::thread ([this] { run(); });
    while (! ready.load() && ! failed.load())
        clock.sleepFor (std::chrono::milliseconds (1));
    if (failed.load())
    {
        thread.join();
        throw std::runtime_error (failure);
    }
}

UsbDetection::~UsbDetection()
{
    // The owner's thread may be the one a hand-off waits for: release it before waiting here.
    handOff->cancel();
    if (auto w = window.load())
        zwin::SendMessageW (w, zwin::WM_CLOSE, 0, 0);
    if (thread.joinable())
        thread.join();
}

void UsbDetection::run()
{
    using namespace zwin;
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = &UsbDetection::windowProc;
    windowClass.hInstance = GetModuleHandleW (nullptr);
    windowClass.lpszClassName = windowClassName;
    // A second detector in the process finds the class already there, which is fine.
    if (RegisterClassW (&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    {
        failure = hexError ("RegisterClass() failed [Error: %x]", GetLastError());
        failed.store (true);
        return;
    }
    HWND created = CreateWindowExW (0, windowClassName, windowClassName, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, this);
    if (created == nullptr)
    {
        failure = hexError ("CreateWindowEx() failed [Error: %x]", GetLastError());
        failed.store (true);
        return;
    }
    window.store (created);
    ready.store (true);

    MSG msg {};
    for (;;)
    {
        const BOOL got = GetMessageW (&msg, created, 0, 0);
        if (got == 0 || got == -1)
            break;
        TranslateMessage (&msg);
        DispatchMessageW (&msg);
    }
}

zwin::LRESULT UsbDetection::windowProc (zwin::HWND hwnd, zwin::UINT message, zwin::WPARAM wParam, zwin::LPARAM lParam)
{
    using namespace zwin;
    switch (message)
    {
        case WM_CREATE:
        {
            auto* self = static_cast<UsbDetection*> (reinterpret_cast<const CREATESTRUCTW*> (lParam)->lpCreateParams);
            SetWindowLongPtrW (hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR> (self));
            DEV_BROADCAST_DEVICEINTERFACE_W notificationFilter {};
            notificationFilter.dbcc_size = sizeof notificationFilter;
            notificationFilter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
            notificationFilter.dbcc_reserved = 0;
            notificationFilter.dbcc_classguid = GUID_DEVINTERFACE_USB_DEVICE;
            self->notification = RegisterDeviceNotificationW (hwnd, &notificationFilter, DEVICE_NOTIFY_WINDOW_HANDLE);
            return 1;
        }
        case WM_DESTROY:
        {
            auto* self = reinterpret_cast<UsbDetection*> (GetWindowLongPtrW (hwnd, GWLP_USERDATA));
            if (self != nullptr && self->notification != nullptr)
                UnregisterDeviceNotification (std::exchange (self->notification, nullptr));
            PostQuitMessage (0);
            return 1;
        }
        case WM_DEVICECHANGE:
        {
            auto* self = reinterpret_cast<UsbDetection*> (GetWindowLongPtrW (hwnd, GWLP_USERDATA));
            if (self != nullptr && lParam != 0)
                self->deviceChanged (wParam, reinterpret_cast<const DEV_BROADCAST_HDR*> (lParam));
            return 1;
        }
        default: break;
    }
    return DefWindowProcW (hwnd, message, wParam, lParam);
}

void UsbDetection::deviceChanged (zwin::WPARAM event, const zwin::DEV_BROADCAST_HDR* header)
{
    using namespace zwin;
    if ((event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return;
    constexpr std::size_t nameOffset = offsetof (DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    if (header->dbch_size <= nameOffset)
        return;
    // The name ends at its zero or at the end of the broadcast, whichever comes first.
    const auto* name = reinterpret_cast<const char16_t*> (reinterpret_cast<const std::uint8_t*> (header) + nameOffset);
    const std::size_t units = (header->dbch_size - nameOffset) / sizeof (char16_t);
    const std::u16string_view path (name, static_cast<std::size_t> (std::find (name, name + units, char16_t (0)) - name));
    auto id = parseDevicePath (path);
    if (id && UsbIdList::contains (filter, id->vendorId, id->productId))
        deliver (*id, event == DBT_DEVICEARRIVAL);
}

void UsbDetection::deliver (const VarselDeviceID& id, bool arrival)
{
    if (runner == nullptr)
    {
        callback (id, arrival);
        return;
    }
    auto gate = handOff;
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock (gate->mutex);
        if (gate->cancelled)
            return;
        ticket = ++gate->posted;
    }
    runner->post ([gate, ticket, work = callback, id, arrival] {
        {
            std::lock_guard lock (gate->mutex);
            if (gate->cancelled)
                return;
        }
        work (id, arrival);
        std::lock_guard lock (gate->mutex);
        gate->handled = std::max (gate->handled, ticket);
        gate->changed.notify_all();
    });
    std::unique_lock lock (gate->mutex);
    gate->changed.wait (lock, [&] { return gate->cancelled || gate->handled >= ticket; });
}

std::optional<VarselDeviceID> UsbDetection::parseDevicePath (std::u16string_view path)
{
    std::wstring wide (path.begin(), path.begin() + std::min (path.size(), maxPathUnits));
    std::string text = wideToAscii (wide.c_str(), wide.size());
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return static_cast<char> (std::toupper (c)); });
    if (text.size() < 4)
        return std::nullopt;
    const auto usb = text.find ("USB#");
    if (usb == std::string::npos)
        return std::nullopt;
    const std::string rest = text.substr (usb + 4);
    const auto vid = rest.find ("VID_");
    const auto pid = rest.find ("PID_");
    const auto firstHash = rest.find ('#');
    const auto lastHash = rest.rfind ('#');
    if (vid == std::string::npos || pid == std::string::npos || firstHash == std::string::npos || firstHash == lastHash)
        return std::nullopt;
    const auto productId = readHexId (rest.substr (pid + 4));
    const auto vendorId = readHexId (rest.substr (vid + 4));
    if (! productId || ! vendorId)
        return std::nullopt;
    return VarselDeviceID { *vendorId, *productId, rest.substr (firstHash + 1, lastHash - firstHash - 1) };
}

} // namespace VSL
