#pragma once

#include "support/InMemoryBackend.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VSL::testing
{

// A little-endian 16-bit number at `offset` of transferred bytes.
inline int16_t le16At(const std::vector<uint8_t>& bytes, std::size_t offset)
{
    return static_cast<int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

// A fixture holding a device of class `Device` over an in-memory interface.
template <typename Device>
class DeviceOverMemoryTest : public ::testing::Test
{
protected:
    InMemoryBackend* backend = nullptr;
    std::unique_ptr<Device> device;

    // A new device over a new interface; the interface can be set up until the device opens.
    void attach(const VarselDeviceID& id, const std::vector<UsbId>& ids)
    {
        auto b = std::make_unique<InMemoryBackend>();
        backend = b.get();
        device = std::make_unique<Device>(id, ids, std::move(b));
    }

    // Opens the device, then forgets the transfers and settings of the opening.
    void openAndForgetTraffic()
    {
        device->open(false);
        backend->clearLog();
        backend->sampleRateSets.clear();
        backend->bufferSizeSets.clear();
    }
};

} // namespace VSL::testing
