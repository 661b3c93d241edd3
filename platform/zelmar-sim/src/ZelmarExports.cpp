// The library's "ZELMAR_" entry points, with C linkage, over the simulated driver.

#include "SimDriver.h"

using namespace zelmar;

namespace
{

constexpr std::uint32_t servedMajor = 5;
constexpr std::uint32_t servedMinor = 7;

struct StatusText
{
    Status status;
    const char* text;
    const char16_t* wideText;
};

constexpr StatusText statusTexts[] = {
    { status::ok, "The operation completed successfully.", u"The operation completed successfully." },
    { status::unsuccessful, "The operation was not successful.", u"The operation was not successful." },
    { status::invalidHandle, "The device handle is not valid.", u"The device handle is not valid." },
    { status::invalidParameter, "A parameter is not valid.", u"A parameter is not valid." },
    { status::deviceNotPresent, "The device is no longer present.", u"The device is no longer present." },
    { status::indexOutOfRange, "The device index is out of range.", u"The device index is out of range." },
    { status::bufferTooSmall, "The buffer is too small.", u"The buffer is too small." },
    { status::timeout, "The operation timed out.", u"The operation timed out." },
    { status::requestStalled, "The device rejected the request.", u"The device rejected the request." },
    { status::noFirmwareImage, "No firmware image is loaded.", u"No firmware image is loaded." },
    { status::dfuBusy, "A firmware procedure is already running.", u"A firmware procedure is already running." },
    { status::notAvailable, "The function is not available.", u"The function is not available." },
    { status::versionMismatch, "The API version is not supported.", u"The API version is not supported." },
    { status::tooManyHandles, "Too many open handles.", u"Too many open handles." },
};

const StatusText* findText (Status s)
{
    for (const auto& t : statusTexts)
        if (t.status == s)
            return &t;
    return nullptr;
}

// Every entry point takes the driver lock and catches everything: nothing may unwind
// through the C boundary. A failure answers `onFailure`.
template <typename R, typename F>
R guardedOr (R onFailure, F&& body)
{
    try
    {
        return zsim::SimDriver::lockedForDriverCall (body);
    }
    catch (...)
    {
        return onFailure;
    }
}

template <typename F>
Status guarded (F&& body)
{
    return guardedOr (status::unsuccessful, body);
}

// An entry point that reads from an open device into `out`: a bad handle fails with its
// own status, a missing `out` as an invalid parameter, before `read` runs.
template <typename Out, typename Read>
Status readFromDevice (Handle handle, Out* out, Read read)
{
    return guarded ([&] (zsim::SimDriver& d) {
        Status result;
        auto* device = d.deviceFor (handle, result);
        if (device == nullptr)
            return result;
        if (out == nullptr)
            return status::invalidParameter;
        return read (*device, *out);
    });
}

} // namespace

#define ZELMAR_EXPORT extern "C" __attribute__ ((visibility ("default")))

ZELMAR_EXPORT std::uint32_t ZELMAR_GetApiVersion()
{
    return makeApiVersion (servedMajor, servedMinor);
}

ZELMAR_EXPORT std::uint32_t ZELMAR_CheckApiVersion (std::uint32_t major, std::uint32_t minor)
{
    return major == servedMajor && minor <= servedMinor ? 1 : 0;
}

ZELMAR_EXPORT Status ZELMAR_EnumerateDevices()
{
    return guarded ([] (zsim::SimDriver& d) { return d.enumerate(); });
}

ZELMAR_EXPORT std::uint32_t ZELMAR_GetDeviceCount()
{
    // A count, not a status: a failure must not read as billions of devices.
    return guardedOr (std::uint32_t { 0 }, [] (zsim::SimDriver& d) { return d.deviceCount(); });
}

ZELMAR_EXPORT Status ZELMAR_OpenDeviceByIndex (std::uint32_t index, Handle* handle)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.openByIndex (index, handle); });
}

ZELMAR_EXPORT Status ZELMAR_CloseDevice (Handle handle)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.close (handle); });
}

ZELMAR_EXPORT Status ZELMAR_GetDeviceProperties (Handle handle, DeviceProperties* out)
{
    return readFromDevice (handle, out, [] (const auto& device, DeviceProperties& properties) {
        properties = {};
        properties.vendorId = device.vendorId;
        properties.productId = device.productId();
        properties.revision = device.revision();
        auto copyText = [] (char16_t* to, const std::string& text) {
            for (std::size_t i = 0; i < text.size() && i + 1 < textUnits; ++i)
                to[i] = static_cast<unsigned char> (text[i]);
        };
        copyText (properties.text1, device.serial);
        copyText (properties.text2, device.productName());
        copyText (properties.text3, "VARSEL");
        return status::ok;
    });
}

