#pragma once

#include <array>
#include <cstdint>

namespace VSL
{

// Buffer sizes the program offers and re-applies from the interface's stored choice.
inline constexpr std::array<uint16_t, 7> bufferSizeTable { 32, 64, 128, 256, 512, 1024, 2048 };

// True when `samples` is one of bufferSizeTable.
constexpr bool isKnownBufferSize(uint32_t samples)
{
    for (auto size : bufferSizeTable)
        if (size == samples)
            return true;
    return false;
}

} // namespace VSL
