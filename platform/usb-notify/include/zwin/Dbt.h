#pragma once

// Device-interface notifications in the shape of the Windows API, fed by the simulated USB
// bus: a window registered for a device-interface class receives WM_DEVICECHANGE for every
// arrival and removal of a unit on the bus.

#include "zwin/Windows.h"

#include <cstddef>
#include <cstdint>

namespace zwin
{

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
    friend bool operator== (const GUID&, const GUID&) = default;
};

inline constexpr GUID GUID_DEVINTERFACE_USB_DEVICE = { 0xA5DCBF10, 0x6530, 0x11D2, { 0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED } };

inline constexpr UINT WM_DEVICECHANGE = 0x0219;
inline constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
inline constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr DWORD DBT_DEVTYP_DEVICEINTERFACE = 5;
inline constexpr DWORD DEVICE_NOTIFY_WINDOW_HANDLE = 0;

struct DEV_BROADCAST_HDR
{
    DWORD dbch_size;
    DWORD dbch_devicetype;
    DWORD dbch_reserved;
};

// The name runs on past the end of the structure, zero-terminated.
struct DEV_BROADCAST_DEVICEINTERFACE_W
{
    DWORD dbcc_size;
    DWORD dbcc_devicetype;
    DWORD dbcc_reserved;
    GUID dbcc_classguid;
    char16_t dbcc_name[1];
};
static_assert (sizeof (DEV_BROADCAST_DEVICEINTERFACE_W) == 32);
static_assert (offsetof (DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) == 28);

struct NotificationObject;
using HDEVNOTIFY = NotificationObject*;

// Registers `recipient` (a window) for the interface class of the filter; null on failure.
HDEVNOTIFY RegisterDeviceNotificationW (void* recipient, const void* notificationFilter, DWORD flags);
BOOL UnregisterDeviceNotification (HDEVNOTIFY handle);

} // namespace zwin
