#include <setupapi-sysfs/SetupApi.h>

#include "SysfsUsbScan.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace setupapi
{
namespace
{

thread_local std::uint32_t lastError = ERROR_SUCCESS;

bool fail(std::uint32_t error)
{
    lastError = error;
    return false;
}

HDEVINFO failSet(std::uint32_t error)
{
    lastError = error;
    return INVALID_HANDLE_VALUE;
}

// Which sysfs nodes a setup class holds.
struct ClassMapping
{
    Guid guid;
    SysfsUsbNode::Kind kind;
    // Interface class for interface nodes; ignored for devices.
    int interfaceClass;
};

constexpr std::array<ClassMapping, 3> kClassMappings{{
    // Media
    {{0x4D36E96C, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}}, SysfsUsbNode::Kind::interface, 0x01},
    // the maker's own setup class, registered by its driver package
    {{0x7E09009D, 0x54D1, 0x4DCC, {0x8B, 0xB2, 0x7A, 0x11, 0x30, 0x9E, 0x13, 0x36}}, SysfsUsbNode::Kind::interface, 0xFF},
    // USBDevice
    {{0x88BAE032, 0x5A81, 0x49F0, {0xBC, 0x3D, 0xA4, 0xFF, 0x13, 0x82, 0x16, 0xD6}}, SysfsUsbNode::Kind::device, -1},
}};

constexpr std::uint32_t kDeviceInfoSetMagic = 0x53444931; // "SDI1"

// What an HDEVINFO points at.
struct DeviceInfoSet
{
    std::uint32_t magic = kDeviceInfoSetMagic;
    Guid classGuid{};
    std::vector<SysfsUsbNode> devices;
};

DeviceInfoSet* asSet(HDEVINFO handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    auto* set = static_cast<DeviceInfoSet*>(handle);
    return set->magic == kDeviceInfoSetMagic ? set : nullptr;
}

bool isUsbEnumerator(const char16_t* enumerator)
{
    if (enumerator == nullptr)
        return true;
    constexpr char16_t usb[] = u"USB";
    for (std::size_t i = 0;; ++i)
    {
        char16_t c = enumerator[i];
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != usb[i])
            return false;
        if (c == u'\0')
            return true;
    }
}

const SysfsUsbNode* deviceOf(DeviceInfoSet* set, const SP_DEVINFO_DATA* data)
{
    if (data == nullptr || data->cbSize != sizeof(SP_DEVINFO_DATA) || data->DevInst >= set->devices.size()
        || data->Reserved != reinterpret_cast<std::uintptr_t>(set))
        return nullptr;
    return &set->devices[data->DevInst];
}

} // namespace

HDEVINFO SetupDiGetClassDevsW(const Guid* classGuid, const char16_t* enumerator, void* hwndParent, std::uint32_t flags)
try
{
    (void) hwndParent;
    if ((flags & (DIGCF_DEVICEINTERFACE | DIGCF_ALLCLASSES | DIGCF_DEFAULT)) != 0)
        return failSet(ERROR_INVALID_FLAGS);
    if (classGuid == nullptr)
        return failSet(ERROR_INVALID_PARAMETER);

    auto set = std::make_unique<DeviceInfoSet>();
    set->classGuid = *classGuid;

    // sysfs knows only present devices, so DIGCF_PRESENT changes nothing.
    const ClassMapping* mapping = nullptr;
    for (const auto& m : kClassMappings)
        if (m.guid == *classGuid)
            mapping = &m;

    if (mapping != nullptr && isUsbEnumerator(enumerator))
    {
        auto nodes = scanSysfsUsb(sysfsRoot());
        if (!nodes)
            return failSet(ERROR_INVALID_DATA);
        for (auto& node : *nodes)
            if (node.kind == mapping->kind
                && (node.kind == SysfsUsbNode::Kind::device || node.interfaceClass == mapping->interfaceClass))
                set->devices.push_back(std::move(node));
    }
    lastError = ERROR_SUCCESS;
    return set.release();
}
catch (const std::exception&)
{
    // Nothing may escape through this C-shaped boundary: a failure is an invalid handle.
    return failSet(ERROR_NOT_ENOUGH_MEMORY);
}

bool SetupDiEnumDeviceInfo(HDEVINFO handle, std::uint32_t memberIndex, SP_DEVINFO_DATA* data)
{
    auto* set = asSet(handle);
    if (set == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    if (data == nullptr || data->cbSize != sizeof(SP_DEVINFO_DATA))
        return fail(ERROR_INVALID_USER_BUFFER);
    if (memberIndex >= set->devices.size())
        return fail(ERROR_NO_MORE_ITEMS);
    data->ClassGuid = set->classGuid;
    data->DevInst = memberIndex;
    data->Reserved = reinterpret_cast<std::uintptr_t>(set);
    lastError = ERROR_SUCCESS;
    return true;
}

bool SetupDiGetDeviceRegistryPropertyW(HDEVINFO handle, SP_DEVINFO_DATA* data, std::uint32_t property,
                                       std::uint32_t* propertyRegDataType, std::uint8_t* propertyBuffer,
                                       std::uint32_t propertyBufferSize, std::uint32_t* requiredSize)
{
    auto* set = asSet(handle);
    if (set == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    const SysfsUsbNode* device = deviceOf(set, data);
    if (device == nullptr || (propertyBuffer == nullptr && propertyBufferSize != 0))
        return fail(ERROR_INVALID_PARAMETER);
    if (property != SPDRP_HARDWAREID || device->hardwareIds.empty())
        return fail(ERROR_INVALID_DATA);

    const auto bytes = static_cast<std::uint32_t>(device->hardwareIds.size() * sizeof(char16_t));
    if (propertyRegDataType != nullptr)
        *propertyRegDataType = REG_MULTI_SZ;
    if (requiredSize != nullptr)
        *requiredSize = bytes;
    if (propertyBuffer == nullptr || propertyBufferSize < bytes)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(propertyBuffer, device->hardwareIds.data(), bytes);
    lastError = ERROR_SUCCESS;
    return true;
}

bool SetupDiDestroyDeviceInfoList(HDEVINFO handle)
{
    auto* set = asSet(handle);
    if (set == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    set->magic = 0;
    std::unique_ptr<DeviceInfoSet> owned(set);
    lastError = ERROR_SUCCESS;
    return true;
}

std::uint32_t GetLastError()
{
    return lastError;
}

void SetLastError(std::uint32_t error)
{
    lastError = error;
}

void* LocalAlloc(std::uint32_t flags, std::size_t bytes)
{
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr)
    {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    if ((flags & LMEM_ZEROINIT) != 0)
        std::memset(block, 0, bytes == 0 ? 1 : bytes);
    return block;
}

void* LocalFree(void* block)
{
    std::free(block);
    return nullptr;
}

} // namespace setupapi
