#include "device/driver/VarselDeviceOrbelleWinBackend.h"

#include "device/Exceptions.h"
#include "device/UsbIdLists.h"
#include "device/driver/UsbDetection.h"
#include "device/driver/VarselDeviceFactory.h"

#include "zwin/SetupApi.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace VSL
{

namespace
{

using Entry = ZelmarApiDll::Entry;
using Error = Exceptions::USBBackendException;

constexpr uint32_t transferTimeoutMs = 500;
constexpr uint32_t audioControlEntity = 0x33;
constexpr uint8_t requestIntoDfu = 0xF2;
constexpr uint8_t requestOutOfDfu = 0xF3;
constexpr uint32_t asioBufferFlags = 0x10000;
constexpr uint32_t downloadFlags[2] = { 16, 0 }; // by downloadFlag
constexpr uint32_t initialDfuResult = 0xEE000009;
constexpr std::size_t maxInterfaceDetailBytes = 2048;

constexpr const char* versionMismatchText = "ORBELLE: Version mismatch.";
constexpr const char* unableToLoadText = "ORBELLE: Unable to load the driver API DLL";
constexpr const char* openFailedText = "ORBELLE: Failed to open the device.";
constexpr const char* notOpenedText = "ORBELLE: Not opened";
constexpr const char* configDescriptorText = "ORBELLE: Failed reading config descriptors.";
constexpr const char* enumerationFailedText = "ORBELLE: Enumeration failed.";
constexpr const char* resetFailedText = "ORBELLE: Sending reset into dfu failed.";
constexpr const char* deviceNotFoundText = "ORBELLE: Failed to find the device.";
constexpr const char* loadFirmwareText = "ORBELLE: Failed to load the FW.";
constexpr const char* startDownloadText = "ORBELLE: Failed to start FW download.";
constexpr const char* downloadFailedText = "ORBELLE: FW download failed.";

ZelmarApiDll& dll()
{
    return *ZelmarApiDll::instance;
}

// Calls an entry point when it is resolved; an unresolved one counts as a failed call.
template <typename Fn, typename... Args>
uint32_t call (Entry e, Args... args)
{
    if (ZelmarApiDll::instance == nullptr || ! dll().isResolved (e))
        return ZelmarApiDll::notResolved;
    return dll().get<Fn> (e) (args...);
}

uint32_t driverDeviceCount()
{
    if (ZelmarApiDll::instance == nullptr || ! dll().isResolved (Entry::GetDeviceCount))
        return 0;
    return dll().get<zelmar::GetDeviceCountFn> (Entry::GetDeviceCount)();
}

std::string statusText (uint32_t status)
{
    return ZelmarApiDll::instance != nullptr ? dll().statusCodeString (status) : std::string();
}

std::string fold (const char16_t* text, std::size_t units)
{
    std::array<wchar_t, zelmar::textUnits> wide {};
    for (std::size_t i = 0; i < units && i < wide.size(); ++i)
        wide[i] = static_cast<wchar_t> (text[i]);
    return wideToAscii (wide.data(), std::min (units, wide.size()));
}

VarselDeviceID idOf (const zelmar::DeviceProperties& p)
{
    return { static_cast<uint16_t> (p.vendorId & 0xFFFF), static_cast<uint16_t> (p.productId & 0xFFFF), fold (p.text1, zelmar::textUnits) };
}

uint32_t closeHandle (uint32_t handle)
{
    return call<zelmar::CloseDeviceFn> (Entry::CloseDevice, handle);
}

// One device of the driver's list, opened to look at it.
struct Candidate
{
    uint32_t index;
    uint32_t handle;
    VarselDeviceID id;
    uint32_t usbMode = 0;
};

// Opens each of the driver's first `count` devices and keeps those `accepts` takes (it may
// read more about the opened device into the candidate), closing the rest. The exact serial
// ends the search; later indices are never opened.
template <typename Accepts>
std::vector<Candidate> gatherCandidates (uint32_t count, const std::string& instance, Accepts accepts)
{
    std::vector<Candidate> candidates;
    for (uint32_t index = 0; index < count; ++index)
    {
        uint32_t handle = 0;
        const auto status = call<zelmar::OpenDeviceByIndexFn> (Entry::OpenDeviceByIndex, index, &handle);
        if (status != 0)
        {
            spdlog::info ("OpenDeviceByIndex failed with: Code: {:#x}, {}", status, statusText (status));
            continue;
        }
        zelmar::DeviceProperties properties {};
        if (call<zelmar::GetDevicePropertiesFn> (Entry::GetDeviceProperties, handle, &properties) != 0)
        {
            closeHandle (handle);
            continue;
        }
        Candidate candidate { index, handle, idOf (properties) };
        if (! accepts (candidate))
        {
            closeHandle (handle);
            continue;
        }
        const bool exact = matchInstance (candidate.id.instance, instance) == InstanceMatch::exact;
        candidates.push_back (std::move (candidate));
        if (exact)
            break;
    }
    return candidates;
}

// Picks the candidate that denotes `instance` (an exact serial wins over a unique prefix,
// several prefixes are ambiguous) and closes the handles of all others.
std::optional<Candidate> choose (std::vector<Candidate>& candidates, const std::string& instance)
{
    std::vector<VarselDeviceID> ids;
    for (const auto& c : candidates)
        ids.push_back (c.id);
    const auto chosen = findInstance (ids, instance);
    std::optional<Candidate> result;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        if (chosen && *chosen == i)
            result = candidates[i];
        else
            closeHandle (candidates[i].handle);
    }
    return result;
}

} // namespace

