#include "device/driver/VarselDeviceFactory.h"

#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/driver/VarselDeviceOrbelleWinBackend.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace VSL
{

namespace
{

using Maker = std::shared_ptr<VarselDevice> (*) (const VarselDeviceID&, const std::vector<UsbId>&);

template <typename Device>
std::shared_ptr<VarselDevice> make (const VarselDeviceID& id, const std::vector<UsbId>& ids)
{
    return std::make_shared<Device> (id, ids, VarselDevice::makeBackend());
}

// The model class of each model list, in the order the lists are tried.
struct ModelClass
{
    const std::vector<UsbId>* ids;
    Maker maker;
};
const ModelClass modelClasses[] = {
    { &UsbIds::tandem6, &make<Tandem6::Tandem6Device> },
    { &UsbIds::tandem6Mobile, &make<Tandem6::Tandem6MobileDevice> },
    { &UsbIds::tandem2, &make<Tandem2::Tandem2Device> },
};

std::shared_ptr<VarselDevice> makeDevice (const VarselDeviceID& id, const std::vector<UsbId>& ids)
{
    for (const auto& model : modelClasses)
        if (UsbIdList::contains (*model.ids, id.vendorId, id.productId))
            return model.maker (id, *model.ids);
    return make<VarselDevice> (id, ids);
}

} // namespace

std::unique_ptr<IVarselDeviceBackend> VarselDevice::makeBackend()
{
    return std::make_unique<VarselDeviceOrbelleWinBackend>();
}

std::list<VarselDeviceID> VarselDevice::enumerate (const std::vector<UsbId>& ids)
{
    auto backend = makeBackend();
    const auto present = backend->enumeratePresentUsb (ids);
    return { present.begin(), present.end() };
}

std::list<std::shared_ptr<VarselDevice>> VarselDevice::createDevices (const std::vector<UsbId>& ids)
{
    std::list<std::shared_ptr<VarselDevice>> devices;
    auto backend = makeBackend();
    for (const auto& id : backend->enumerate (ids))
        devices.push_back (makeDevice (id, ids));
    return devices;
}

bool VarselDevice::refreshDevices (const DeviceFilter& filter, std::list<std::shared_ptr<VarselDevice>>& devices,
                                   std::vector<VarselDeviceID>& added, std::vector<VarselDeviceID>& removed)
{
    added.clear();
    removed.clear();
    const auto listed = enumerate (filter.ids);
    const std::vector<VarselDeviceID> present (listed.begin(), listed.end());

    // Each device claims the present interface it denotes: exact serials first, then the one
    // unclaimed interface a shortened serial begins. A serial that fits several claims none,
    // so two units are never taken for one another.
    std::vector<bool> claimed (present.size(), false);
    std::vector<bool> kept (devices.size(), false);
    std::vector<VarselDeviceID> ids;
    for (const auto& device : devices)
        ids.push_back (device->getId());
    for (std::size_t d = 0; d < ids.size(); ++d)
        for (std::size_t p = 0; p < present.size() && ! kept[d]; ++p)
            if (! claimed[p] && present[p].vendorId == ids[d].vendorId && present[p].productId == ids[d].productId
                && matchInstance (present[p].instance, ids[d].instance) == InstanceMatch::exact)
                claimed[p] = kept[d] = true;
    for (std::size_t d = 0; d < ids.size(); ++d)
    {
        if (kept[d])
            continue;
        std::vector<VarselDeviceID> open;
        std::vector<std::size_t> where;
        for (std::size_t p = 0; p < present.size(); ++p)
            if (! claimed[p])
            {
                open.push_back (present[p]);
                where.push_back (p);
            }
        if (const auto match = findDevice (open, ids[d]))
            claimed[where[*match]] = kept[d] = true;
    }

    std::size_t d = 0;
    for (auto it = devices.begin(); it != devices.end(); ++d)
    {
        if (kept[d])
        {
            ++it;
            continue;
        }
        removed.push_back (ids[d]);
        it = devices.erase (it);
    }

    for (std::size_t i = 0; i < present.size(); ++i)
        if (! claimed[i])
            added.push_back (present[i]);

    if (added.empty() && removed.empty())
        return true;

    // The devices still present stay as they are, open and holding the user's unsent edits;
    // only the interfaces that arrived get new device objects. One that cannot be opened is
    // left out, so a unit that fails never costs the others their place in the list.
    std::vector<std::shared_ptr<VarselDevice>> keptDevices (devices.begin(), devices.end());
    std::vector<bool> reused (keptDevices.size(), false);
    std::list<std::shared_ptr<VarselDevice>> result;
    bool allOpened = true;
    for (auto& made : createDevices (filter.ids))
    {
        const auto id = made->getId();
        bool found = false;
        for (std::size_t k = 0; k < keptDevices.size() && ! found; ++k)
        {
            const auto keptId = keptDevices[k]->getId();
            if (! reused[k] && keptId.vendorId == id.vendorId && keptId.productId == id.productId
                && matchInstance (keptId.instance, id.instance) == InstanceMatch::exact)
            {
                reused[k] = found = true;
                result.push_back (keptDevices[k]);
            }
        }
        if (found)
            continue;
        try
        {
            made->open (filter.allowDfu);
            result.push_back (made);
        }
        catch (const std::exception& e)
        {
            spdlog::error ("Error when opening a device: {}", e.what());
            made->close();
            allOpened = false;
        }
    }
    // Present to the system but no longer listed by the driver: gone for the program.
    for (std::size_t k = 0; k < keptDevices.size(); ++k)
        if (! reused[k])
            keptDevices[k]->close();
    devices = std::move (result);
    return allOpened;
}

} // namespace VSL
