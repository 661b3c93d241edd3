#pragma once

#include <setupapi-sysfs/SetupApi.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varsel::tools
{

// The maker's USB vendor ID.
inline constexpr std::uint16_t kVendorId = 0x5A17;

// Product IDs of the maker's devices, in search order.
inline constexpr std::array<std::uint16_t, 6> kProductIds{0x0005, 0x000B, 0x0006, 0x0004, 0x000A, 0x0002};

// Setup classes searched, in pass order; a find in a later pass wins over an earlier one.
inline constexpr std::array<setupapi::Guid, 3> kSetupClasses{{
    // Media
    {0x4D36E96C, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}},
    // the maker's own setup class
    {0x7E09009D, 0x54D1, 0x4DCC, {0x8B, 0xB2, 0x7A, 0x11, 0x30, 0x9E, 0x13, 0x36}},
    // USBDevice
    {0x88BAE032, 0x5A81, 0x49F0, {0xBC, 0x3D, 0xA4, 0xFF, 0x13, 0x82, 0x16, 0xD6}},
}};

// "VID_5A17&PID_" followed by the product ID in four upper-case hexadecimal digits.
std::u16string hardwareIdPattern(std::uint16_t productId);

// Whether the first string of a hardware-ID list holds `pattern` (case-sensitive). The list
// need not be terminated: nothing past `chars` is read.
bool firstHardwareIdContains(const char16_t* list, std::size_t chars, std::u16string_view pattern);

// Whether a present device of the setup class carries the product ID in its first hardware ID.
bool isProductInClass(const setupapi::Guid& setupClass, std::uint16_t productId);

// The first product ID of the table present in the setup class, or 0.
std::uint16_t findProductInClass(const setupapi::Guid& setupClass);

// The product ID to report: the find of the last pass that found one, or 0.
std::uint16_t findPresentProduct();

} // namespace varsel::tools
