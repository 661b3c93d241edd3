// A driver API library for loader tests: reports the version it is built with, accepts or
// refuses API 5.7, and may lack one of the entry points that a version requires.

#include <cstdint>

#define EXPORT extern "C" __attribute__ ((visibility ("default")))
#define ENTRY(name) EXPORT std::uint32_t ZELMAR_##name() { return 0xEE000030; }

EXPORT std::uint32_t ZELMAR_GetApiVersion()
{
    return (FAKE_MAJOR << 16) | FAKE_MINOR;
}

EXPORT std::uint32_t ZELMAR_CheckApiVersion (std::uint32_t, std::uint32_t)
{
    return FAKE_ACCEPTS;
}

ENTRY (RegisterPnpNotification) ENTRY (UnregisterPnpNotification) ENTRY (EnumerateDevices) ENTRY (GetDeviceCount)
ENTRY (OpenDeviceByIndex) ENTRY (OpenDeviceByChannelIdString) ENTRY (CloseDevice) ENTRY (GetDeviceProperties)
ENTRY (GetDeviceInstanceIdString) ENTRY (GetDeviceContainerIdString) ENTRY (GetChannelIndexForChannelIdString)
ENTRY (GetChannelIdString) ENTRY (RegisterDeviceNotification) ENTRY (ReadDeviceNotification) ENTRY (GetSupportedSampleRates)
ENTRY (GetCurrentSampleRate) ENTRY (SetSampleRate) ENTRY (GetSupportedClockSources) ENTRY (GetClockSourceStatus)
ENTRY (GetCurrentClockSource) ENTRY (SetCurrentClockSource) ENTRY (GetSupportedStreamFormats) ENTRY (GetCurrentStreamFormat)
ENTRY (SetCurrentStreamFormat) ENTRY (GetStreamFormatSelectionMode) ENTRY (GetChannelProperties) ENTRY (GetChannelInfo)
ENTRY (GetVolumeMuteInfo) ENTRY (GetVolume) ENTRY (SetVolume) ENTRY (GetMute) ENTRY (SetMute) ENTRY (GetUsbConfigDescriptor)
ENTRY (GetUsbStringDescriptorString) ENTRY (AudioControlRequestSet) ENTRY (AudioControlRequestGet) ENTRY (ClassVendorRequestOut)
ENTRY (ClassVendorRequestIn) ENTRY (GetDriverInfo) ENTRY (GetASIOInstanceInfo) ENTRY (SetASIOBufferPreferredSize)
ENTRY (GetDeviceUsbMode) ENTRY (GetClientInfo) ENTRY (GetDeviceStreamingMode) ENTRY (SetDeviceStreamingMode)
ENTRY (LoadFirmwareImageFromBuffer) ENTRY (LoadFirmwareImageFromFile) ENTRY (GetFirmwareImageSize) ENTRY (UnloadFirmwareImage)
ENTRY (GetFirmwareImage) ENTRY (StartDfuDownload) ENTRY (StartDfuUpload) ENTRY (StartDfuRevertToFactoryImage) ENTRY (GetDfuStatus)
ENTRY (EndDfuProc) ENTRY (GetDspProperty) ENTRY (SetDspProperty) ENTRY (QueryDriverStatistics) ENTRY (ResetDriverStatistics)
ENTRY (StatusCodeStringW) ENTRY (StatusCodeStringA)

ENTRY (SetPreferredASIODevice)
ENTRY (ClearPreferredASIODevice)
ENTRY (QueryDeviceStatistics)
#ifndef FAKE_LACKS_GetControlPanelOptions
ENTRY (GetControlPanelOptions)
#endif
#ifndef FAKE_LACKS_GetExtendedInfo
ENTRY (GetExtendedInfo)
#endif
ENTRY (SetSoundDeviceProfile)
#ifndef FAKE_LACKS_SetHwChannelHiddenFlags
ENTRY (SetHwChannelHiddenFlags)
#endif
