#pragma once

#include "device/Clock.h"
#include "device/LocalUSBVarselDeviceBackend.h"
#include "device/driver/ZelmarApiDll.h"

#include <chrono>
#include <cstdint>

namespace VSL
{

// The back-end over the driver vendor's API library, reached through the process-wide
// ZelmarApiDll: open and close, enumeration, device information, sample rate, buffer size,
// DFU mode and firmware download.
class VarselDeviceOrbelleWinBackend : public LocalUSBVarselDeviceBackend
{
public:
    // Loads the driver API library on first use; throws Exceptions::USBBackendException
    // when it cannot be loaded or serves another API version.
    VarselDeviceOrbelleWinBackend();
    ~VarselDeviceOrbelleWinBackend() override;

    int32_t setSampleRate (uint32_t rate) override;
    int32_t getSampleRate (uint32_t& rate) override;
    bool setBufferSize (uint32_t samples) override;
    bool getBufferSize (uint32_t& samples) override;
    int32_t open (const VarselDeviceID& id) override;
    int32_t close() override;
    std::vector<VarselDeviceID> enumerate (const std::vector<UsbId>& filter) override;
    std::vector<VarselDeviceID> enumeratePresentUsb (const std::vector<UsbId>& filter) override;
    std::optional<DeviceInfo> getDeviceInfo() override;
    int32_t downloadFirmware (const VarselDeviceID& id, const std::vector<UsbId>& ids, const std::vector<uint8_t>& image,
                              std::atomic<int>& progress, bool downloadFlag) override;
    bool isInDfuMode() override;
    bool resetIntoDfu (bool intoDfu) override;

    int32_t memGet (uint8_t* buffer, uint16_t length, uint16_t wValue) override;
    int32_t memSet (const uint8_t* data, uint16_t length, uint16_t wValue) override;
    int32_t vendorRequestOut (uint8_t request, uint16_t value, uint8_t indexHigh, const uint8_t* data, uint16_t length) override;
    int32_t vendorRequestIn (uint8_t request, uint16_t value, uint8_t indexHigh, uint8_t* buffer, uint16_t length) override;

    // Driver index of the device with this identity under any product of `ids`, -1 when none.
    int32_t findDeviceIndex (const VarselDeviceID& id, const std::vector<UsbId>& ids, uint32_t& usbMode);

    // Clock for the waits of the firmware download; must outlive the back-end.
    void setClock (Clock& newClock) { clock = &newClock; }

    // Interval of the download's status polls, the wait after a successful download, and
    // the longest a download may run before it counts as failed.
    static constexpr std::chrono::milliseconds dfuPollInterval { 200 };
    static constexpr std::chrono::milliseconds settleAfterDownload { 2000 };
    static constexpr std::chrono::milliseconds downloadTimeLimit { 10 * 60 * 1000 };

    // Size of the buffer the configuration descriptor set is read into.
    static constexpr uint32_t configDescriptorBufferSize = 1024;

    uint32_t deviceHandle = 0;
    uint8_t vendorInterface = 1;
    uint8_t dfuInterface = 4;

private:
    void readDfuInterface();
    Clock* clock = &Clock::system();
};

} // namespace VSL
