#include "support/InMemoryBackend.h"

#include <device/Exceptions.h>

#include <algorithm>
#include <cstring>

namespace VSL::testing
{

InMemoryBackend::InMemoryBackend()
{
    DeviceInfo d;
    d.text1 = "VARSEL";
    d.text2 = "TANDEM 6";
    d.serialNumber = "T6SERIAL01";
    d.vendorId = 0x5A17;
    d.productId = 0x0005;
    d.firmwareMajor = 2;
    d.firmwareMinor = 2;
    d.firmwarePatch = 4;
    info = d;
    apiRecord().api_version = 1;
}

void InMemoryBackend::failGets(uint16_t wValue, FaultKind kind, int times)
{
    faults.push_back({ false, wValue, kind, times });
}

void InMemoryBackend::failSets(uint16_t wValue, FaultKind kind, int times)
{
    faults.push_back({ true, wValue, kind, times });
}

std::optional<InMemoryBackend::FaultKind> InMemoryBackend::takeFault(bool onSet, uint16_t wValue)
{
    for (auto& f : faults)
    {
        if (f.remaining > 0 && f.onSet == onSet && (f.wValue == anyWValue || f.wValue == wValue))
        {
            --f.remaining;
            return f.kind;
        }
    }
    return std::nullopt;
}

void InMemoryBackend::log(bool isSet, uint8_t request, uint16_t wValue, const uint8_t* bytes,
                          uint16_t length)
{
    if (!keepLog)
        return;
    transfers.push_back({ isSet, request, wValue, std::vector<uint8_t>(bytes, bytes + length) });
}

std::vector<InMemoryBackend::Transfer> InMemoryBackend::setsOf(uint16_t wValue) const
{
    std::vector<Transfer> result;
    for (const auto& t : transfers)
        if (t.isSet && t.wValue == wValue)
            result.push_back(t);
    return result;
}

int InMemoryBackend::getCount(uint16_t wValue) const
{
    return static_cast<int>(std::count_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return !t.isSet && t.wValue == wValue;
    }));
}

int32_t InMemoryBackend::memGet(uint8_t* buffer, uint16_t length, uint16_t wValue)
{
    const auto fault = takeFault(false, wValue);
    if (fault == FaultKind::fail)
        throw Exceptions::USBBackendException(memGetFailedText);

    const auto it = memory.find(wValue);
    const std::size_t stored = it == memory.end() ? 0 : std::min<std::size_t>(it->second.size(), length);
    if (stored > 0)
        std::memcpy(buffer, it->second.data(), stored);
    std::memset(buffer + stored, 0, length - stored);

    uint16_t moved = length;
    if (fault == FaultKind::shortTransfer && length > 0)
        moved = static_cast<uint16_t>(length - 1);
    log(false, memGetRequest(), wValue, buffer, moved);
    return moved;
}

int32_t InMemoryBackend::memSet(const uint8_t* data, uint16_t length, uint16_t wValue)
{
    const auto fault = takeFault(true, wValue);
    if (fault == FaultKind::fail)
        throw Exceptions::USBBackendException(memSetFailedText);

    uint16_t moved = length;
    if (fault == FaultKind::shortTransfer && length > 0)
        moved = static_cast<uint16_t>(length - 1);
    auto& bytes = memory[wValue];
    if (bytes.size() < length)
        bytes.resize(length, 0);
    std::memcpy(bytes.data(), data, moved);
    log(true, memSetRequest(), wValue, data, moved);
    return moved;
}

int32_t InMemoryBackend::vendorRequestOut(uint8_t, uint16_t, uint8_t, const uint8_t*, uint16_t length)
{
    return length;
}

int32_t InMemoryBackend::vendorRequestIn(uint8_t, uint16_t, uint8_t, uint8_t* buffer, uint16_t length)
{
    std::memset(buffer, 0, length);
    return length;
}

int32_t InMemoryBackend::setSampleRate(uint32_t rate)
{
    if (keepLog)
        sampleRateSets.push_back(rate);
    if (sampleRateFails)
        return -1;
    sampleRateHz = rate;
    return 4;
}

int32_t InMemoryBackend::getSampleRate(uint32_t& rate)
{
    if (sampleRateFails)
        return -1;
    rate = sampleRateHz;
    return 4;
}

bool InMemoryBackend::setBufferSize(uint32_t samples)
{
    if (keepLog)
        bufferSizeSets.push_back(samples);
    if (bufferSizeFails)
        return false;
    bufferSamples = samples;
    return true;
}

bool InMemoryBackend::getBufferSize(uint32_t& samples)
{
    samples = 0;
    if (bufferSizeFails)
        return false;
    samples = bufferSamples;
    return true;
}

int32_t InMemoryBackend::open(const VarselDeviceID&)
{
    calls.push_back("open");
    ++openCount;
    if (openThrows)
        throw Exceptions::USBBackendException("ORBELLE: open failed");
    isOpen = true;
    return openResult;
}

int32_t InMemoryBackend::close()
{
    calls.push_back("close");
    ++closeCount;
    isOpen = false;
    return 1;
}

std::vector<VarselDeviceID> InMemoryBackend::enumerate(const std::vector<UsbId>& filter)
{
    std::vector<VarselDeviceID> result;
    for (const auto& d : bus)
        if (UsbIdList::contains(filter, d.vendorId, d.productId))
            result.push_back(d);
    return result;
}

std::vector<VarselDeviceID> InMemoryBackend::enumeratePresentUsb(const std::vector<UsbId>& filter)
{
    return enumerate(filter);
}

std::optional<DeviceInfo> InMemoryBackend::getDeviceInfo()
{
    return info;
}

int32_t InMemoryBackend::downloadFirmware(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                                          const std::vector<uint8_t>& image, std::atomic<int>& progress,
                                          bool downloadFlag)
{
    calls.push_back("downloadFirmware");
    progress = 0;
    if (downloadThrows)
        throw Exceptions::USBBackendException("ORBELLE: DFU download failed.");
    downloads.push_back({ id, ids, image.size(), downloadFlag });
    progress = 100;
    return 1;
}

bool InMemoryBackend::isInDfuMode()
{
    return info && info->inDfu;
}

bool InMemoryBackend::resetIntoDfu(bool intoDfu)
{
    calls.push_back("resetIntoDfu");
    dfuResets.push_back(intoDfu);
    return true;
}

} // namespace VSL::testing
