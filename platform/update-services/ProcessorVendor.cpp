#include "updateplatform/UpdatePlatform.h"

#include <cstring>
#include <fstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace zt::updateplatform
{

std::string processorVendor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid (0, &eax, &ebx, &ecx, &edx) != 0)
    {
        char text[12];
        std::memcpy (text, &ebx, 4);
        std::memcpy (text + 4, &edx, 4);
        std::memcpy (text + 8, &ecx, 4);
        return std::string (text, 12);
    }
#endif
    std::ifstream cpuinfo ("/proc/cpuinfo");
    std::string line, vendor;
    while (std::getline (cpuinfo, line))
    {
        if (line.rfind ("vendor_id", 0) == 0 || line.rfind ("CPU implementer", 0) == 0)
        {
            const auto colon = line.find (':');
            const auto start = colon == std::string::npos ? std::string::npos : line.find_first_not_of (" \t", colon + 1);
            if (start != std::string::npos)
                vendor = line.substr (start);
            break;
        }
    }
    vendor.resize (12, ' ');
    return vendor;
}

} // namespace zt::updateplatform
