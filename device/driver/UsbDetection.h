#pragma once

#include "device/Clock.h"
#include "device/DeviceIdentity.h"

#include "zwin/Dbt.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace VSL
{

// Runs work on the owner's thread (the program's message thread) some time later.
class CallbackRunner
{
public:
    virtual ~CallbackRunner() = default;
    virtual void post (std::function<void()> work) = 0;
};

// Tells its owner when one of the maker's USB devices arrives or is removed. Runs its own
// thread with a hidden window that receives the system's device-interface notifications.
class UsbDetection
{
public:
    using Callback = std::function<void (VarselDeviceID, bool)>;

    // A detector for every product of the maker.
    static std::unique_ptr<UsbDetection> create (Callback callback, CallbackRunner* runner = nullptr);

    // Without a runner the callback runs on the detection thread. With one, each event is
    // handed to the owner's thread through the runner and the detection thread waits until
    // it has been handled; destroying the detector releases a waiting hand-off. Throws
    // std::system_error when the thread cannot start and std::runtime_error when its window
    // cannot be made.
    UsbDetection (Callback callback, const std::vector<UsbId>& filter, CallbackRunner* runner = nullptr, Clock& clock = Clock::system());
    // Must not run on the detection thread.
    ~UsbDetection();

    UsbDetection (const UsbDetection&) = delete;
    UsbDetection& operator= (const UsbDetection&) = delete;

    // The identity in a USB device-interface path ("...USB#VID_xxxx&PID_xxxx#instance#{guid}").
    static std::optional<VarselDeviceID> parseDevicePath (std::u16string_view path);

    // Window class and title of the hidden window.
    static constexpr const char16_t* windowClassName = u"ThreadUsbDetection";

private:
    struct HandOff;

    static zwin::LRESULT windowProc (zwin::HWND window, zwin::UINT message, zwin::WPARAM wParam, zwin::LPARAM lParam);
    void run();
    void deviceChanged (zwin::WPARAM event, const zwin::DEV_BROADCAST_HDR* header);
    void deliver (const VarselDeviceID& id, bool arrival);

    std::thread thread;
    std::vector<UsbId> filter;
    Callback callback;
    zwin::HDEVNOTIFY notification = nullptr;
    std::atomic<zwin::HWND> window { nullptr };
    std::atomic<bool> ready { false };

    std::atomic<bool> failed { false };
    std::string failure;
    CallbackRunner* runner = nullptr;
    std::shared_ptr<HandOff> handOff;
};

} // namespace VSL
