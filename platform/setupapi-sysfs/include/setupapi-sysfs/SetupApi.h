#pragma once

#include <cstddef>
#include <cstdint>

// Present-device enumeration in the shape of the Windows device setup API, answered from
// Linux sysfs: the USB devices and interfaces below <root>/bus/usb/devices, where root is
// $VARSEL_SYSFS_ROOT when set and "/sys" otherwise.
//
// Setup classes map onto sysfs as follows:
//   Media ({4D36E96C-E325-11CE-BFC1-08002BE10318})      USB interfaces of the audio class (01)
//   vendor class ({7E09009D-54D1-4DCC-8BB2-7A11309E1336}) USB interfaces of the vendor-specific class (ff)
//   USBDevice ({88BAE032-5A81-49F0-BC3D-A4FF138216D6})  every USB device
// Any other class holds no devices. Everything sysfs lists is present.
//
// Hardware IDs are formatted the Windows way with upper-case hexadecimal:
//   device:    "USB\VID_vvvv&PID_pppp&REV_rrrr", "USB\VID_vvvv&PID_pppp"
//   interface: the same with "&MI_nn" appended (omitted when the device has one interface).
// An interface takes its IDs from its own "modalias", else from its parent device.
namespace setupapi
{

struct Guid
{
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];

    friend bool operator==(const Guid&, const Guid&) = default;
};

// One device of a device-information set; cbSize must be sizeof(SP_DEVINFO_DATA) (32).
struct SP_DEVINFO_DATA
{
    std::uint32_t cbSize;
    Guid ClassGuid;
    std::uint32_t DevInst;
    std::uintptr_t Reserved;
};
static_assert(sizeof(SP_DEVINFO_DATA) == 32);
static_assert(offsetof(SP_DEVINFO_DATA, ClassGuid) == 4);
static_assert(offsetof(SP_DEVINFO_DATA, DevInst) == 20);
static_assert(offsetof(SP_DEVINFO_DATA, Reserved) == 24);

using HDEVINFO = void*;
inline const HDEVINFO INVALID_HANDLE_VALUE = reinterpret_cast<HDEVINFO>(static_cast<std::intptr_t>(-1));

inline constexpr std::uint32_t DIGCF_DEFAULT = 0x01;
inline constexpr std::uint32_t DIGCF_PRESENT = 0x02;
inline constexpr std::uint32_t DIGCF_ALLCLASSES = 0x04;
inline constexpr std::uint32_t DIGCF_PROFILE = 0x08;
inline constexpr std::uint32_t DIGCF_DEVICEINTERFACE = 0x10;

inline constexpr std::uint32_t SPDRP_HARDWAREID = 0x01;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

inline constexpr std::uint32_t ERROR_SUCCESS = 0;
inline constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t ERROR_INVALID_DATA = 13;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr std::uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr std::uint32_t ERROR_NO_MORE_ITEMS = 259;
inline constexpr std::uint32_t ERROR_INVALID_FLAGS = 1004;
inline constexpr std::uint32_t ERROR_INVALID_USER_BUFFER = 1784;

inline constexpr std::uint32_t LMEM_ZEROINIT = 0x40;

// Snapshot of the present devices of one setup class; INVALID_HANDLE_VALUE when sysfs
// cannot be read. Only a null or "USB" enumerator and no window are accepted.
HDEVINFO SetupDiGetClassDevsW(const Guid* classGuid, const char16_t* enumerator, void* hwndParent, std::uint32_t flags);

// Fills `data` for the device at `memberIndex`; ERROR_NO_MORE_ITEMS past the end.
bool SetupDiEnumDeviceInfo(HDEVINFO set, std::uint32_t memberIndex, SP_DEVINFO_DATA* data);

// Reads one device property (SPDRP_HARDWAREID, as REG_MULTI_SZ of char16_t). A missing or
// short buffer fails with ERROR_INSUFFICIENT_BUFFER and the size needed in `requiredSize`.
bool SetupDiGetDeviceRegistryPropertyW(HDEVINFO set, SP_DEVINFO_DATA* data, std::uint32_t property,
                                       std::uint32_t* propertyRegDataType, std::uint8_t* propertyBuffer,
                                       std::uint32_t propertyBufferSize, std::uint32_t* requiredSize);

bool SetupDiDestroyDeviceInfoList(HDEVINFO set);

// Last error of the calling thread, set by every call above.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t error);

// Heap blocks for property buffers; LocalFree returns null on success.
void* LocalAlloc(std::uint32_t flags, std::size_t bytes);
void* LocalFree(void* block);

} // namespace setupapi
