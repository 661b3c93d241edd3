#include <setupapi-sysfs/FakeSysfsTree.h>
#include <setupapi-sysfs/SetupApi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace setupapi;

constexpr Guid kMedia{0x4D36E96C, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
constexpr Guid kVendorClass{0x7E09009D, 0x54D1, 0x4DCC, {0x8B, 0xB2, 0x7A, 0x11, 0x30, 0x9E, 0x13, 0x36}};
constexpr Guid kUsbDevice{0x88BAE032, 0x5A81, 0x49F0, {0xBC, 0x3D, 0xA4, 0xFF, 0x13, 0x82, 0x16, 0xD6}};
constexpr Guid kKeyboard{0x4D36E96B, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

// A hardware-ID list written as one literal with its terminators spelled out.
template <std::size_t N>
std::u16string multiString(const char16_t (&text)[N])
{
    return std::u16string(text, N - 1);
}

class SetupApiTest : public ::testing::Test
{
protected:
    void SetUp() override { ::setenv("VARSEL_SYSFS_ROOT", tree.root().c_str(), 1); }
    void TearDown() override { ::unsetenv("VARSEL_SYSFS_ROOT"); }

    // Hardware-ID lists of every device of a class, in enumeration order.
    static std::vector<std::u16string> hardwareIds(const Guid& setupClass)
    {
        std::vector<std::u16string> lists;
        HDEVINFO set = SetupDiGetClassDevsW(&setupClass, nullptr, nullptr, DIGCF_PRESENT);
        EXPECT_NE(set, INVALID_HANDLE_VALUE);
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof device;
        for (std::uint32_t i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i)
        {
            std::uint32_t required = 0;
            SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, nullptr, nullptr, 0, &required);
            std::u16string list(required / sizeof(char16_t), u'\0');
            std::uint32_t type = 0;
            if (SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, &type,
                                                  reinterpret_cast<std::uint8_t*>(list.data()), required, nullptr))
                lists.push_back(list);
            else
                lists.push_back(u"<unreadable>");
        }
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
        SetupDiDestroyDeviceInfoList(set);
        return lists;
    }

    FakeSysfsTree tree;
};

TEST_F(SetupApiTest, ClassesHoldAudioInterfacesVendorInterfacesAndDevices)
{
    tree.addDevice("1-1", "5a17", "000b", "0102", 3);
    tree.addInterface("1-1:1.0", 0x01, 0);
    tree.addInterface("1-1:1.1", 0xFF, 1);
    tree.addInterface("1-1:1.2", 0x03, 2);

    EXPECT_EQ(hardwareIds(kMedia),
              (std::vector<std::u16string>{multiString(u"USB\\VID_5A17&PID_000B&REV_0102&MI_00\0USB\\VID_5A17&PID_000B&MI_00\0\0")}));
    EXPECT_EQ(hardwareIds(kVendorClass),
              (std::vector<std::u16string>{multiString(u"USB\\VID_5A17&PID_000B&REV_0102&MI_01\0USB\\VID_5A17&PID_000B&MI_01\0\0")}));
    EXPECT_EQ(hardwareIds(kUsbDevice),
              (std::vector<std::u16string>{multiString(u"USB\\VID_5A17&PID_000B&REV_0102\0USB\\VID_5A17&PID_000B\0\0")}));
    EXPECT_TRUE(hardwareIds(kKeyboard).empty());
}

TEST_F(SetupApiTest, HardwareIdsUseUpperCaseHexWhateverTheKernelWrote)
{
    struct Case
    {
        const char* vendor;
        const char* product;
        const char* revision;
    };
    const Case cases[] = {{"5a17", "000b", "01ab"}, {"5A17", "000B", "01AB"}, {"5a17", "000B", "01aB"}};
    const auto expected = multiString(u"USB\\VID_5A17&PID_000B&REV_01AB\0USB\\VID_5A17&PID_000B\0\0");
    int n = 0;
    for (const auto& c : cases)
    {
        FakeSysfsTree own;
        ::setenv("VARSEL_SYSFS_ROOT", own.root().c_str(), 1);
        own.addDevice("1-" + std::to_string(++n), c.vendor, c.product, c.revision);
        EXPECT_EQ(hardwareIds(kUsbDevice), std::vector<std::u16string>{expected}) << c.vendor << " " << c.product;
    }
}