VarselDeviceOrbelleWinBackend::VarselDeviceOrbelleWinBackend()
{
    audioClassVersion = 2;
    if (ZelmarApiDll::instance != nullptr)
        return;
    auto wrapper = std::make_unique<ZelmarApiDll>();
    const auto result = wrapper->loadFromRegistry();
    if (result == ZelmarApiDll::versionMismatch)
        throw Error (versionMismatchText);
    if (result != ZelmarApiDll::loadSucceeded)
        throw Error (unableToLoadText);
    ZelmarApiDll::instance = std::move (wrapper);
}

VarselDeviceOrbelleWinBackend::~VarselDeviceOrbelleWinBackend()
{
    close();
}

int32_t VarselDeviceOrbelleWinBackend::close()
{
    if (deviceHandle != 0)
    {
        closeHandle (deviceHandle);
        deviceHandle = 0;
    }
    return 1;
}

int32_t VarselDeviceOrbelleWinBackend::open (const VarselDeviceID& id)
{
    close();
    const uint32_t count = driverDeviceCount();
    if (count == 0)
        throw Error (openFailedText);

    auto candidates = gatherCandidates (count, id.instance, [&id] (const Candidate& c)
                                        { return c.id.vendorId == id.vendorId && c.id.productId == id.productId; });

    const auto chosen = choose (candidates, id.instance);
    if (! chosen)
        throw Error (openFailedText);
    deviceHandle = chosen->handle;
    if (deviceHandle == 0)
        throw Error (notOpenedText);
    readDfuInterface();
    return 1;
}

void VarselDeviceOrbelleWinBackend::readDfuInterface()
{
    std::array<uint8_t, configDescriptorBufferSize> buffer {};
    uint32_t length = 0;
    if (call<zelmar::GetUsbConfigDescriptorFn> (Entry::GetUsbConfigDescriptor, deviceHandle, buffer.data(), configDescriptorBufferSize,
                                                &length)
            != 0
        || length < 2)
        throw Error (configDescriptorText);

    // A driver may report more than the buffer holds; never read past either.
    const std::size_t end = std::min<std::size_t> (length, buffer.size());
    std::size_t pos = 0;
    while (pos + 2 <= end)
    {
        const uint8_t* d = buffer.data() + pos;
        if (d[1] == 4)
        {
            if (end - pos < 9)
                break;
            if (d[5] == 0xFE && d[6] == 0x01)
            {
                dfuInterface = d[2];
                break;
            }
        }
        // A zero length would never move on.
        if (d[0] == 0)
            break;
        pos += d[0];
    }
}

