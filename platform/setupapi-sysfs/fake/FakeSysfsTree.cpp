#include <setupapi-sysfs/FakeSysfsTree.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace setupapi
{

FakeSysfsTree::FakeSysfsTree(bool withUsbBus)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fake-sysfs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary sysfs folder");
    root_ = pattern;
    if (withUsbBus)
        std::filesystem::create_directories(root_ / "bus" / "usb" / "devices");
}

FakeSysfsTree::~FakeSysfsTree()
{
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void FakeSysfsTree::addDevice(const std::string& name, const std::string& vendorId, const std::string& productId,
                              const std::string& revision, int interfaceCount)
{
    writeAttribute(name, "idVendor", vendorId);
    writeAttribute(name, "idProduct", productId);
    writeAttribute(name, "bcdDevice", revision);
    char count[8];
    std::snprintf(count, sizeof count, "%2d", interfaceCount);
    writeAttribute(name, "bNumInterfaces", count);
}

void FakeSysfsTree::addInterface(const std::string& name, int interfaceClass, int interfaceNumber,
                                 const std::string& modalias)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x", interfaceClass);
    writeAttribute(name, "bInterfaceClass", text);
    std::snprintf(text, sizeof text, "%02x", interfaceNumber);
    writeAttribute(name, "bInterfaceNumber", text);
    if (!modalias.empty())
        writeAttribute(name, "modalias", modalias);
}

std::string FakeSysfsTree::interfaceModalias(const std::string& vendorId, const std::string& productId,
                                             int interfaceClass, int interfaceNumber)
{
    char text[96];
    std::snprintf(text, sizeof text, "usb:v%sp%sd0100dc00dsc00dp00ic%02Xisc01ip20in%02X", vendorId.c_str(),
                  productId.c_str(), interfaceClass, interfaceNumber);
    return text;
}

void FakeSysfsTree::writeAttribute(const std::string& entry, const std::string& attribute, const std::string& value)
{
    const auto dir = root_ / "bus" / "usb" / "devices" / entry;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / attribute, std::ios::trunc);
    out << value << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + (dir / attribute).string());
}

} // namespace setupapi
