// A tooltip file as the program reads it.

#include <app/Tooltips.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varsel::tooltips::TooltipTable table;
    // Read as a file is read: through a stream into a buffer of its own.
    juce::MemoryInputStream in (data, size, false);
    varsel::tooltips::parseTooltipText (table, in.readEntireStreamAsString());
    for (std::uint32_t id : { 0u, 1u, 100u, 0xFFFFFFFFu })
        (void) varsel::tooltips::lookupTooltip (table, id);
    return 0;
}
