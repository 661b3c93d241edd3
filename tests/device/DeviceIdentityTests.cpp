#include <device/DeviceIdentity.h>
#include <device/Exceptions.h>
#include <device/UsbIdLists.h>

#include <gtest/gtest.h>

#include <string>

using namespace VSL;

namespace
{

TEST(UsbIdList, ContainsMatchesVendorAndProductOrAnyProduct)
{
    struct Case
    {
        const std::vector<UsbId>* list;
        uint16_t vendor;
        uint16_t product;
        bool expected;
    };
    const Case cases[] = {
        { &UsbIds::anyProduct, 0x5A17, 0x0000, true },
        { &UsbIds::anyProduct, 0x5A17, 0x1234, true },
        { &UsbIds::anyProduct, 0x5A18, 0x0005, false },
        { &UsbIds::tandem2, 0x5A17, 0x0002, true },
        { &UsbIds::tandem2, 0x5A17, 0x0004, true },
        { &UsbIds::tandem2, 0x5A17, 0x000A, true },
        { &UsbIds::tandem2, 0x5A17, 0x0005, false },
        { &UsbIds::tandem2, 0x5A17, 0x000B, false },
        { &UsbIds::tandem6, 0x5A17, 0x000B, true },
        { &UsbIds::tandem6, 0x5A17, 0x0006, false },
        { &UsbIds::tandem6Mobile, 0x5A17, 0x0006, true },
        { &UsbIds::tandem6Mobile, 0x5A17, 0x0005, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsbIdList::contains(*c.list, c.vendor, c.product), c.expected)
            << std::hex << c.vendor << ":" << c.product;
}

TEST(UsbIdLists, ModelListsComeInFactoryOrder)
{
    ASSERT_EQ(UsbIds::modelLists.size(), 3u);
    EXPECT_EQ(UsbIds::modelLists[0], &UsbIds::tandem6);
    EXPECT_EQ(UsbIds::modelLists[1], &UsbIds::tandem6Mobile);
    EXPECT_EQ(UsbIds::modelLists[2], &UsbIds::tandem2);
}

TEST(DeviceInstanceMatch, ComparesIgnoringCaseOverTheShorterText)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        { "ABC123", "abc123", true },
        { "ABC12", "ABC123", true },
        { "ABD123", "ABC123", false },
        { "", "ABC123", true },
        { "ABC123", "", true },
    };
    for (const auto& c : cases)
    {
        const VarselDeviceID a { 0x5A17, 5, c.a };
        const VarselDeviceID b { 0x5A17, 5, c.b };
        EXPECT_EQ(instanceEquals(a, b), c.expected) << c.a << " / " << c.b;
    }
}

TEST(FindInstance, ExactMatchWinsOverSharedPrefix)
{
    const std::vector<VarselDeviceID> units { { 0x5A17, 5, "SN1234" }, { 0x5A17, 5, "SN12" } };
    EXPECT_EQ(findInstance(units, "sn12"), 1u);
    EXPECT_EQ(findInstance(units, "SN1234"), 0u);
}

TEST(FindInstance, AmbiguousPrefixFindsNothing)
{
    const std::vector<VarselDeviceID> units { { 0x5A17, 5, "SN1234" }, { 0x5A17, 5, "SN1299" } };
    EXPECT_FALSE(findInstance(units, "SN12").has_value());
    EXPECT_FALSE(findInstance(units, "").has_value());
    EXPECT_FALSE(findInstance(units, "XX").has_value());
    EXPECT_EQ(findInstance(units, "SN129"), 1u);
}

TEST(FindDevice, OnlyUnitsWithTheWantedIdsTakePart)
{
    const std::vector<VarselDeviceID> units { { 0x5A17, 4, "SN1234" }, { 0x5A17, 5, "SN1299" } };
    EXPECT_EQ(findDevice(units, { 0x5A17, 5, "SN12" }), 1u);
    EXPECT_FALSE(findDevice(units, { 0x5A17, 2, "SN12" }).has_value());
}

TEST(WideToAscii, FoldsToAsciiAndStopsAtZeroOrLimit)
{
    const wchar_t accented[] = { L'A', L'b', 0x00E9, L'c' };
    EXPECT_EQ(wideToAscii(accented, 4), "Ab?c");

    const std::wstring letters(200, L'x');
    EXPECT_EQ(wideToAscii(letters.c_str(), letters.size()), std::string(129, 'x'));

    const wchar_t withZero[] = { L'a', L'b', L'c', 0, L'd' };
    EXPECT_EQ(wideToAscii(withZero, 5), "abc");

    EXPECT_EQ(wideToAscii(letters.c_str(), 2), "xx");
}

TEST(USBBackendException, CarriesItsMessage)
{
    const Exceptions::USBBackendException e("ORBELLE: MEM GET failed");
    EXPECT_STREQ(e.what(), "ORBELLE: MEM GET failed");
    const std::runtime_error& base = e;
    EXPECT_STREQ(base.what(), "ORBELLE: MEM GET failed");
}

} // namespace
