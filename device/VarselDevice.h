#pragma once

#include "device/Clock.h"
#include "device/DeviceIdentity.h"
#include "device/IVarselDeviceBackend.h"
#include "device/Message.h"
#include "device/SyncedRecord.h"
#include "device/VarselDeviceFWHolder.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace VSL
{

struct DeviceFilter;

// One connected interface: its identity, its model's identity list, the owned back-end
// and, while open, the information the interface reported.
class VarselDevice
{
public:
    VarselDevice(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                 std::unique_ptr<IVarselDeviceBackend> backend);

    // Opens the interface; 1 on success. Throws Exceptions::USBBackendException when the
    // interface gives no information, or is in DFU mode and `allowDfu` is false.
    virtual int open(bool allowDfu);
    virtual void close();
    // Brings the device copies and the interface in step (the base only checks the mode).
    virtual void sync(bool full);
    virtual void readAll();
    virtual void readStatus();
    virtual void readLevels();
    // 4 on success, -1 on failure.
    virtual int setSampleRate(uint32_t rate);
    virtual int getSampleRate(uint32_t& rate);
    virtual bool setBufferSize(uint32_t samples);
    virtual bool getBufferSize(uint32_t& samples);
    // Blocking firmware download; 1 on success, failures throw.
    virtual int updateFirmware(const VarselDeviceFWHolder& image, std::atomic<int>& progress);
    // The same download on a worker; device, image and progress must outlive the future.
    virtual std::future<int> updateFirmwareAsync(const VarselDeviceFWHolder& image,
                                                 std::atomic<int>& progress);
    // True when the image's vendor and product fit the device's identity list.
    virtual bool isFWForMe(const VarselDeviceFWHolder& image);
    // True when the open device's firmware is older than the image's.
    virtual bool isFirmwareOlderThan(const VarselDeviceFWHolder& image);
    virtual ~VarselDevice();

    // Reads one message; returns the bytes transferred.
    int read(IMessage& message);
    // Writes one message; returns the bytes transferred.
    int write(IMessage& message);

    std::optional<DeviceInfo> getDeviceInfo() const;
    VarselDeviceID getId() const { return id; }
    IVarselDeviceBackend* getBackend() const { return backend.get(); }

    // Clock used for the waits of the firmware update; must outlive the device.
    void setClock(Clock& newClock) { clock = &newClock; }

    // The device factory and enumeration need no device; they are defined with the driver
    // back-end (zt_device_driver).

    // A new driver back-end; throws Exceptions::USBBackendException when the driver API
    // library cannot be loaded.
    static std::unique_ptr<IVarselDeviceBackend> makeBackend();
    // Interfaces the system reports present that match `ids`, in the system's order.
    static std::list<VarselDeviceID> enumerate(const std::vector<UsbId>& ids);
    // One closed device per interface the driver lists that matches `ids`, in the driver's order.
    static std::list<std::shared_ptr<VarselDevice>> createDevices(const std::vector<UsbId>& ids);
    // Brings `devices` in step with the present interfaces and opens what it creates. False
    // when an open failed: then every device is closed and the list is empty.
    static bool refreshDevices(const DeviceFilter& filter,
                               std::list<std::shared_ptr<VarselDevice>>& devices,
                               std::vector<VarselDeviceID>& added,
                               std::vector<VarselDeviceID>& removed);

    VarselDevice(const VarselDevice&) = delete;
    VarselDevice& operator=(const VarselDevice&) = delete;

protected:
    bool isOpen() const { return info.has_value(); }
    bool isInAppMode() const { return info.has_value() && !info->inDfu; }
    // Throws "Device must be opened in APP mode." unless open in application mode.
    void requireAppMode() const;
    // Throws "Device must be opened first." unless open.
    void requireOpen() const;
    // The download through the back-end that every update sequence ends with.
    int downloadThroughBackend(const VarselDeviceFWHolder& image, std::atomic<int>& progress,
                               bool downloadFlag);
    // The model's update sequence, run once the device is closed; 1 on success, failures throw.
    virtual int runFirmwareUpdate(const VarselDeviceFWHolder& image, std::atomic<int>& progress);

    // The first reads after open. What they brought is what the interface holds, and the
    // user has asked for nothing yet, so `adopt` takes it as desired also when a read
    // fails: a later sync must not take the empty desired copies for edits.
    template <typename Reads, typename Adopt>
    static void readAndAdopt(Reads reads, Adopt adopt)
    {
        try
        {
            reads();
        }
        catch (...)
        {
            adopt();
            throw;
        }
        adopt();
    }
    // Reads the sample rate and buffer size into their device copies; a failed rate query
    // keeps the last known rate.
    void readRateAndBufferSize(SyncedValue<uint32_t>& rates, SyncedValue<uint32_t>& sizes);
    // Sends the sample rate and buffer size the user changed; each device copy then holds
    // what was sent.
    void sendEditedRateAndBufferSize(SyncedValue<uint32_t>& rates, SyncedValue<uint32_t>& sizes);

    std::optional<DeviceInfo> info;
    VarselDeviceID id;
    std::vector<UsbId> ids;
    std::unique_ptr<IVarselDeviceBackend> backend;
    Clock* clock = &Clock::system();
};

} // namespace VSL
