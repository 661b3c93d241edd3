#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VSL
{

// A checked DFU 1.1 firmware file: the image without its 16-byte suffix, and the
// vendor, product and version the suffix names.
class VarselDeviceFWHolder
{
public:
    // Reads and checks the file; throws std::ios_base::failure when it cannot be read and
    // std::invalid_argument when the suffix, the size or the CRC is wrong.
    explicit VarselDeviceFWHolder(const std::string& path);

    // Checks a file's bytes the same way, for images that are already in memory.
    static VarselDeviceFWHolder fromBytes(std::vector<uint8_t> bytes);

    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t patch = 0;
    std::vector<uint8_t> image;

    // Length of the DFU 1.1 file suffix.
    static constexpr std::size_t suffixSize = 16;
    // Smallest file accepted: 64 bytes of image and the suffix.
    static constexpr std::size_t minimumFileSize = 80;

private:
    VarselDeviceFWHolder() = default;
    void load(std::vector<uint8_t> bytes);
};

// Two decimal digits packed in one byte.
int bcdToInt(const uint8_t& value);

// The DFU suffix CRC: reflected CRC-32 from 0xFFFFFFFF, not complemented at the end.
uint32_t crc32(const uint8_t* data, std::size_t length);
// One byte step of crc32.
uint32_t crc32Update(uint32_t crc, uint8_t byte);

} // namespace VSL