ZELMAR_EXPORT Status ZELMAR_GetDeviceUsbMode (Handle handle, std::uint32_t* mode)
{
    return readFromDevice (handle, mode, [] (const auto& device, std::uint32_t& out) {
        out = device.dfu ? 1 : 2;
        return status::ok;
    });
}

ZELMAR_EXPORT Status ZELMAR_GetUsbConfigDescriptor (Handle handle, void* buffer, std::uint32_t bufferSize, std::uint32_t* length)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.configDescriptor (handle, buffer, bufferSize, length); });
}

ZELMAR_EXPORT Status ZELMAR_AudioControlRequestSet (Handle handle, std::uint32_t entity, std::uint32_t request, std::uint32_t selector,
                                                    std::uint32_t channel, void* data, std::uint32_t length, std::uint32_t* transferred,
                                                    std::uint32_t)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.audioControl (true, handle, entity, request, selector, channel, data, length, transferred); });
}

ZELMAR_EXPORT Status ZELMAR_AudioControlRequestGet (Handle handle, std::uint32_t entity, std::uint32_t request, std::uint32_t selector,
                                                    std::uint32_t channel, void* data, std::uint32_t length, std::uint32_t* transferred,
                                                    std::uint32_t)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.audioControl (false, handle, entity, request, selector, channel, data, length, transferred); });
}

ZELMAR_EXPORT Status ZELMAR_ClassVendorRequestOut (Handle handle, std::uint32_t, std::uint32_t, std::uint32_t request, std::uint32_t index,
                                                   std::uint32_t, std::uint32_t length, void*, std::uint32_t* transferred, std::uint32_t)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.vendorOut (handle, request, index, length, transferred); });
}

ZELMAR_EXPORT Status ZELMAR_ClassVendorRequestIn (Handle handle, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                                  std::uint32_t, void*, std::uint32_t* transferred, std::uint32_t)
{
    return guarded ([&] (zsim::SimDriver& d) {
        Status result;
        if (d.deviceFor (handle, result) == nullptr)
            return result;
        if (transferred != nullptr)
            *transferred = 0;
        return status::requestStalled;
    });
}

ZELMAR_EXPORT Status ZELMAR_SetSampleRate (Handle handle, std::uint32_t rate)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.setSampleRate (handle, rate); });
}

ZELMAR_EXPORT Status ZELMAR_GetCurrentSampleRate (Handle handle, std::uint32_t* rate)
{
    return readFromDevice (handle, rate, [] (const auto& device, std::uint32_t& out) {
        if (device.dfu || device.model == zsim::Model::other)
            return status::requestStalled;
        out = device.sampleRate;
        return status::ok;
    });
}

namespace
{
constexpr std::uint32_t asioKey = 0x5A17C0DE;
}

ZELMAR_EXPORT Status ZELMAR_GetASIOInstanceInfo (std::uint32_t instance, AsioInstanceInfo* info)
{
    return guarded ([&] (zsim::SimDriver& d) {
        if (info == nullptr || instance != 0)
            return status::invalidParameter;
        *info = {};
        info->words[0] = 1;
        info->words[asioKeyWord] = asioKey;
        info->words[asioBufferSizeWord] = d.bus().asioBufferSize;
        return status::ok;
    });
}

ZELMAR_EXPORT Status ZELMAR_SetASIOBufferPreferredSize (std::uint32_t instance, std::uint32_t key, std::uint32_t size, std::uint32_t flags)
{
    return guarded ([&] (zsim::SimDriver& d) {
        const bool powerOfTwo = size != 0 && (size & (size - 1)) == 0;
        if (instance != 0 || key != asioKey || flags != 0x10000 || ! powerOfTwo || size < 16 || size > 8192)
            return status::invalidParameter;
        d.persistBus ([size] (zsim::BusState& bus) { bus.asioBufferSize = size; });
        return status::ok;
    });
}

ZELMAR_EXPORT Status ZELMAR_LoadFirmwareImageFromBuffer (const void* data, std::uint32_t length, std::uint32_t)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.loadImage (data, length); });
}

ZELMAR_EXPORT Status ZELMAR_UnloadFirmwareImage()
{
    return guarded ([] (zsim::SimDriver& d) { return d.unloadImage(); });
}

