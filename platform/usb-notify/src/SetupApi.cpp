#include "zwin/SetupApi.h"

#include "zelmar_sim/SimBus.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zwin
{

namespace
{

struct DeviceInfoSet
{
    std::vector<std::u16string> paths;
};

DeviceInfoSet* setOf (HDEVINFO set)
{
    return set == nullptr || set == INVALID_HANDLE_VALUE ? nullptr : static_cast<DeviceInfoSet*> (set);
}

} // namespace

HDEVINFO SetupDiGetClassDevsW (const GUID* classGuid, const char16_t*, void*, DWORD flags)
{
    if (classGuid == nullptr || (flags & DIGCF_DEVICEINTERFACE) == 0)
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto set = std::make_unique<DeviceInfoSet>();
    if (*classGuid == GUID_DEVINTERFACE_USB_DEVICE)
    {
        zsim::StateFile file (zsim::stateFilePath());
        for (const auto& unit : file.load().devices)
            if (unit.plugged)
                set->paths.push_back (zsim::devicePath (unit));
    }
    return set.release();
}

BOOL SetupDiEnumDeviceInfo (HDEVINFO handle, DWORD memberIndex, SP_DEVINFO_DATA* data)
{
    auto* set = setOf (handle);
    if (set == nullptr || data == nullptr || data->cbSize != sizeof (SP_DEVINFO_DATA))
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (memberIndex >= set->paths.size())
    {
        SetLastError (ERROR_NO_MORE_ITEMS);
        return 0;
    }
    data->ClassGuid = GUID_DEVINTERFACE_USB_DEVICE;
    data->DevInst = memberIndex + 1;
    data->Reserved = memberIndex;
    return 1;
}

BOOL SetupDiEnumDeviceInterfaces (HDEVINFO handle, SP_DEVINFO_DATA*, const GUID* interfaceClassGuid, DWORD memberIndex,
                                  SP_DEVICE_INTERFACE_DATA* data)
{
    auto* set = setOf (handle);
    if (set == nullptr || interfaceClassGuid == nullptr || data == nullptr || data->cbSize != sizeof (SP_DEVICE_INTERFACE_DATA))
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (memberIndex >= set->paths.size() || ! (*interfaceClassGuid == GUID_DEVINTERFACE_USB_DEVICE))
    {
        SetLastError (ERROR_NO_MORE_ITEMS);
        return 0;
    }
    data->InterfaceClassGuid = *interfaceClassGuid;
    data->Flags = 1;
    data->Reserved = memberIndex;
    return 1;
}

BOOL SetupDiGetDeviceInterfaceDetailW (HDEVINFO handle, SP_DEVICE_INTERFACE_DATA* interfaceData, SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail,
                                       DWORD detailSize, DWORD* requiredSize, SP_DEVINFO_DATA*)
{
    auto* set = setOf (handle);
    if (set == nullptr || interfaceData == nullptr || interfaceData->Reserved >= set->paths.size())
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto& path = set->paths[interfaceData->Reserved];
    const auto needed = static_cast<DWORD> (offsetof (SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) + (path.size() + 1) * sizeof (char16_t));
    if (requiredSize != nullptr)
        *requiredSize = needed;
    if (detail == nullptr || detailSize < needed)
    {
        SetLastError (ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (detail->cbSize != sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W))
    {
        SetLastError (ERROR_INVALID_USER_BUFFER);
        return 0;
    }
    auto* bytes = reinterpret_cast<std::uint8_t*> (detail) + offsetof (SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath);
    std::memcpy (bytes, path.c_str(), (path.size() + 1) * sizeof (char16_t));
    return 1;
}

BOOL SetupDiDestroyDeviceInfoList (HDEVINFO handle)
{
    auto* set = setOf (handle);
    if (set == nullptr)
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::unique_ptr<DeviceInfoSet> owned (set);
    return 1;
}

} // namespace zwin
