#pragma once

// A desk of a benchmark's own: a bus file and a registry in a temporary folder, the registry
// naming the simulated driver library, one TANDEM 6 plugged in. Devices are opened through
// the real loader. ZT_SIM_LIBRARY is the library's path, given by the build.

#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/driver/VarselDeviceFactory.h"
#include "zelmar_sim/SimControl.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace zt::bench
{

struct SimulatedTandem6Desk
{
    explicit SimulatedTandem6Desk (zsim::Firmware firmware = zsim::currentTandem6Firmware)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-bench-XXXXXX").string();
        if (::mkdtemp (pattern.data()) == nullptr)
            std::abort();
        dir = pattern;
        ::setenv ("ZT_SIM_STATE", (dir / "bus.state").c_str(), 1);
        std::ofstream (dir / "registry") << "HKEY_CLASSES_ROOT\\CLSID\\{d22c20c2-29e3-41b7-9195-71b719824014}\\InprocServer32\t@\tREG_SZ\t"
                                         << ZT_SIM_LIBRARY << "\n";
        ::setenv ("ZT_REGISTRY_FILE", (dir / "registry").c_str(), 1);
        zsim::control::clearBus();
        zsim::control::plugNew (zsim::Model::tandem6, firmware);
    }

    ~SimulatedTandem6Desk()
    {
        std::error_code ec;
        std::filesystem::remove_all (dir, ec);
    }

    // The plugged unit, opened in application mode or not.
    std::shared_ptr<VSL::Tandem6::Tandem6Device> openDevice (bool appMode = false)
    {
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        auto device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        device->open (appMode);
        return device;
    }

    std::filesystem::path dir;
};

} // namespace zt::bench
