#include "device/driver/VarselDeviceFactory.h"

#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/driver/VarselDeviceOrbelleWinBackend.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace VSL::VarselDeviceFactory
{

namespace
{

bool sameInterface (const VarselDeviceID& a, const VarselDeviceID& b)
{
    return a.vendorId == b.vendorId && a.productId == b.productId && instanceEquals (a, b);
}

std::shared_ptr<VarselDevice> makeDevice (const VarselDeviceID& id, const std::vector<UsbId>& ids)
{
    if (UsbIdList::contains (UsbIds::tandem6, id.vendorId, id.productId))
        return std::make_shared<Tandem6::Tandem6Device> (id, UsbIds::tandem6, makeBackend());
    if (UsbIdList::contains (UsbIds::tandem6Mobile, id.vendorId, id.productId))
        return std::make_shared<Tandem6::Tandem6MobileDevice> (id, UsbIds::tandem6Mobile, makeBackend());
    if (UsbIdList::contains (UsbIds::tandem2, id.vendorId, id.productId))
        return std::make_shared<Tandem2::Tandem2Device> (id, UsbIds::tandem2, makeBackend());
    return std::make_shared<VarselDevice> (id, ids, makeBackend());
}

} // namespace

std::unique_ptr<IVarselDeviceBackend> makeBackend()
{
    return std::make_unique<VarselDeviceOrbelleWinBackend>();
}

std::list<VarselDeviceID> enumerate (const std::vector<UsbId>& ids)
{
    auto backend = makeBackend();
    const auto present = backend->enumeratePresentUsb (ids);
    return { present.begin(), present.end() };
}

std::list<std::shared_ptr<VarselDevice>> createDevices (const std::vector<UsbId>& ids)
{
    std::list<std::shared_ptr<VarselDevice>> devices;
    auto backend = makeBackend();
    for (const auto& id : backend->enumerate (ids))
        devices.push_back (makeDevice (id, ids));
    return devices;
}

bool refreshDevices (const DeviceFilter& filter, std::list<std::shared_ptr<VarselDevice>>& devices, std::vector<VarselDeviceID>& added,
                     std::vector<VarselDeviceID>& removed)
{
    added.clear();
    removed.clear();
    auto present = enumerate (filter.ids);

    auto stillPresent = std::partition (devices.begin(), devices.end(), [&] (const std::shared_ptr<VarselDevice>& device) {
        const auto id = device->getId();
        return std::any_of (present.begin(), present.end(), [&] (const VarselDeviceID& p) { return sameInterface (p, id); });
    });
    for (auto it = stillPresent; it != devices.end(); ++it)
        removed.push_back ((*it)->getId());
    devices.erase (stillPresent, devices.end());

    auto known = std::partition (present.begin(), present.end(), [&] (const VarselDeviceID& p) {
        return std::any_of (devices.begin(), devices.end(), [&] (const std::shared_ptr<VarselDevice>& d) { return sameInterface (p, d->getId()); });
    });
    for (auto it = known; it != present.end(); ++it)
        added.push_back (*it);

    if (added.empty() && removed.empty())
        return true;

    for (auto& device : devices)
        device->close();
    devices = createDevices (filter.ids);
    for (auto& device : devices)
    {
        try
        {
            device->open (filter.allowDfu);
        }
        catch (const std::exception& e)
        {
            spdlog::error ("Error when opening a device: {}", e.what());
            for (auto& d : devices)
                d->close();
            devices.clear();
            return false;
        }
    }
    return true;
}

} // namespace VSL::VarselDeviceFactory
