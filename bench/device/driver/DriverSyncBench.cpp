// One tick of the six-channel screen through the real loader and the simulated driver
// library: readLevels and sync(true), with and without a user edit to send.

#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/driver/VarselDeviceFactory.h"
#include "zelmar_sim/SimControl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{

// A desk of its own in a temporary folder with one TANDEM 6, opened through the loader.
struct Desk
{
    Desk()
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
        zsim::control::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        device->open (false);
    }
    ~Desk()
    {
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all (dir, ec);
    }

    std::filesystem::path dir;
    std::shared_ptr<VSL::Tandem6::Tandem6Device> device;
};

void ReadLevelsAndSync (benchmark::State& state)
{
    Desk desk;
    for (auto _ : state)
    {
        desk.device->readLevels();
        desk.device->sync (true);
    }
}
BENCHMARK (ReadLevelsAndSync)->Unit (benchmark::kMicrosecond);

void ReadLevelsAndSyncWithAnEdit (benchmark::State& state)
{
    Desk desk;
    std::int16_t volume = 0;
    for (auto _ : state)
    {
        desk.device->settings().desired->gen.in_volumes[0] = volume++;
        desk.device->readLevels();
        desk.device->sync (true);
    }
}
BENCHMARK (ReadLevelsAndSyncWithAnEdit)->Unit (benchmark::kMicrosecond);

} // namespace
