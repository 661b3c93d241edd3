// Lists the maker's interfaces found through the driver API library: model, USB IDs, serial
// number and firmware version of each. With --watch it then reports arrivals and removals
// until interrupted.

#include "device/UsbIdLists.h"
#include "device/driver/UsbDetection.h"
#include "device/driver/VarselDeviceFactory.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

namespace
{

struct ModelName
{
    const std::vector<VSL::UsbId>* ids;
    const char* name;
};

const ModelName modelNames[] = {
    { &VSL::UsbIds::tandem6, "TANDEM 6" },
    { &VSL::UsbIds::tandem6Mobile, "TANDEM 6 (mobile streaming)" },
    { &VSL::UsbIds::tandem2, "TANDEM 2" },
};

const char* modelOf (const VSL::VarselDeviceID& id)
{
    for (const auto& m : modelNames)
        if (VSL::UsbIdList::contains (*m.ids, id.vendorId, id.productId))
            return m.name;
    return "unknown model";
}

void listDevices()
{
    auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::anyProduct);
    std::printf ("%zu VARSEL device%s found\n", devices.size(), devices.size() == 1 ? "" : "s");
    for (auto& device : devices)
    {
        const auto id = device->getId();
        std::printf ("%-28s %04X:%04X", modelOf (id), id.vendorId, id.productId);
        try
        {
            device->open (true);
            const auto info = device->getDeviceInfo();
            std::printf ("  serial %s  firmware %u.%u.%u%s\n", info->serialNumber.c_str(), info->firmwareMajor, info->firmwareMinor,
                         info->firmwarePatch, info->inDfu ? "  (DFU mode)" : "");
            device->close();
        }
        catch (const std::exception& e)
        {
            std::printf ("  instance %s  cannot be opened: %s\n", id.instance.c_str(), e.what());
        }
    }
}

// Reports hot-plug events until SIGINT or SIGTERM arrives.
void watch()
{
    sigset_t stopSignals;
    sigemptyset (&stopSignals);
    sigaddset (&stopSignals, SIGINT);
    sigaddset (&stopSignals, SIGTERM);
    pthread_sigmask (SIG_BLOCK, &stopSignals, nullptr);

    auto detector = VSL::UsbDetection::create ([] (VSL::VarselDeviceID id, bool arrival) {
        std::printf ("%s %-28s %04X:%04X  instance %s\n", arrival ? "arrived" : "removed", modelOf (id), id.vendorId, id.productId,
                     id.instance.c_str());
        std::fflush (stdout);
    });
    std::printf ("watching for VARSEL devices (Ctrl-C ends)\n");
    std::fflush (stdout);
    int received = 0;
    sigwait (&stopSignals, &received);
}

} // namespace

int main (int argc, char** argv)
{
    // Nothing, or --watch alone.
    const bool watching = argc == 2 && std::strcmp (argv[1], "--watch") == 0;
    if (argc > 1 && ! watching)
    {
        const char* wrong = std::strcmp (argv[1], "--watch") == 0 ? argv[2] : argv[1];
        std::fprintf (stderr, "zt-list-devices: %s '%s'\nusage: zt-list-devices [--watch]\n",
                      wrong[0] == '-' && std::strcmp (wrong, "--watch") != 0 ? "unknown option" : "unexpected argument", wrong);
        return 2;
    }
    try
    {
        listDevices();
        if (watching)
            watch();
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "zt-list-devices: %s\n", e.what());
        return 1;
    }
}
