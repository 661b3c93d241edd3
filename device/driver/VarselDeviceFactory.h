#pragma once

#include "device/DeviceIdentity.h"
#include "device/IVarselDeviceBackend.h"
#include "device/VarselDevice.h"

#include <list>
#include <memory>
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

// Turns what the driver and the system report as present into device objects of the right
// model class, and keeps a caller's list of opened devices in step with what is plugged in.
namespace VarselDeviceFactory
{

// A new driver back-end; throws Exceptions::USBBackendException when the driver API
// library cannot be loaded.
std::unique_ptr<IVarselDeviceBackend> makeBackend();

// Interfaces the system reports present that match `ids`, in the system's order.
std::list<VarselDeviceID> enumerate (const std::vector<UsbId>& ids);

// One closed device per interface the driver lists that matches `ids`, in the driver's order.
std::list<std::shared_ptr<VarselDevice>> createDevices (const std::vector<UsbId>& ids);

// Brings `devices` in step with the present interfaces and opens what it creates. False when
// an open failed: then every device is closed and the list is empty.
bool refreshDevices (const DeviceFilter& filter, std::list<std::shared_ptr<VarselDevice>>& devices, std::vector<VarselDeviceID>& added,
                     std::vector<VarselDeviceID>& removed);

} // namespace VarselDeviceFactory

} // namespace VSL
