// The simulator's bus file, and the bus written back and read again.

#include <zelmar_sim/SimBus.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto bus = zsim::parse (std::string_view (reinterpret_cast<const char*> (data), size));
    if (! bus)
        return 0;
    const auto text = zsim::serialize (*bus);
    // What the simulator writes it must read back.
    if (! zsim::parse (text))
        std::abort();
    return 0;
}
