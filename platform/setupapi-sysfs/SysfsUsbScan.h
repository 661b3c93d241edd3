#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setupapi
{

// One entry of /sys/bus/usb/devices as the setup API sees it.
struct SysfsUsbNode
{
    enum class Kind { device, interface };

    Kind kind = Kind::device;
    std::string name;
    // bInterfaceClass of an interface; unused for devices.
    int interfaceClass = -1;
    // Hardware IDs as a multi-string (each terminated, plus a final terminator); empty when
    // the node's identity could not be read.
    std::u16string hardwareIds;
};

// The sysfs root: $VARSEL_SYSFS_ROOT when set and not empty, else "/sys".
std::filesystem::path sysfsRoot();

// Every USB device and interface below <root>/bus/usb/devices in name order; an empty list
// when the folder does not exist (no USB bus), nothing when it cannot be read.
std::optional<std::vector<SysfsUsbNode>> scanSysfsUsb(const std::filesystem::path& root);

} // namespace setupapi
