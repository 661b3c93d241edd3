#pragma once

// Calling interface of the Zelmar USB audio driver API library: status codes, records and
// the entry-point signatures the program resolves by name ("ZELMAR_..."). Every entry point
// returns a 32-bit status (0 = success) unless its signature says otherwise.

#include <cstddef>
#include <cstdint>

namespace zelmar
{

using Status = std::uint32_t;
using Handle = std::uint32_t;

// Status codes of the driver API library.
namespace status
{
inline constexpr Status ok = 0;
inline constexpr Status unsuccessful = 0xEE000001;
inline constexpr Status invalidHandle = 0xEE000002;
inline constexpr Status invalidParameter = 0xEE000003;
inline constexpr Status deviceNotPresent = 0xEE000004;
inline constexpr Status indexOutOfRange = 0xEE000005;
inline constexpr Status bufferTooSmall = 0xEE000006;
inline constexpr Status timeout = 0xEE000009;
inline constexpr Status requestStalled = 0xEE000010;
inline constexpr Status noFirmwareImage = 0xEE000020;
inline constexpr Status dfuBusy = 0xEE000021;
inline constexpr Status notAvailable = 0xEE000030;
inline constexpr Status versionMismatch = 0xEE000060;
inline constexpr Status tooManyHandles = 0xEE000070;
} // namespace status

// API version words: major << 16 | minor.
inline constexpr std::uint32_t makeApiVersion (std::uint32_t major, std::uint32_t minor) { return (major << 16) | (minor & 0xFFFF); }

inline constexpr std::size_t textUnits = 128;

// Record filled by "ZELMAR_GetDeviceProperties".
struct DeviceProperties
{
    std::uint32_t vendorId;
    std::uint32_t productId;
    std::uint32_t revision;
    char16_t text1[textUnits]; // serial number
    char16_t text2[textUnits];
    char16_t text3[textUnits];
};
static_assert (sizeof (DeviceProperties) == 780);
static_assert (offsetof (DeviceProperties, revision) == 8);
static_assert (offsetof (DeviceProperties, text1) == 12);
static_assert (offsetof (DeviceProperties, text2) == 268);
static_assert (offsetof (DeviceProperties, text3) == 524);

// Record filled by "ZELMAR_GetASIOInstanceInfo": 32-bit words.
struct AsioInstanceInfo
{
    std::uint32_t words[16];
};
inline constexpr std::size_t asioKeyWord = 1;
inline constexpr std::size_t asioBufferSizeWord = 7;
static_assert (sizeof (AsioInstanceInfo) == 64);

// DFU states reported by "ZELMAR_GetDfuStatus".
namespace dfu
{
inline constexpr std::uint32_t idle = 0;
inline constexpr std::uint32_t running = 2;
inline constexpr std::uint32_t finished = 5;
inline constexpr std::uint32_t failed = 6;
} // namespace dfu

extern "C" {
using GetApiVersionFn = std::uint32_t (*) ();
using CheckApiVersionFn = std::uint32_t (*) (std::uint32_t major, std::uint32_t minor);
using EnumerateDevicesFn = Status (*) ();
using GetDeviceCountFn = std::uint32_t (*) ();
using OpenDeviceByIndexFn = Status (*) (std::uint32_t index, Handle* handle);
using CloseDeviceFn = Status (*) (Handle handle);
using GetDevicePropertiesFn = Status (*) (Handle handle, DeviceProperties* properties);
using GetDeviceUsbModeFn = Status (*) (Handle handle, std::uint32_t* mode);
using GetUsbConfigDescriptorFn = Status (*) (Handle handle, void* buffer, std::uint32_t bufferSize, std::uint32_t* length);
using AudioControlRequestFn = Status (*) (Handle handle, std::uint32_t entity, std::uint32_t request, std::uint32_t controlSelector,
                                          std::uint32_t channel, void* data, std::uint32_t length, std::uint32_t* transferred,
                                          std::uint32_t timeoutMs);
using ClassVendorRequestFn = Status (*) (Handle handle, std::uint32_t recipient, std::uint32_t type, std::uint32_t request,
                                         std::uint32_t index, std::uint32_t value, std::uint32_t length, void* data,
                                         std::uint32_t* transferred, std::uint32_t timeoutMs);
using SetSampleRateFn = Status (*) (Handle handle, std::uint32_t rate);
using GetCurrentSampleRateFn = Status (*) (Handle handle, std::uint32_t* rate);
using GetAsioInstanceInfoFn = Status (*) (std::uint32_t instance, AsioInstanceInfo* info);
using SetAsioBufferPreferredSizeFn = Status (*) (std::uint32_t instance, std::uint32_t key, std::uint32_t size, std::uint32_t flags);
using LoadFirmwareImageFromBufferFn = Status (*) (const void* data, std::uint32_t length, std::uint32_t flags);
using StartDfuDownloadFn = Status (*) (std::uint32_t deviceIndex, std::uint32_t reserved, std::uint32_t flags);
using GetDfuStatusFn = Status (*) (std::uint32_t* state, std::uint32_t* done, std::uint32_t* total, std::uint32_t* result);
using UnloadFirmwareImageFn = Status (*) ();
using EndDfuProcFn = Status (*) ();
using StatusCodeStringAFn = const char* (*) (Status status);
}

} // namespace zelmar
