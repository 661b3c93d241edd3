#pragma once

#include "zelmar/ZelmarApi.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The one process-wide wrapper of the driver vendor's API library: finds it through the
// registry, loads it, checks its API version and resolves its entry points by name.
class ZelmarApiDll
{
public:
    // Entry points in table order ("ZELMAR_" + name).
    enum class Entry : std::size_t
    {
        GetApiVersion, CheckApiVersion, RegisterPnpNotification, UnregisterPnpNotification, EnumerateDevices, GetDeviceCount,
        OpenDeviceByIndex, OpenDeviceByChannelIdString, CloseDevice, GetDeviceProperties, GetDeviceInstanceIdString,
        GetDeviceContainerIdString, GetChannelIndexForChannelIdString, GetChannelIdString, RegisterDeviceNotification,
        ReadDeviceNotification, GetSupportedSampleRates, GetCurrentSampleRate, SetSampleRate, GetSupportedClockSources,
        GetClockSourceStatus, GetCurrentClockSource, SetCurrentClockSource, GetSupportedStreamFormats, GetCurrentStreamFormat,
        SetCurrentStreamFormat, GetStreamFormatSelectionMode, SetSoundDeviceProfile, GetControlPanelOptions, GetChannelProperties,
        GetChannelInfo, GetVolumeMuteInfo, GetVolume, SetVolume, GetMute, SetMute, GetUsbConfigDescriptor,
        GetUsbStringDescriptorString, AudioControlRequestSet, AudioControlRequestGet, ClassVendorRequestOut, ClassVendorRequestIn,
        GetDriverInfo, GetASIOInstanceInfo, SetASIOBufferPreferredSize, SetPreferredASIODevice, ClearPreferredASIODevice,
        GetDeviceUsbMode, GetClientInfo, GetDeviceStreamingMode, SetDeviceStreamingMode, LoadFirmwareImageFromBuffer,
        LoadFirmwareImageFromFile, GetFirmwareImageSize, UnloadFirmwareImage, GetFirmwareImage, StartDfuDownload, StartDfuUpload,
        StartDfuRevertToFactoryImage, GetDfuStatus, EndDfuProc, GetDspProperty, SetDspProperty, GetExtendedInfo,
        SetHwChannelHiddenFlags, QueryDriverStatistics, ResetDriverStatistics, QueryDeviceStatistics, StatusCodeStringW,
        StatusCodeStringA,
        count
    };
    static constexpr std::size_t entryCount = static_cast<std::size_t> (Entry::count);
    static const std::array<const char*, entryCount> entryNames;

    // Load results besides the operating system's error codes.
    static constexpr std::uint32_t loadSucceeded = 0;
    static constexpr std::uint32_t alreadyLoaded = 1;
    static constexpr std::uint32_t libraryMissing = 2;
    static constexpr std::uint32_t versionMismatch = zelmar::status::versionMismatch;
    // Status of a call through an entry point that is not resolved.
    static constexpr std::uint32_t notResolved = zelmar::status::notAvailable;

    // Registry key whose default value holds the library's path.
    static constexpr const char16_t* clsidKey = u"CLSID";
    static constexpr const char16_t* driverClassKey = u"{d22c20c2-29e3-41b7-9195-71b719824014}";
    static constexpr const char16_t* serverKey = u"InprocServer32";

    ZelmarApiDll() = default;
    virtual ~ZelmarApiDll();
    ZelmarApiDll (const ZelmarApiDll&) = delete;
    ZelmarApiDll& operator= (const ZelmarApiDll&) = delete;

    // Loads the library named by the registry; the only way the program loads it.
    std::uint32_t loadFromRegistry();
    // Loads the library at an absolute path.
    std::uint32_t loadByName (const std::u16string& path);
    void unload();
    void clearFunctionPointers();

    // "ZELMAR_UnloadFirmwareImage" when resolved, otherwise notResolved.
    std::uint32_t callOptional();
    // The library's text for a status; empty when it offers none.
    std::string statusCodeString (std::uint32_t status) const;

    bool isResolved (Entry e) const { return entryPoints[static_cast<std::size_t> (e)] != nullptr; }
    // The entry point as a typed function pointer, null when not resolved.
    template <typename Fn>
    Fn get (Entry e) const
    {
        return reinterpret_cast<Fn> (entryPoints[static_cast<std::size_t> (e)]);
    }
    std::uint32_t getApiVersion() const { return apiVersion; }
    bool isLoaded() const { return module != nullptr; }

    // The process-wide wrapper, made and loaded by the first driver back-end.
    static std::unique_ptr<ZelmarApiDll> instance;

private:
    std::array<void*, entryCount> entryPoints {};
    void* module = nullptr;
    std::uint32_t apiVersion = 0;
};
