#pragma once

// A desk of simulated units for the driver tests: a bus file and a registry of their own in
// a temporary folder, the simulated driver library loaded through the real loader, and a
// capture of what the back-end logs.

#include "../support/ThrownText.h"
#include "device/Clock.h"
#include "device/VarselDevice.h"
#include "device/driver/ZelmarApiDll.h"
#include "zelmar_sim/SimControl.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zt::test
{

// Collects the default logger's messages while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    std::string text() const { return stream.str(); }

private:
    std::ostringstream stream;
    std::shared_ptr<spdlog::logger> previous;
};

class SimFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Registry file whose driver key names `libraryPath`, with a value of type `type`.
    void pointRegistryAt (const std::string& libraryPath, const std::string& type = "REG_SZ");
    // Forgets the loaded driver library so the next back-end loads it afresh.
    static void unloadDriver();

    // Creates the devices of `ids`, expects exactly one and opens it; a given clock times
    // the device and its back-end. Null when there is none.
    static std::shared_ptr<VSL::VarselDevice> openSingle (const std::vector<VSL::UsbId>& ids, VSL::Clock* clock = nullptr);

    std::filesystem::path dir;
};

// Path of a loader-test library by name.
std::string fakeLibrary (const std::string& name);

} // namespace zt::test
