#include "device/Tandem2Device.h"

#include "device/DeviceConstants.h"
#include "device/LocalUSBVarselDeviceBackend.h"

#include <stdexcept>

namespace VSL::Tandem2
{

using namespace APIv1;

namespace
{
// Product IDs of the two device modes.
struct ModeProduct
{
    int mode;
    uint16_t productId;
    TriggerCommand enterCommand;
};

constexpr ModeProduct modeProducts[] = {
    { Tandem2Device::normalMode, 0x0004, TriggerCommand::LeaveMacStreamingMode },
    { Tandem2Device::macStreamingMode, 0x0002, TriggerCommand::EnterMacStreamingMode },
};

// Firmware minor versions above this speak USB Audio Class 1 and API version 1.
constexpr uint16_t lastUac2FirmwareMinor = 10;
} // namespace

Tandem2Device::Tandem2Device(const VarselDeviceID& id_, const std::vector<UsbId>& ids_,
                             std::unique_ptr<IVarselDeviceBackend> backend_)
    : VarselDevice(id_, ids_, std::move(backend_))
{
}

int Tandem2Device::open(bool allowDfu)
{
    const int result = VarselDevice::open(allowDfu);

    if (info->firmwareMinor > lastUac2FirmwareMinor)
    {
        if (auto* usb = dynamic_cast<LocalUSBVarselDeviceBackend*>(backend.get()))
        {
            usb->audioClassVersion = 1;
            info->apiVersion = 1;
            info->apiSecondByte = 0;
        }
    }

    if (backend->isInDfuMode())
        return result;

    readAndAdopt([this] { readAll(); readStatus(); }, [this] { adoptDeviceCopies(); });

    // The buffer size the interface kept is asked for again; the desired settings already
    // hold it, as they were just taken from the device copy.
    const auto stored = settingsCopies.device->gui_persistent.buffer_size;
    if (isKnownBufferSize(stored))
        bufferSizes.desired = stored;
    return result;
}

void Tandem2Device::adoptDeviceCopies()
{
    settingsCopies.commit();
    sampleRates.commit();
    bufferSizes.commit();
}

void Tandem2Device::readAll()
{
    read(settingsCopies.device);
    readRateAndBufferSize(sampleRates, bufferSizes);
}

void Tandem2Device::readStatus()
{
    lastStatus.copyFrom(statusRecord);
    read(statusRecord);
}

void Tandem2Device::sync(bool full)
{
    requireAppMode();

    settingsCopies.beginSync();
    sampleRates.beginSync();
    bufferSizes.beginSync();

    try
    {
        readStatus();
        if (full)
            readAll();

        // On a failed read or write the device copy goes back to where this sync started,
        // so the user's edits still differ from it and go out with the next sync.
        if (settingsCopies.edited())
        {
            settingsCopies.merge(settingsFieldTable);
            write(settingsCopies.device);
        }
    }
    catch (...)
    {
        settingsCopies.rollback();
        sampleRates.rollback();
        bufferSizes.rollback();
        throw;
    }
    settingsCopies.commit();

    sendEditedRateAndBufferSize(sampleRates, bufferSizes);
    sampleRates.commit();
    bufferSizes.commit();

    // A failed trigger write leaves the command pending; the next sync sends it again.
    sendPendingTriggers();
}

void Tandem2Device::sendPendingTriggers()
{
    if (triggerRecord.isAllZero())
        return;
    write(triggerRecord);
    triggerRecord.clear();
}

int Tandem2Device::getDeviceMode() const
{
    requireOpen();
    for (const auto& entry : modeProducts)
        if (entry.productId == info->productId)
            return entry.mode;
    throw std::runtime_error("Device mode not recognized");
}

void Tandem2Device::setDeviceMode(int mode)
{
    if (getDeviceMode() == mode)
        return;
    for (const auto& entry : modeProducts)
    {
        if (entry.mode != mode)
            continue;
        triggerRecord->command = static_cast<uint16_t>(entry.enterCommand);
        sendPendingTriggers();
        return;
    }
    throw std::runtime_error("Device mode not recognized");
}

int Tandem2Device::runFirmwareUpdate(const VarselDeviceFWHolder& image, std::atomic<int>& progress)
{
    return downloadThroughBackend(image, progress, false);
}

} // namespace VSL::Tandem2
