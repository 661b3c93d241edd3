#pragma once

// Present USB device interfaces in the shape of the Windows device setup API, answered from
// the simulated USB bus (every unit plugged in is present).

#include "zwin/Dbt.h"

#include <cstdint>

namespace zwin
{

using HDEVINFO = void*;
inline const HDEVINFO INVALID_HANDLE_VALUE = reinterpret_cast<HDEVINFO> (static_cast<std::intptr_t> (-1));

inline constexpr DWORD DIGCF_PRESENT = 0x02;
inline constexpr DWORD DIGCF_DEVICEINTERFACE = 0x10;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_INVALID_USER_BUFFER = 1784;

struct SP_DEVINFO_DATA
{
    DWORD cbSize;
    GUID ClassGuid;
    DWORD DevInst;
    std::uintptr_t Reserved;
};

struct SP_DEVICE_INTERFACE_DATA
{
    DWORD cbSize;
    GUID InterfaceClassGuid;
    DWORD Flags;
    std::uintptr_t Reserved;
};

// The path runs on past the end of the structure, zero-terminated.
struct SP_DEVICE_INTERFACE_DETAIL_DATA_W
{
    DWORD cbSize;
    char16_t DevicePath[1];
};

HDEVINFO SetupDiGetClassDevsW (const GUID* classGuid, const char16_t* enumerator, void* hwndParent, DWORD flags);
BOOL SetupDiEnumDeviceInfo (HDEVINFO set, DWORD memberIndex, SP_DEVINFO_DATA* data);
BOOL SetupDiEnumDeviceInterfaces (HDEVINFO set, SP_DEVINFO_DATA* deviceInfo, const GUID* interfaceClassGuid, DWORD memberIndex,
                                  SP_DEVICE_INTERFACE_DATA* data);
// Without a buffer (or with a short one) fails with ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL SetupDiGetDeviceInterfaceDetailW (HDEVINFO set, SP_DEVICE_INTERFACE_DATA* interfaceData, SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail,
                                       DWORD detailSize, DWORD* requiredSize, SP_DEVINFO_DATA* deviceInfo);
BOOL SetupDiDestroyDeviceInfoList (HDEVINFO set);

} // namespace zwin
