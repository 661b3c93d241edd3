#include "SimFixture.h"

#include "device/VarselDeviceFWHolder.h"
#include "device/driver/VarselDeviceFactory.h"
#include "device/driver/VarselDeviceOrbelleWinBackend.h"

#include <spdlog/sinks/ostream_sink.h>

#include <cstdlib>
#include <fstream>

namespace zt::test
{

LogCapture::LogCapture() : previous (spdlog::default_logger())
{
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt> (stream);
    sink->set_pattern ("%l %v");
    auto logger = std::make_shared<spdlog::logger> ("capture", sink);
    logger->set_level (spdlog::level::trace);
    spdlog::set_default_logger (logger);
}

LogCapture::~LogCapture()
{
    spdlog::set_default_logger (previous);
}

void SimFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-driver-XXXXXX").string();
    ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
    dir = pattern;
    ::setenv ("ZT_SIM_STATE", (dir / "bus.state").c_str(), 1);
    pointRegistryAt (ZT_SIM_LIBRARY);
    zsim::control::clearBus();
    zsim::control::setMeasurementSteps (3);
    zsim::control::setDownloadSteps (4);
    if (ZelmarApiDll::instance == nullptr)
    {
        auto wrapper = std::make_unique<ZelmarApiDll>();
        ASSERT_EQ (wrapper->loadFromRegistry(), 0u);
        ZelmarApiDll::instance = std::move (wrapper);
    }
}

void SimFixture::TearDown()
{
    zsim::control::clearFaults();
    std::error_code ec;
    std::filesystem::remove_all (dir, ec);
}

void SimFixture::pointRegistryAt (const std::string& libraryPath, const std::string& type)
{
    const auto file = dir / "registry";
    std::ofstream out (file);
    out << "HKEY_CLASSES_ROOT\\CLSID\\{d22c20c2-29e3-41b7-9195-71b719824014}\\InprocServer32\t@\t" << type << "\t" << libraryPath << "\n";
    ::setenv ("ZT_REGISTRY_FILE", file.c_str(), 1);
}

void SimFixture::unloadDriver()
{
    ZelmarApiDll::instance.reset();
}

std::shared_ptr<VSL::VarselDevice> SimFixture::openSingle (const std::vector<VSL::UsbId>& ids, VSL::Clock* clock)
{
    auto devices = VSL::VarselDevice::createDevices (ids);
    EXPECT_EQ (devices.size(), 1u);
    if (devices.empty())
        return nullptr;
    auto device = devices.front();
    if (clock != nullptr)
    {
        device->setClock (*clock);
        if (auto* backend = dynamic_cast<VSL::VarselDeviceOrbelleWinBackend*> (device->getBackend()))
            backend->setClock (*clock);
    }
    device->open (true);
    return device;
}

std::string fakeLibrary (const std::string& name)
{
    return std::string (ZT_FAKE_LIBRARY_DIR) + "/lib" + name + ".so";
}

} // namespace zt::test
