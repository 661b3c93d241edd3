#include "DeviceCheck.h"

#include <setupapi-sysfs/FakeSysfsTree.h>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace
{

using setupapi::FakeSysfsTree;
using varsel::tools::firstHardwareIdContains;
using varsel::tools::hardwareIdPattern;

// Runs VDevCheck on a sysfs root and returns its exit code (-1 when it did not exit).
int runDevCheck(const std::string& sysfsRoot)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, 18) != "VARSEL_SYSFS_ROOT=")
            env.emplace_back(*e);
    env.push_back("VARSEL_SYSFS_ROOT=" + sysfsRoot);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string program = VDEVCHECK_PATH;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Where a device shows up, in setup-class terms.
enum class Shows { usbDevice, media, vendorClass, otherInterface };

struct Attached
{
    Shows as;
    const char* vendorId;
    const char* productId;
};

struct PresenceCase
{
    const char* name;
    std::vector<Attached> attached;
    int exitCode;
    bool withUsbBus = true;
};

// Interfaces are added without their device entry, so they count for their own class only.
void attach(FakeSysfsTree& tree, const Attached& a, int index)
{
    const std::string n = std::to_string(index + 1);
    switch (a.as)
    {
    case Shows::usbDevice: tree.addDevice("1-" + n, a.vendorId, a.productId); break;
    case Shows::media: tree.addInterface("2-" + n + ":1.0", 0x01, 0, FakeSysfsTree::interfaceModalias(a.vendorId, a.productId, 0x01, 0)); break;
    case Shows::vendorClass: tree.addInterface("3-" + n + ":1.1", 0xFF, 1, FakeSysfsTree::interfaceModalias(a.vendorId, a.productId, 0xFF, 1)); break;
    case Shows::otherInterface: tree.addInterface("4-" + n + ":1.2", 0x03, 2, FakeSysfsTree::interfaceModalias(a.vendorId, a.productId, 0x03, 2)); break;
    }
}

const PresenceCase kPresenceCases[] = {
    {"no device attached", {}, 0},
    {"no USB bus at all", {}, 0, false},
    {"TANDEM 6", {{Shows::usbDevice, "5a17", "0005"}}, 0x0005},
    {"TANDEM 6, second ID", {{Shows::usbDevice, "5a17", "000b"}}, 0x000B},
    {"TANDEM 6 in mobile-streaming mode", {{Shows::usbDevice, "5a17", "0006"}}, 0x0006},
    {"TANDEM 2", {{Shows::usbDevice, "5a17", "0004"}}, 0x0004},
    {"TANDEM 2, third ID", {{Shows::usbDevice, "5a17", "000a"}}, 0x000A},
    {"TANDEM 2 in streaming mode", {{Shows::usbDevice, "5a17", "0002"}}, 0x0002},
    {"among other vendors' devices", {{Shows::usbDevice, "046d", "0825"}, {Shows::usbDevice, "5a17", "0004"}, {Shows::usbDevice, "1d6b", "0002"}}, 0x0004},
    {"in Media and USBDevice", {{Shows::media, "5a17", "0004"}, {Shows::usbDevice, "5a17", "0004"}}, 0x0004},
    {"Media only", {{Shows::media, "5a17", "000a"}}, 0x000A},
    {"USBDevice pass wins over Media", {{Shows::media, "5a17", "0005"}, {Shows::usbDevice, "5a17", "0002"}}, 0x0002},
    {"vendor class pass wins over Media", {{Shows::media, "5a17", "0005"}, {Shows::vendorClass, "5a17", "000a"}}, 0x000A},
    {"USBDevice pass wins over vendor class", {{Shows::vendorClass, "5a17", "000b"}, {Shows::usbDevice, "5a17", "0006"}}, 0x0006},
    {"table order within USBDevice", {{Shows::usbDevice, "5a17", "0002"}, {Shows::usbDevice, "5a17", "000b"}}, 0x000B},
    {"table order within Media", {{Shows::media, "5a17", "000a"}, {Shows::media, "5a17", "0006"}}, 0x0006},
    {"other vendors only", {{Shows::usbDevice, "1234", "0005"}, {Shows::media, "5a18", "0004"}}, 0},
    {"products of the vendor outside the table", {{Shows::usbDevice, "5a17", "0001"}, {Shows::usbDevice, "5a17", "ffff"}}, 0},
    {"upper-case IDs in sysfs", {{Shows::usbDevice, "5A17", "000B"}}, 0x000B},
    {"mixed-case IDs in sysfs", {{Shows::media, "5A17", "000a"}}, 0x000A},
    {"malformed IDs", {{Shows::usbDevice, "5a17x", "0005"}, {Shows::usbDevice, "5a17", ""}, {Shows::usbDevice, "5a17", "10005"}}, 0},
    {"interface of another class", {{Shows::otherInterface, "5a17", "0005"}}, 0},
};

