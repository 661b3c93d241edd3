#include "device/VarselDevice.h"

#include "device/Exceptions.h"

#include <stdexcept>

namespace VSL
{

VarselDevice::VarselDevice(const VarselDeviceID& id_, const std::vector<UsbId>& ids_,
                           std::unique_ptr<IVarselDeviceBackend> backend_)
    : id(id_), ids(ids_), backend(std::move(backend_))
{
}

VarselDevice::~VarselDevice()
{
    // The back-end goes first: its destructor closes the driver handle.
    backend.reset();
}

void VarselDevice::requireAppMode() const
{
    if (!isInAppMode())
        throw std::runtime_error("Device must be opened in APP mode.");
}

void VarselDevice::requireOpen() const
{
    if (!isOpen())
        throw std::runtime_error("Device must be opened first.");
}

int VarselDevice::open(bool allowDfu)
{
    const int result = backend->open(id);
    info = backend->getDeviceInfo();
    if (!info)
        throw Exceptions::USBBackendException("Failed to read device info");
    if (info->inDfu)
    {
        if (allowDfu)
            return result;
        throw Exceptions::USBBackendException("Device in DFU mode");
    }

    VarselApiMessage api;
    try
    {
        backend->readMessage(api);
        info->apiVersion = api->api_version;
        info->apiSecondByte = api->api_second_byte;
    }
    catch (const Exceptions::USBBackendException&)
    {
        // An interface that cannot name its API version still opens; its model messages
        // are then refused by the version check.
    }
    return result;
}

void VarselDevice::close()
{
    info.reset();
    backend->close();
}

void VarselDevice::sync(bool)
{
    requireAppMode();
}

void VarselDevice::readAll() {}

void VarselDevice::readStatus() {}

void VarselDevice::readLevels() {}

int VarselDevice::setSampleRate(uint32_t rate)
{
    requireAppMode();
    return backend->setSampleRate(rate);
}

int VarselDevice::getSampleRate(uint32_t& rate)
{
    requireAppMode();
    return backend->getSampleRate(rate);
}

bool VarselDevice::setBufferSize(uint32_t samples)
{
    requireAppMode();
    return backend->setBufferSize(samples);
}

bool VarselDevice::getBufferSize(uint32_t& samples)
{
    requireAppMode();
    return backend->getBufferSize(samples);
}

void VarselDevice::readRateAndBufferSize(SyncedValue<uint32_t>& rates, SyncedValue<uint32_t>& sizes)
{
    uint32_t rate = 0;
    if (getSampleRate(rate) == 4)
        rates.device = rate;
    uint32_t samples = 0;
    getBufferSize(samples);
    sizes.device = samples;
}

void VarselDevice::sendEditedRateAndBufferSize(SyncedValue<uint32_t>& rates, SyncedValue<uint32_t>& sizes)
{
    if (rates.edited())
    {
        setSampleRate(rates.desired);
        rates.device = rates.desired;
    }
    if (sizes.edited())
    {
        setBufferSize(sizes.desired);
        sizes.device = sizes.desired;
    }
}

int VarselDevice::downloadThroughBackend(const VarselDeviceFWHolder& image, std::atomic<int>& progress,
                                         bool downloadFlag)
{
    return backend->downloadFirmware(id, ids, image.image, progress, downloadFlag);
}

int VarselDevice::runFirmwareUpdate(const VarselDeviceFWHolder& image, std::atomic<int>& progress)
{
    return downloadThroughBackend(image, progress, true);
}

int VarselDevice::updateFirmware(const VarselDeviceFWHolder& image, std::atomic<int>& progress)
{
    close();
    return runFirmwareUpdate(image, progress);
}

std::future<int> VarselDevice::updateFirmwareAsync(const VarselDeviceFWHolder& image,
                                                   std::atomic<int>& progress)
{
    close();
    return std::async(std::launch::async,
                      [this, &image, &progress] { return runFirmwareUpdate(image, progress); });
}

bool VarselDevice::isFWForMe(const VarselDeviceFWHolder& image)
{
    return UsbIdList::contains(ids, image.vendorId, image.productId);
}

bool VarselDevice::isFirmwareOlderThan(const VarselDeviceFWHolder& image)
{
    requireOpen();
    const uint16_t mine[] = { info->firmwareMajor, info->firmwareMinor, info->firmwarePatch };
    const uint16_t theirs[] = { image.major, image.minor, image.patch };
    for (int i = 0; i < 3; ++i)
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i];
    return false;
}

int VarselDevice::read(IMessage& message)
{
    requireAppMode();
    if (!message.isReadable())
        throw std::invalid_argument("Message is not readable.");
    if (static_cast<uint16_t>(message.apiVersion()) != info->apiVersion)
        throw std::invalid_argument("Message API version not supported by the device.");
    return backend->readMessage(message);
}

int VarselDevice::write(IMessage& message)
{
    requireAppMode();
    if (!message.isWritable())
        throw std::invalid_argument("Message is not writable.");
    if (static_cast<uint16_t>(message.apiVersion()) != info->apiVersion)
        throw std::invalid_argument("Message API version not supported by the device.");
    return backend->writeMessage(message);
}

std::optional<DeviceInfo> VarselDevice::getDeviceInfo() const
{
    requireOpen();
    return info;
}

} // namespace VSL
