#include "DeviceCheck.h"

#include <cstdio>
#include <memory>

namespace varsel::tools
{
namespace
{

using namespace setupapi;

// A property that keeps reporting a larger size is given up on after this many reads.
constexpr int kMaxPropertyReads = 4;

struct LocalFreeDeleter
{
    void operator()(void* block) const { LocalFree(block); }
};
using LocalBuffer = std::unique_ptr<std::uint8_t, LocalFreeDeleter>;

struct DeviceInfoListCloser
{
    void operator()(void* set) const { SetupDiDestroyDeviceInfoList(set); }
};
using DeviceInfoList = std::unique_ptr<void, DeviceInfoListCloser>;

bool hardwareIdContains(HDEVINFO set, SP_DEVINFO_DATA& device, std::u16string_view pattern)
{
    LocalBuffer buffer;
    std::uint32_t bufferSize = 0;
    std::uint32_t required = 0;
    std::uint32_t type = 0;
    bool read = SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, &type, nullptr, 0, &required);
    for (int attempt = 0; !read && GetLastError() == ERROR_INSUFFICIENT_BUFFER && attempt < kMaxPropertyReads; ++attempt)
    {
        buffer.reset();
        bufferSize = required;
        buffer.reset(static_cast<std::uint8_t*>(LocalAlloc(LMEM_ZEROINIT, bufferSize)));
        if (!buffer)
            return false;
        read = SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, &type, buffer.get(), bufferSize,
                                                 &required);
    }
    // The call's own answer decides: a successful read need not clear an earlier last error.
    if (!read || !buffer || (type != REG_MULTI_SZ && type != REG_SZ))
        return false;
    // The list is searched within the bytes read, terminated or not.
    return firstHardwareIdContains(reinterpret_cast<const char16_t*>(buffer.get()), bufferSize / sizeof(char16_t),
                                   pattern);
}

} // namespace

std::u16string hardwareIdPattern(std::uint16_t productId)
{
    char text[32];
    std::snprintf(text, sizeof text, "VID_%04X&PID_%04X", kVendorId, productId);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

bool firstHardwareIdContains(const char16_t* list, std::size_t chars, std::u16string_view pattern)
{
    std::u16string_view first(list, chars);
    first = first.substr(0, first.find(u'\0'));
    return first.find(pattern) != std::u16string_view::npos;
}

bool isProductInClass(const setupapi::Guid& setupClass, std::uint16_t productId)
{
    const auto pattern = hardwareIdPattern(productId);
    HDEVINFO handle = SetupDiGetClassDevsW(&setupClass, nullptr, nullptr, DIGCF_PRESENT);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return false;
    DeviceInfoList set(handle);

    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(SP_DEVINFO_DATA);
    for (std::uint32_t index = 0; SetupDiEnumDeviceInfo(set.get(), index, &device); ++index)
        if (hardwareIdContains(set.get(), device, pattern))
            return true;
    return false;
}

std::uint16_t findProductInClass(const setupapi::Guid& setupClass)
{
    for (auto productId : kProductIds)
        if (isProductInClass(setupClass, productId))
            return productId;
    return 0;
}

std::uint16_t findPresentProduct()
{
    std::uint16_t result = 0;
    for (const auto& setupClass : kSetupClasses)
        if (auto found = findProductInClass(setupClass))
            result = found;
    return result;
}

} // namespace varsel::tools
