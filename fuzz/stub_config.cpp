// The installer stub's XML configuration.

#include <kvconfig/Cfg.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);
    Cfg cfg;
    (void) cfg.LoadXml (text.c_str());
    return 0;
}
