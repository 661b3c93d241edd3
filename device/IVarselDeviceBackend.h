#pragma once

#include "device/DeviceIdentity.h"
#include "device/Message.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace VSL
{

// The only way from a device object to the hardware: messages, rate and buffer size,
// open and close, enumeration, device information, DFU mode and firmware download.
class IVarselDeviceBackend
{
public:
    // Bytes read; failures throw Exceptions::USBBackendException.
    virtual int32_t readMessage(IMessage& message) = 0;
    // Bytes written; failures throw Exceptions::USBBackendException.
    virtual int32_t writeMessage(IMessage& message) = 0;
    // 4 on success, -1 on failure.
    virtual int32_t setSampleRate(uint32_t rate) = 0;
    // 4 and the rate on success, -1 on failure.
    virtual int32_t getSampleRate(uint32_t& rate) = 0;
    virtual bool setBufferSize(uint32_t samples) = 0;
    // Sets `samples` to 0 before asking the driver.
    virtual bool getBufferSize(uint32_t& samples) = 0;
    // 1; failures throw.
    virtual int32_t open(const VarselDeviceID& id) = 0;
    virtual int32_t close() = 0;
    // Devices in the driver's list that match the filter.
    virtual std::vector<VarselDeviceID> enumerate(const std::vector<UsbId>& filter) = 0;
    // Present USB devices of the operating system that match the filter.
    virtual std::vector<VarselDeviceID> enumeratePresentUsb(const std::vector<UsbId>& filter) = 0;
    virtual std::optional<DeviceInfo> getDeviceInfo() = 0;
    // Writes a firmware image; 1 on success, failures throw.
    virtual int32_t downloadFirmware(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                                     const std::vector<uint8_t>& image, std::atomic<int>& progress,
                                     bool downloadFlag) = 0;
    virtual bool isInDfuMode() = 0;
    // Asks the interface to restart into (or out of) DFU mode; true when the request was sent.
    virtual bool resetIntoDfu(bool intoDfu) = 0;
    virtual ~IVarselDeviceBackend() = default;
};

} // namespace VSL
