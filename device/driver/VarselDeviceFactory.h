#pragma once

#include "device/DeviceIdentity.h"
#include "device/IVarselDeviceBackend.h"
#include "device/VarselDevice.h"

#include <vector>

namespace VSL
{

// What a device refresh enumerates and how it opens.
struct DeviceFilter
{
    explicit DeviceFilter (const std::vector<UsbId>& ids_) : ids (ids_) {}

    std::vector<UsbId> ids;
    // Passed to every open: true opens an interface in DFU mode without error.
    bool allowDfu = true;
};

} // namespace VSL
