#include "SysfsUsbScan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace setupapi
{
namespace
{

namespace fs = std::filesystem;

// Numeric identity of a device or interface.
struct UsbIdentity
{
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::optional<std::uint16_t> revision;
};

// First line of a sysfs attribute, without the line end.
std::optional<std::string> readAttribute(const fs::path& dir, const char* name)
{
    std::ifstream in(dir / name);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string{} : line.substr(first, last - first + 1);
}

std::optional<unsigned> parseHex(std::string_view text, unsigned maxValue)
{
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text)
    {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    if (value > maxValue)
        return std::nullopt;
    return value;
}

std::optional<unsigned> readDecimalAttribute(const fs::path& dir, const char* name)
{
    auto text = readAttribute(dir, name);
    if (!text || text->empty() || text->size() > 3 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<unsigned>(std::stoul(*text));
}

std::optional<unsigned> readHexAttribute(const fs::path& dir, const char* name, unsigned maxValue)
{
    auto text = readAttribute(dir, name);
    return text ? parseHex(*text, maxValue) : std::nullopt;
}

std::optional<UsbIdentity> readDeviceIdentity(const fs::path& dir)
{
    auto vendor = readHexAttribute(dir, "idVendor", 0xFFFF);
    auto product = readHexAttribute(dir, "idProduct", 0xFFFF);
    if (!vendor || !product)
        return std::nullopt;
    UsbIdentity id{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product), std::nullopt};
    if (auto rev = readHexAttribute(dir, "bcdDevice", 0xFFFF))
        id.revision = static_cast<std::uint16_t>(*rev);
    return id;
}

// "usb:vVVVVpPPPPdRRRR..." as the kernel gives it for an interface.
std::optional<UsbIdentity> parseModalias(std::string_view alias)
{
    constexpr std::string_view prefix = "usb:v";
    if (alias.substr(0, prefix.size()) != prefix || alias.size() < prefix.size() + 15)
        return std::nullopt;
    auto field = alias.substr(prefix.size());
    if (field[4] != 'p' || field[9] != 'd')
        return std::nullopt;
    auto vendor = parseHex(field.substr(0, 4), 0xFFFF);
    auto product = parseHex(field.substr(5, 4), 0xFFFF);
    auto rev = parseHex(field.substr(10, 4), 0xFFFF);
    if (!vendor || !product || !rev)
        return std::nullopt;
    return UsbIdentity{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product),
                       static_cast<std::uint16_t>(*rev)};
}

// The device an interface belongs to: its real parent folder in a kernel tree, else the
// entry named by the part before ':' ("1-1:1.0" belongs to "1-1").
std::optional<fs::path> parentDevice(const fs::path& devicesDir, const fs::path& entry, const std::string& name)
{
    std::error_code ec;
    auto real = fs::canonical(entry, ec);
    if (!ec && fs::exists(real.parent_path() / "idVendor", ec))
        return real.parent_path();
    auto colon = name.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    auto byName = devicesDir / name.substr(0, colon);
    if (fs::exists(byName / "idVendor", ec))
        return byName;
    return std::nullopt;
}

void appendId(std::u16string& list, const std::string& id)
{
    list.append(id.begin(), id.end());
    list.push_back(u'\0');
}

std::u16string formatHardwareIds(const UsbIdentity& id, std::optional<unsigned> interfaceNumber)
{
    char base[32];
    std::snprintf(base, sizeof base, "USB\\VID_%04X&PID_%04X", id.vendorId, id.productId);
    std::string suffix;
    if (interfaceNumber)
    {
        char mi[16];
        std::snprintf(mi, sizeof mi, "&MI_%02X", *interfaceNumber);
        suffix = mi;
    }
    std::u16string list;
    if (id.revision)
    {
        char rev[16];
        std::snprintf(rev, sizeof rev, "&REV_%04X", *id.revision);
        appendId(list, std::string(base) + rev + suffix);
    }
    appendId(list, std::string(base) + suffix);
    list.push_back(u'\0');
    return list;
}

SysfsUsbNode readInterface(const fs::path& devicesDir, const fs::path& entry, const std::string& name, unsigned ifClass)
{
    SysfsUsbNode node{SysfsUsbNode::Kind::interface, name, static_cast<int>(ifClass), {}};
    auto parent = parentDevice(devicesDir, entry, name);

    std::optional<UsbIdentity> id;
    if (auto alias = readAttribute(entry, "modalias"))
        id = parseModalias(*alias);
    if (!id && parent)
        id = readDeviceIdentity(*parent);
    if (!id)
        return node;

    // A device with a single interface is not split into functions, so it has no "MI_" part.
    std::optional<unsigned> number = readHexAttribute(entry, "bInterfaceNumber", 0xFF);
    if (parent)
        if (auto count = readDecimalAttribute(*parent, "bNumInterfaces"); count && *count <= 1)
            number.reset();
    node.hardwareIds = formatHardwareIds(*id, number);
    return node;
}

} // namespace

std::filesystem::path sysfsRoot()
{
    const char* root = std::getenv("VARSEL_SYSFS_ROOT");
    return (root != nullptr && *root != '\0') ? fs::path(root) : fs::path("/sys");
}

std::optional<std::vector<SysfsUsbNode>> scanSysfsUsb(const std::filesystem::path& root)
{
    const auto devicesDir = root / "bus" / "usb" / "devices";
    std::error_code ec;
    if (!fs::exists(devicesDir, ec))
        return ec ? std::nullopt : std::optional<std::vector<SysfsUsbNode>>(std::vector<SysfsUsbNode>{});

    std::vector<std::pair<std::string, fs::path>> entries;
    fs::directory_iterator it(devicesDir, ec);
    if (ec)
        return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec))
    {
        if (ec)
            return std::nullopt;
        entries.emplace_back(it->path().filename().string(), it->path());
    }
    std::sort(entries.begin(), entries.end());

    std::vector<SysfsUsbNode> nodes;
    for (const auto& [name, entry] : entries)
    {
        if (auto ifClass = readHexAttribute(entry, "bInterfaceClass", 0xFF))
        {
            nodes.push_back(readInterface(devicesDir, entry, name, *ifClass));
        }
        else if (fs::exists(entry / "idVendor", ec))
        {
            SysfsUsbNode node{SysfsUsbNode::Kind::device, name, -1, {}};
            if (auto id = readDeviceIdentity(entry))
                node.hardwareIds = formatHardwareIds(*id, std::nullopt);
            nodes.push_back(std::move(node));
        }
    }
    return nodes;
}

} // namespace setupapi
