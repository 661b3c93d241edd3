#pragma once

#include <device/VarselDeviceFWHolder.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace VSL::testing
{

// The bytes of a DFU 1.1 file: the image, then a suffix naming the version word, product
// and vendor, with a correct CRC.
inline std::vector<uint8_t> dfuFileFrom(std::vector<uint8_t> image, uint16_t version, uint16_t product, uint16_t vendor)
{
    auto bytes = std::move(image);
    auto le16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    le16(version);
    le16(product);
    le16(vendor);
    le16(0x0110);
    bytes.insert(bytes.end(), { 0x55, 0x46, 0x44, 16 });
    const auto crc = crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return bytes;
}

// The same with `imageSize` made-up image bytes.
inline std::vector<uint8_t> dfuFileBytes(std::size_t imageSize, uint16_t version = 0x1203,
                                         uint16_t product = 0x0005, uint16_t vendor = 0x5A17)
{
    std::vector<uint8_t> image;
    for (std::size_t i = 0; i < imageSize; ++i)
        image.push_back(static_cast<uint8_t>(i * 7 + 1));
    return dfuFileFrom(std::move(image), version, product, vendor);
}

// A checked firmware image held in memory.
inline VarselDeviceFWHolder firmwareImage(uint16_t version = 0x1203, uint16_t product = 0x0005,
                                          uint16_t vendor = 0x5A17, std::size_t imageSize = 64)
{
    return VarselDeviceFWHolder::fromBytes(dfuFileBytes(imageSize, version, product, vendor));
}

} // namespace VSL::testing