TEST(VDevCheck, ExitCodeIsTheProductFoundWithLaterPassesWinning)
{
    for (const auto& c : kPresenceCases)
    {
        FakeSysfsTree tree(c.withUsbBus);
        for (std::size_t i = 0; i < c.attached.size(); ++i)
            attach(tree, c.attached[i], static_cast<int>(i));
        EXPECT_EQ(runDevCheck(tree.root().string()), c.exitCode) << c.name;
    }
}

TEST(VDevCheck, KernelTreeWithDeviceAndItsInterfacesIsFound)
{
    // As the kernel lays it out: the device and its audio and vendor interfaces, with
    // lower-case IDs and the interface count padded with a space.
    FakeSysfsTree tree;
    tree.addDevice("usb1", "1d6b", "0002", "0606");
    tree.addInterface("1-0:1.0", 0x09, 0);
    tree.addDevice("1-4", "5a17", "000b", "0100", 3);
    tree.addInterface("1-4:1.0", 0x01, 0);
    tree.addInterface("1-4:1.1", 0x01, 1);
    tree.addInterface("1-4:1.2", 0xFF, 2);
    EXPECT_EQ(runDevCheck(tree.root().string()), 0x000B);
}

TEST(DeviceCheck, PatternIsVendorAndProductInUpperCaseHex)
{
    EXPECT_EQ(hardwareIdPattern(0x000B), u"VID_5A17&PID_000B");
    EXPECT_EQ(hardwareIdPattern(0x0002), u"VID_5A17&PID_0002");
}

template <std::size_t N>
std::u16string_view listOf(const char16_t (&text)[N])
{
    return std::u16string_view(text, N - 1);
}

TEST(DeviceCheck, OnlyTheFirstHardwareIdIsSearchedAndCaseMatters)
{
    struct Case
    {
        std::u16string_view list;
        bool found;
    };
    const Case cases[] = {
        {listOf(u"USB\\VID_5A17&PID_000B&REV_0100\0USB\\VID_5A17&PID_000B\0\0"), true},
        {listOf(u"USB\\VID_5A17&PID_000B\0\0"), true},
        {listOf(u"USB\\vid_5a17&pid_000b&rev_0100\0USB\\vid_5a17&pid_000b\0\0"), false},
        {listOf(u"USB\\VID_5A17&PID_000b\0\0"), false},
        {listOf(u"USB\\VID_5a17&PID_000B\0\0"), false},
        {listOf(u"USB\\VID_1234&PID_0001\0USB\\VID_5A17&PID_000B\0\0"), false},
        {listOf(u"\0USB\\VID_5A17&PID_000B\0\0"), false},
        // A list without terminator is read up to its size only.
        {listOf(u"USB\\VID_5A17&PID_000B"), true},
        {listOf(u"USB\\VID_5A17&PID_000B").substr(0, 20), false},
    };
    const auto pattern = hardwareIdPattern(0x000B);
    for (const auto& c : cases)
        EXPECT_EQ(firstHardwareIdContains(c.list.data(), c.list.size(), pattern), c.found)
            << std::string(c.list.begin(), c.list.end());
}

} // namespace
