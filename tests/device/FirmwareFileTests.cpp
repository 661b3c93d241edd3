#include "support/FirmwareImages.h"
#include "support/ThrownText.h"

#include <device/VarselDeviceFWHolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

using namespace VSL;

namespace
{

std::vector<uint8_t> dfuFile(std::size_t imageSize, uint16_t version = 0x1203)
{
    return VSL::testing::dfuFileBytes(imageSize, version);
}

class DfuFirmwareFile : public ::testing::Test
{
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-dfu-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::vector<uint8_t>& bytes)
    {
        const auto path = dir / "image.dfu";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::string failureOf(const std::vector<uint8_t>& bytes)
    {
        return VSL::testing::thrownText<std::invalid_argument>([&] { VarselDeviceFWHolder holder(write(bytes)); });
    }
};

TEST_F(DfuFirmwareFile, ValidFileGivesIdsVersionAndImageWithoutSuffix)
{
    const auto bytes = dfuFile(100);
    const VarselDeviceFWHolder holder(write(bytes));
    EXPECT_EQ(holder.vendorId, 0x5A17);
    EXPECT_EQ(holder.productId, 5);
    EXPECT_EQ(holder.major, 12);
    EXPECT_EQ(holder.minor, 0);
    EXPECT_EQ(holder.patch, 3);
    ASSERT_EQ(holder.image.size(), 100u);
    EXPECT_TRUE(std::equal(holder.image.begin(), holder.image.end(), bytes.begin()));
}

TEST_F(DfuFirmwareFile, EightyBytesIsTheSmallestFileAccepted)
{
    EXPECT_EQ(VarselDeviceFWHolder(write(dfuFile(64))).image.size(), 64u);
    EXPECT_EQ(failureOf(dfuFile(63)), "Suspiciously small number of bytes.");
}

TEST_F(DfuFirmwareFile, SuffixChecksFailInOrderWithTheirTexts)
{
    auto reversed = dfuFile(84);
    std::swap(reversed[reversed.size() - 8], reversed[reversed.size() - 6]);

    auto commonCrc = dfuFile(84);
    const auto n = commonCrc.size();
    const auto complemented = ~crc32(commonCrc.data(), n - 4);
    for (int i = 0; i < 4; ++i)
        commonCrc[n - 4 + i] = static_cast<uint8_t>(complemented >> (8 * i));

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    const Case cases[] = {
        { "empty", {}, "DFU 1.1 suffix not present." },
        { "15 bytes", std::vector<uint8_t>(15, 0x55), "DFU 1.1 suffix not present." },
        { "signature reversed", reversed, "DFU 1.1 suffix not present." },
        { "too small", dfuFile(20), "Suspiciously small number of bytes." },
        { "common crc", commonCrc, "CRC integrity error." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(c.bytes), c.text) << c.name;
}

TEST_F(DfuFirmwareFile, AnyChangedByteOutsideTheCrcBreaksTheLoad)
{
    const auto good = dfuFile(90);
    const auto n = good.size();
    struct Case
    {
        std::size_t position;
        const char* text;
    };
    // image, version, product, vendor, release, length, then a signature byte
    const Case cases[] = {
        { 0, "CRC integrity error." },      { 89, "CRC integrity error." },
        { n - 16, "CRC integrity error." }, { n - 15, "CRC integrity error." },
        { n - 14, "CRC integrity error." }, { n - 12, "CRC integrity error." },
        { n - 10, "CRC integrity error." }, { n - 5, "CRC integrity error." },
        { n - 7, "DFU 1.1 suffix not present." },
    };
    for (const auto& c : cases)
    {
        auto bytes = good;
        bytes[c.position] ^= 0x01;
        EXPECT_EQ(failureOf(bytes), c.text) << "byte " << c.position;
    }
}

TEST_F(DfuFirmwareFile, MissingFileOrAFolderThrowsTheStreamFailure)
{
    for (const auto& path : { dir / "missing.dfu", dir })
        EXPECT_THROW(VarselDeviceFWHolder(path.string()), std::ios_base::failure) << path;
}

TEST(DfuVersion, DecodesBcdWordWithoutValidatingDigits)
{
    struct Case
    {
        uint16_t word;
        uint16_t major, minor, patch;
    };
    const Case cases[] = { { 0x1234, 12, 3, 4 }, { 0x0225, 2, 2, 5 }, { 0x1F00, 25, 0, 0 }, { 0x00FF, 0, 15, 15 } };
    for (const auto& c : cases)
    {
        const auto holder = VarselDeviceFWHolder::fromBytes(dfuFile(64, c.word));
        EXPECT_EQ(holder.major, c.major) << std::hex << c.word;
        EXPECT_EQ(holder.minor, c.minor) << std::hex << c.word;
        EXPECT_EQ(holder.patch, c.patch) << std::hex << c.word;
    }
}

TEST(DfuCrc32, IsTheComplementOfTheCommonCrc)
{
    const std::string text = "123456789";
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    // 0xCBF43926 is the common CRC-32 of "123456789".
    EXPECT_EQ(crc32(p, text.size()), ~0xCBF43926u);
    EXPECT_EQ(crc32(p, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bcdToInt(0x12), 12);
}

} // namespace
