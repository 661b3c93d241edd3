// The installer stub's command line.

#include "CmdLine.h"

#include <kelvane/KVText.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string line (reinterpret_cast<const char*> (data), size);
    CmdLine cmd;
    (void) cmd.ParseRaw (kelvane::KVUtf8ToWide (line.c_str()), [] (const std::string&) {});
    return 0;
}
