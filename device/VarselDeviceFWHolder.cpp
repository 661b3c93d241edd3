#include "device/VarselDeviceFWHolder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace VSL
{

namespace
{
constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}

constexpr auto crcTable = makeCrcTable();

uint16_t readLE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
           | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
} // namespace

int bcdToInt(const uint8_t& value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

uint32_t crc32Update(uint32_t crc, uint8_t byte)
{
    return crcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

uint32_t crc32(const uint8_t* data, std::size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        crc = crc32Update(crc, data[i]);
    return crc;
}

VarselDeviceFWHolder::VarselDeviceFWHolder(const std::string& path)
{
    std::ifstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary | std::ios::ate);
    // A folder opens as a stream on some file systems and reports an end position of
    // gigabytes; it cannot be read, so it fails like any unreadable file, before anything
    // is allocated for it.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        file.setstate(std::ios::failbit);
    const auto size = static_cast<std::size_t>(file.tellg());
    file.seekg(0);
    std::vector<uint8_t> bytes(size);
    if (size > 0)
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    load(std::move(bytes));
}

VarselDeviceFWHolder VarselDeviceFWHolder::fromBytes(std::vector<uint8_t> bytes)
{
    VarselDeviceFWHolder holder;
    holder.load(std::move(bytes));
    return holder;
}

void VarselDeviceFWHolder::load(std::vector<uint8_t> bytes)
{
    const auto n = bytes.size();
    if (n < suffixSize)
        throw std::invalid_argument("DFU 1.1 suffix not present.");
    const uint8_t* end = bytes.data() + n;
    if (end[-8] != 0x55 || end[-7] != 0x46 || end[-6] != 0x44)
        throw std::invalid_argument("DFU 1.1 suffix not present.");
    if (n < minimumFileSize)
        throw std::invalid_argument("Suspiciously small number of bytes.");
    if (readLE32(end - 4) != crc32(bytes.data(), n - 4))
        throw std::invalid_argument("CRC integrity error.");

    const auto version = readLE16(end - 16);
    vendorId = readLE16(end - 12);
    productId = readLE16(end - 14);
    major = static_cast<uint16_t>(bcdToInt(static_cast<uint8_t>(version >> 8)));
    minor = static_cast<uint16_t>((version & 0xFF) >> 4);
    patch = static_cast<uint16_t>(version & 0x0F);

    bytes.resize(n - suffixSize);
    image = std::move(bytes);
}

} // namespace VSL