TEST_F(SetupApiTest, InterfaceTakesIdsFromModaliasElseFromParent)
{
    // A single-interface device is one function: no "MI_" part.
    tree.addDevice("1-1", "5a17", "0004", "0100", 1);
    tree.addInterface("1-1:1.0", 0x01, 0);
    // An interface whose device entry is missing still has its own modalias.
    tree.addInterface("2-1:1.3", 0x01, 3, FakeSysfsTree::interfaceModalias("5a17", "0002", 0x01, 3));
    // Neither modalias nor parent: present, but without hardware IDs.
    tree.addInterface("3-1:1.0", 0x01, 0);

    EXPECT_EQ(hardwareIds(kMedia), (std::vector<std::u16string>{
                                       multiString(u"USB\\VID_5A17&PID_0004&REV_0100\0USB\\VID_5A17&PID_0004\0\0"),
                                       multiString(u"USB\\VID_5A17&PID_0002&REV_0100&MI_03\0USB\\VID_5A17&PID_0002&MI_03\0\0"),
                                       u"<unreadable>",
                                   }));
}

TEST_F(SetupApiTest, PropertyReadAsksForTheSizeThenFillsTheBuffer)
{
    tree.addDevice("1-1", "5a17", "0005");
    HDEVINFO set = SetupDiGetClassDevsW(&kUsbDevice, nullptr, nullptr, DIGCF_PRESENT);
    ASSERT_NE(set, INVALID_HANDLE_VALUE);
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    ASSERT_TRUE(SetupDiEnumDeviceInfo(set, 0, &device));
    EXPECT_EQ(device.ClassGuid, kUsbDevice);

    std::uint32_t required = 0;
    EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, nullptr, nullptr, 0, &required));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(required, multiString(u"USB\\VID_5A17&PID_0005&REV_0100\0USB\\VID_5A17&PID_0005\0\0").size() * sizeof(char16_t));

    std::vector<std::uint8_t> buffer(required);
    std::uint32_t type = 0;
    EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, &type, buffer.data(), required - 1, &required));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_TRUE(SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, &type, buffer.data(), required, &required));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_MULTI_SZ);

    EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &device, 0x00 /* description */, &type, buffer.data(), required, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

TEST_F(SetupApiTest, MisuseAndUnreadableDataFailWithTheirErrors)
{
    tree.addDevice("1-1", "5a17x", "0005");
    HDEVINFO set = SetupDiGetClassDevsW(&kUsbDevice, nullptr, nullptr, DIGCF_PRESENT);
    ASSERT_NE(set, INVALID_HANDLE_VALUE);

    SP_DEVINFO_DATA device{};
    device.cbSize = 28;
    EXPECT_FALSE(SetupDiEnumDeviceInfo(set, 0, &device));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);

    device.cbSize = sizeof device;
    ASSERT_TRUE(SetupDiEnumDeviceInfo(set, 0, &device));
    std::uint32_t required = 0;
    EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, nullptr, nullptr, 0, &required));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);

    EXPECT_FALSE(SetupDiEnumDeviceInfo(set, 1, &device));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
    SetupDiDestroyDeviceInfoList(set);

    EXPECT_EQ(SetupDiGetClassDevsW(&kUsbDevice, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_FALSE(SetupDiEnumDeviceInfo(INVALID_HANDLE_VALUE, 0, &device));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(SetupApiTest, MachineWithoutUsbBusHasNoDevices)
{
    FakeSysfsTree noBus(false);
    ::setenv("VARSEL_SYSFS_ROOT", noBus.root().c_str(), 1);
    EXPECT_TRUE(hardwareIds(kUsbDevice).empty());
}

} // namespace
