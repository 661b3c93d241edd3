#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// Conversions between device record fields and the values the device tree shows.
// Every encoder limits its input to the field's range first, so an out-of-range or
// non-finite value can never wrap around into a different (possibly loud) setting.
namespace dev
{

// Q8.8 decibels: a signed 16-bit field with 8 fraction bits.
double decodeDecibels (std::int16_t raw) noexcept;

// Decibels to Q8.8, truncated toward zero and saturated to the 16-bit range
// (-128 dB .. +127.996 dB). NaN gives the lowest value.
std::int16_t encodeDecibels (double db) noexcept;

// As encodeDecibels, limited to -60 dB .. 0 dB (raw -15360 .. 0).
std::int16_t encodeDecibelsClamped (double db) noexcept;

// Meter level limited to -60 dB .. 0 dB.
double clampLevelDb (double db) noexcept;

// Big-endian 24-bit colour from three bytes (red first).
std::uint32_t readUInt24BE (const std::uint8_t* bytes) noexcept;

// Writes the low 24 bits of a colour as three big-endian bytes.
void writeUInt24BE (std::uint32_t value, std::uint8_t* bytes) noexcept;

// A double limited to the range of an integer field: truncated toward zero,
// saturated at the field's limits; NaN gives 0.
template <typename Int>
constexpr Int saturate (double v) noexcept
{
    static_assert (std::is_integral_v<Int>);
    if (v != v)
        return Int {};
    if (v <= static_cast<double> (std::numeric_limits<Int>::lowest()))
        return std::numeric_limits<Int>::lowest();
    if (v >= static_cast<double> (std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int> (v);
}

// An integer limited to the range of a (narrower) integer field.
template <typename Int, typename From>
constexpr Int saturateInt (From v) noexcept
{
    static_assert (std::is_integral_v<Int> && std::is_integral_v<From>);
    // Compared value against value, whatever the signedness of either side, so a
    // large unsigned number never passes for a negative one.
    if (std::cmp_less (v, std::numeric_limits<Int>::lowest()))
        return std::numeric_limits<Int>::lowest();
    if (std::cmp_greater (v, std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int> (v);
}

// The int a juce::var converts to, without undefined behaviour for huge or
// non-finite doubles and 64-bit ints (saturated; NaN gives 0).
int toIntSaturated (const juce::var& v) noexcept;

} // namespace dev
