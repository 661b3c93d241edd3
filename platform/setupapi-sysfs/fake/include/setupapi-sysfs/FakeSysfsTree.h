#pragma once

#include <filesystem>
#include <string>

namespace setupapi
{

// A sysfs root in a temporary folder holding bus/usb/devices, removed on destruction. Point
// VARSEL_SYSFS_ROOT at root() to make the setup API read it.
class FakeSysfsTree
{
public:
    // withUsbBus false leaves out bus/usb/devices, as on a machine without USB.
    explicit FakeSysfsTree(bool withUsbBus = true);
    ~FakeSysfsTree();
    FakeSysfsTree(const FakeSysfsTree&) = delete;
    FakeSysfsTree& operator=(const FakeSysfsTree&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // A USB device entry; IDs are the attribute texts as the kernel would write them ("5a17").
    void addDevice(const std::string& name, const std::string& vendorId, const std::string& productId,
                   const std::string& revision = "0100", int interfaceCount = 1);

    // A USB interface entry; an empty modalias leaves the attribute out, so the interface's
    // IDs come from its parent device.
    void addInterface(const std::string& name, int interfaceClass, int interfaceNumber, const std::string& modalias = {});

    // The modalias the kernel gives an interface of the device with these ID texts.
    static std::string interfaceModalias(const std::string& vendorId, const std::string& productId, int interfaceClass,
                                         int interfaceNumber);

    // Writes one attribute file of an entry (the line end is added).
    void writeAttribute(const std::string& entry, const std::string& attribute, const std::string& value);

private:
    std::filesystem::path root_;
};

} // namespace setupapi
