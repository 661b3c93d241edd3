// A firmware file as the update reads it.

#include <device/VarselDeviceFWHolder.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    try
    {
        const auto image = VSL::VarselDeviceFWHolder::fromBytes (std::vector<std::uint8_t> (data, data + size));
        (void) image;
    }
    catch (const std::invalid_argument&)
    {
        // A refused file is the expected outcome.
    }
    return 0;
}