ZELMAR_EXPORT Status ZELMAR_StartDfuDownload (std::uint32_t deviceIndex, std::uint32_t, std::uint32_t flags)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.startDownload (deviceIndex, flags); });
}

ZELMAR_EXPORT Status ZELMAR_GetDfuStatus (std::uint32_t* state, std::uint32_t* done, std::uint32_t* total, std::uint32_t* result)
{
    return guarded ([&] (zsim::SimDriver& d) { return d.dfuStatus (state, done, total, result); });
}

ZELMAR_EXPORT Status ZELMAR_EndDfuProc()
{
    return guarded ([] (zsim::SimDriver& d) { return d.endDfu(); });
}

ZELMAR_EXPORT const char* ZELMAR_StatusCodeStringA (Status s)
{
    const auto* t = findText (s);
    return t != nullptr ? t->text : "Unknown status code.";
}

ZELMAR_EXPORT const char16_t* ZELMAR_StatusCodeStringW (Status s)
{
    const auto* t = findText (s);
    return t != nullptr ? t->wideText : u"Unknown status code.";
}

// Entry points of the driver API that this library does not serve.
#define ZELMAR_NOT_SERVED(name) \
    ZELMAR_EXPORT Status ZELMAR_##name() { return status::notAvailable; }

ZELMAR_NOT_SERVED (RegisterPnpNotification)
ZELMAR_NOT_SERVED (UnregisterPnpNotification)
ZELMAR_NOT_SERVED (OpenDeviceByChannelIdString)
ZELMAR_NOT_SERVED (GetDeviceInstanceIdString)
ZELMAR_NOT_SERVED (GetDeviceContainerIdString)
ZELMAR_NOT_SERVED (GetChannelIndexForChannelIdString)
ZELMAR_NOT_SERVED (GetChannelIdString)
ZELMAR_NOT_SERVED (RegisterDeviceNotification)
ZELMAR_NOT_SERVED (ReadDeviceNotification)
ZELMAR_NOT_SERVED (GetSupportedSampleRates)
ZELMAR_NOT_SERVED (GetSupportedClockSources)
ZELMAR_NOT_SERVED (GetClockSourceStatus)
ZELMAR_NOT_SERVED (GetCurrentClockSource)
ZELMAR_NOT_SERVED (SetCurrentClockSource)
ZELMAR_NOT_SERVED (GetSupportedStreamFormats)
ZELMAR_NOT_SERVED (GetCurrentStreamFormat)
ZELMAR_NOT_SERVED (SetCurrentStreamFormat)
ZELMAR_NOT_SERVED (GetStreamFormatSelectionMode)
ZELMAR_NOT_SERVED (SetSoundDeviceProfile)
ZELMAR_NOT_SERVED (GetControlPanelOptions)
ZELMAR_NOT_SERVED (GetChannelProperties)
ZELMAR_NOT_SERVED (GetChannelInfo)
ZELMAR_NOT_SERVED (GetVolumeMuteInfo)
ZELMAR_NOT_SERVED (GetVolume)
ZELMAR_NOT_SERVED (SetVolume)
ZELMAR_NOT_SERVED (GetMute)
ZELMAR_NOT_SERVED (SetMute)
ZELMAR_NOT_SERVED (GetUsbStringDescriptorString)
ZELMAR_NOT_SERVED (GetDriverInfo)
ZELMAR_NOT_SERVED (SetPreferredASIODevice)
ZELMAR_NOT_SERVED (ClearPreferredASIODevice)
ZELMAR_NOT_SERVED (GetClientInfo)
ZELMAR_NOT_SERVED (GetDeviceStreamingMode)
ZELMAR_NOT_SERVED (SetDeviceStreamingMode)
ZELMAR_NOT_SERVED (LoadFirmwareImageFromFile)
ZELMAR_NOT_SERVED (GetFirmwareImageSize)
ZELMAR_NOT_SERVED (GetFirmwareImage)
ZELMAR_NOT_SERVED (StartDfuUpload)
ZELMAR_NOT_SERVED (StartDfuRevertToFactoryImage)
ZELMAR_NOT_SERVED (GetDspProperty)
ZELMAR_NOT_SERVED (SetDspProperty)
ZELMAR_NOT_SERVED (GetExtendedInfo)
ZELMAR_NOT_SERVED (SetHwChannelHiddenFlags)
ZELMAR_NOT_SERVED (QueryDriverStatistics)
ZELMAR_NOT_SERVED (ResetDriverStatistics)
ZELMAR_NOT_SERVED (QueryDeviceStatistics)
