// The resource table of the stub's resource section, and the program image around it
// as the stub reads its own file.

#include "FuzzSupport.h"

#include <stubshell/ElfImage.h>
#include <stubshell/ResourceTable.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> table (data, data + size);
    std::vector<std::uint8_t> out;
    for (const std::uint32_t name : { 222u, 1u })
        (void) stubshell::FindResourceInTable (table, 10, name, 1033, out);

    const auto file = ztfuzz::scratchFolder() / "program";
    ztfuzz::writeFile (file, data, size);
    stubshell::ElfImage image;
    if (image.Open (file.string()) == 0)
        if (const auto* section = image.FindSection (stubshell::kResourceSectionName))
            (void) image.ReadSection (*section, out);
    (void) stubshell::FindResourceInFile (file.string(), 10, 222, 1033, out);
    return 0;
}