std::vector<VarselDeviceID> VarselDeviceOrbelleWinBackend::enumerate (const std::vector<UsbId>& filter)
{
    if (call<zelmar::EnumerateDevicesFn> (Entry::EnumerateDevices) != 0)
        throw Error (enumerationFailedText);
    std::vector<VarselDeviceID> found;
    const uint32_t count = driverDeviceCount();
    for (uint32_t index = 0; index < count; ++index)
    {
        uint32_t handle = 0;
        if (call<zelmar::OpenDeviceByIndexFn> (Entry::OpenDeviceByIndex, index, &handle) != 0)
            continue;
        zelmar::DeviceProperties properties {};
        if (call<zelmar::GetDevicePropertiesFn> (Entry::GetDeviceProperties, handle, &properties) == 0)
        {
            auto id = idOf (properties);
            if (UsbIdList::contains (filter, id.vendorId, id.productId))
                found.push_back (std::move (id));
        }
        closeHandle (handle);
    }
    return found;
}

std::vector<VarselDeviceID> VarselDeviceOrbelleWinBackend::enumeratePresentUsb (const std::vector<UsbId>& filter)
{
    using namespace zwin;
    std::vector<VarselDeviceID> found;
    HDEVINFO set = SetupDiGetClassDevsW (&GUID_DEVINTERFACE_USB_DEVICE, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return found;

    SP_DEVINFO_DATA info {};
    info.cbSize = sizeof info;
    std::vector<uint8_t> detailBytes;
    for (DWORD i = 0; SetupDiEnumDeviceInfo (set, i, &info) != 0; ++i)
    {
        SP_DEVICE_INTERFACE_DATA interfaceData {};
        interfaceData.cbSize = sizeof interfaceData;
        SetupDiEnumDeviceInterfaces (set, nullptr, &GUID_DEVINTERFACE_USB_DEVICE, i, &interfaceData);
        DWORD required = 0;
        if (SetupDiGetDeviceInterfaceDetailW (set, &interfaceData, nullptr, 0, &required, nullptr) != 0 || required == 0
            || required > maxInterfaceDetailBytes)
            continue;
        detailBytes.assign (required, 0);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*> (detailBytes.data());
        detail->cbSize = sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (SetupDiGetDeviceInterfaceDetailW (set, &interfaceData, detail, required, nullptr, nullptr) == 0)
            continue;
        const auto* path = reinterpret_cast<const char16_t*> (detailBytes.data() + offsetof (SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath));
        const std::size_t maxUnits = (required - offsetof (SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof (char16_t);
        const std::u16string text (path, std::find (path, path + maxUnits, char16_t (0)));
        if (auto id = UsbDetection::parseDevicePath (text); id && UsbIdList::contains (filter, id->vendorId, id->productId))
            found.push_back (std::move (*id));
    }
    SetupDiDestroyDeviceInfoList (set);
    return found;
}

std::optional<DeviceInfo> VarselDeviceOrbelleWinBackend::getDeviceInfo()
{
    zelmar::DeviceProperties p {};
    if (call<zelmar::GetDevicePropertiesFn> (Entry::GetDeviceProperties, deviceHandle, &p) != 0)
        return std::nullopt;
    const auto r = static_cast<uint16_t> (p.revision & 0xFFFF);
    DeviceInfo info;
    info.text1 = fold (p.text3, zelmar::textUnits);
    info.text2 = fold (p.text2, zelmar::textUnits);
    info.serialNumber = fold (p.text1, zelmar::textUnits);
    info.vendorId = static_cast<uint16_t> (p.vendorId & 0xFFFF);
    info.productId = static_cast<uint16_t> (p.productId & 0xFFFF);
    info.firmwareMajor = static_cast<uint16_t> (((r >> 12) & 0xF) * 10 + ((r >> 8) & 0xF));
    info.firmwareMinor = static_cast<uint16_t> ((r >> 4) & 0xF);
    info.firmwarePatch = static_cast<uint16_t> (r & 0xF);
    info.inDfu = isInDfuMode();
    return info;
}

int32_t VarselDeviceOrbelleWinBackend::setSampleRate (uint32_t rate)
{
    return call<zelmar::SetSampleRateFn> (Entry::SetSampleRate, deviceHandle, rate) == 0 ? 4 : -1;
}

int32_t VarselDeviceOrbelleWinBackend::getSampleRate (uint32_t& rate)
{
    return call<zelmar::GetCurrentSampleRateFn> (Entry::GetCurrentSampleRate, deviceHandle, &rate) == 0 ? 4 : -1;
}

bool VarselDeviceOrbelleWinBackend::getBufferSize (uint32_t& samples)
{
    samples = 0;
    zelmar::AsioInstanceInfo info {};
    if (call<zelmar::GetAsioInstanceInfoFn> (Entry::GetASIOInstanceInfo, 0u, &info) != 0)
        return false;
    samples = info.words[zelmar::asioBufferSizeWord];
    return true;
}

bool VarselDeviceOrbelleWinBackend::setBufferSize (uint32_t samples)
{
    zelmar::AsioInstanceInfo info {};
    if (call<zelmar::GetAsioInstanceInfoFn> (Entry::GetASIOInstanceInfo, 0u, &info) != 0)
        return false;
    return call<zelmar::SetAsioBufferPreferredSizeFn> (Entry::SetASIOBufferPreferredSize, 0u, info.words[zelmar::asioKeyWord], samples,
                                                        asioBufferFlags)
           == 0;
}

bool VarselDeviceOrbelleWinBackend::isInDfuMode()
{
    if (deviceHandle == 0)
        throw Error (notOpenedText);
    return dfuInterface == 0;
}

bool VarselDeviceOrbelleWinBackend::resetIntoDfu (bool intoDfu)
{
    if (deviceHandle == 0)
        throw Error (notOpenedText);
    if (isInDfuMode() == intoDfu)
        return false;
    uint32_t count = 0;
    const auto status = call<zelmar::ClassVendorRequestFn> (Entry::ClassVendorRequestOut, deviceHandle, 1u, 1u,
                                                            uint32_t (intoDfu ? requestIntoDfu : requestOutOfDfu), uint32_t (dfuInterface),
                                                            0u, 0u, static_cast<void*> (nullptr), &count, transferTimeoutMs);
    if (status != 0)
        throw Error (resetFailedText);
    close();
    return true;
}

int32_t VarselDeviceOrbelleWinBackend::memGet (uint8_t* buffer, uint16_t length, uint16_t wValue)
{
    uint32_t count = 0;
    const uint32_t request = audioClassVersion == 1 ? uac1GetMem : uac2Mem;
    const auto status = call<zelmar::AudioControlRequestFn> (Entry::AudioControlRequestGet, deviceHandle, audioControlEntity, request,
                                                             uint32_t (wValue >> 8), uint32_t (wValue & 0xFF), static_cast<void*> (buffer),
                                                             uint32_t (length), &count, transferTimeoutMs);
    if (status != 0 || count == 0)
        throw Error (memGetFailedText);
    return static_cast<int32_t> (count);
}

int32_t VarselDeviceOrbelleWinBackend::memSet (const uint8_t* data, uint16_t length, uint16_t wValue)
{
    uint32_t count = 0;
    const uint32_t request = audioClassVersion == 1 ? uac1SetMem : uac2Mem;
    const auto status = call<zelmar::AudioControlRequestFn> (Entry::AudioControlRequestSet, deviceHandle, audioControlEntity, request,
                                                             uint32_t (wValue >> 8), uint32_t (wValue & 0xFF),
                                                             static_cast<void*> (const_cast<uint8_t*> (data)), uint32_t (length), &count,
                                                             transferTimeoutMs);
    if (status != 0 || count == 0)
        throw Error (memSetFailedText);
    return static_cast<int32_t> (count);
}

int32_t VarselDeviceOrbelleWinBackend::vendorRequestOut (uint8_t request, uint16_t value, uint8_t indexHigh, const uint8_t* data,
                                                         uint16_t length)
{
    uint32_t count = 0;
    const auto index = static_cast<uint16_t> ((indexHigh << 8) + vendorInterface);
    const auto status = call<zelmar::ClassVendorRequestFn> (Entry::ClassVendorRequestOut, deviceHandle, 1u, 1u, uint32_t (request),
                                                            uint32_t (index), uint32_t (value), uint32_t (length),
                                                            static_cast<void*> (const_cast<uint8_t*> (data)), &count, transferTimeoutMs);
    if (status != 0 || count == 0)
        throw Error (outCtrlFailedText);
    return static_cast<int32_t> (count);
}

int32_t VarselDeviceOrbelleWinBackend::vendorRequestIn (uint8_t request, uint16_t value, uint8_t indexHigh, uint8_t* buffer,
                                                        uint16_t length)
{
    uint32_t count = 0;
    const auto index = static_cast<uint16_t> ((indexHigh << 8) + vendorInterface);
    const auto status = call<zelmar::ClassVendorRequestFn> (Entry::ClassVendorRequestIn, deviceHandle, 1u, 1u, uint32_t (request),
                                                            uint32_t (index), uint32_t (value), uint32_t (length),
                                                            static_cast<void*> (buffer), &count, transferTimeoutMs);
    if (status != 0 || count == 0)
        throw Error (inCtrlFailedText);
    return static_cast<int32_t> (count);
}

int32_t VarselDeviceOrbelleWinBackend::findDeviceIndex (const VarselDeviceID& id, const std::vector<UsbId>& ids, uint32_t& usbMode)
{
    // Only for the fresh driver enumeration that a new back-end makes.
    VarselDevice::createDevices (UsbIds::anyProduct);

    auto candidates = gatherCandidates (driverDeviceCount(), id.instance, [&ids] (Candidate& c)
                                        {
                                            return call<zelmar::GetDeviceUsbModeFn> (Entry::GetDeviceUsbMode, c.handle, &c.usbMode) == 0
                                                   && UsbIdList::contains (ids, c.id.vendorId, c.id.productId);
                                        });
    const auto chosen = choose (candidates, id.instance);
    if (! chosen)
        return -1;
    usbMode = chosen->usbMode;
    closeHandle (chosen->handle);
    return static_cast<int32_t> (chosen->index);
}

int32_t VarselDeviceOrbelleWinBackend::downloadFirmware (const VarselDeviceID& id, const std::vector<UsbId>& ids,
                                                         const std::vector<uint8_t>& image, std::atomic<int>& progress,
                                                         bool downloadFlag)
{
    close();
    progress.store (0);
    uint32_t usbMode = 0;
    const auto index = findDeviceIndex (id, ids, usbMode);
    if (index < 0)
        throw Error (deviceNotFoundText);

    const auto loadStatus = call<zelmar::LoadFirmwareImageFromBufferFn> (Entry::LoadFirmwareImageFromBuffer, static_cast<const void*> (image.data()),
                                                                         static_cast<uint32_t> (image.size()), 0u);
    if (loadStatus != 0)
    {
        spdlog::info ("Failed to load firmware {:#x} {}", loadStatus, statusText (loadStatus));
        throw Error (loadFirmwareText);
    }

    auto unloadImage = [] {
        const auto status = ZelmarApiDll::instance != nullptr ? dll().callOptional() : ZelmarApiDll::notResolved;
        if (status != 0)
            spdlog::info ("unloadFirmwareImage failed with: Code: {:#x}, {}", status, statusText (status));
    };

    const auto startStatus = call<zelmar::StartDfuDownloadFn> (Entry::StartDfuDownload, static_cast<uint32_t> (index), 0u,
                                                               downloadFlags[downloadFlag ? 1 : 0]);
    if (startStatus != 0)
    {
        unloadImage();
        throw Error (startDownloadText);
    }

    bool succeeded = false;
    uint32_t resultCode = initialDfuResult;
    const auto started = clock->now();
    for (;;)
    {
        uint32_t state = 0, done = 0, total = 0;
        const auto status = call<zelmar::GetDfuStatusFn> (Entry::GetDfuStatus, &state, &done, &total, &resultCode);
        if (status != 0)
        {
            spdlog::info ("GetDfuStatus failed {:#x}", status);
            break;
        }
        // While the driver does not know the total yet, the last progress stands.
        if (total != 0)
            progress.exchange (static_cast<int> (std::min (100.0, std::trunc (static_cast<double> (done) * 100.0 / total))));
        if (state == zelmar::dfu::finished)
        {
            succeeded = true;
            break;
        }
        if (state == zelmar::dfu::failed)
        {
            spdlog::info ("Firmware download failed with {:#x}", resultCode);
            break;
        }
        // A download that never ends must not hang the update for good.
        if (clock->now() - started >= downloadTimeLimit)
        {
            spdlog::info ("Firmware download did not finish within {} s", downloadTimeLimit.count() / 1000);
            break;
        }
        clock->sleepFor (dfuPollInterval);
    }

    unloadImage();
    if (const auto status = call<zelmar::EndDfuProcFn> (Entry::EndDfuProc); status != 0)
        spdlog::info ("EndDfuProc failed with: Code: {:#x}, {}", status, statusText (status));

    if (! succeeded)
        throw Error (downloadFailedText);
    clock->sleepFor (settleAfterDownload);
    return 1;
}

} // namespace VSL
