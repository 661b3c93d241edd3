#include "params/ValueConversions.h"

#include <algorithm>

namespace dev
{

double decodeDecibels (std::int16_t raw) noexcept
{
    return static_cast<double> (raw) * 0.00390625;
}

std::int16_t encodeDecibels (double db) noexcept
{
    // NaN has no meaningful level; the quietest setting is the safe one.
    if (std::isnan (db))
        return std::numeric_limits<std::int16_t>::lowest();
    return saturate<std::int16_t> (db * 256.0);
}

std::int16_t encodeDecibelsClamped (double db) noexcept
{
    return std::clamp<std::int16_t> (encodeDecibels (db), -15360, 0);
}

double clampLevelDb (double db) noexcept
{
    if (db > 0.0)
        return 0.0;
    if (db < -60.0)
        return -60.0;
    return db;
}

std::uint32_t readUInt24BE (const std::uint8_t* bytes) noexcept
{
    return (static_cast<std::uint32_t> (bytes[0]) << 16) | (static_cast<std::uint32_t> (bytes[1]) << 8)
           | static_cast<std::uint32_t> (bytes[2]);
}

void writeUInt24BE (std::uint32_t value, std::uint8_t* bytes) noexcept
{
    bytes[0] = static_cast<std::uint8_t> ((value >> 16) & 0xFF);
    bytes[1] = static_cast<std::uint8_t> ((value >> 8) & 0xFF);
    bytes[2] = static_cast<std::uint8_t> (value & 0xFF);
}

int toIntSaturated (const juce::var& v) noexcept
{
    if (v.isDouble())
        return saturate<int> (static_cast<double> (v));
    if (v.isInt64())
        return saturateInt<int> (static_cast<juce::int64> (v));
    // Text (an edited label) goes through double so long digit strings saturate.
    if (v.isString())
        return saturate<int> (v.toString().getDoubleValue());
    return static_cast<int> (v);
}

} // namespace dev
