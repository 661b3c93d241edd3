// The archive appended to the stub, behind the smallest program image, extracted as the
// stub extracts it.

#include "AppendedArchive.h"
#include "FuzzSupport.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // An ELF header without sections or segments: the archive starts right after it.
    Elf64_Ehdr header {};
    std::memcpy (header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof header;

    std::vector<std::uint8_t> program (sizeof header + size);
    std::memcpy (program.data(), &header, sizeof header);
    if (size > 0)
        std::memcpy (program.data() + sizeof header, data, size);

    const auto folder = ztfuzz::scratchFolder();
    const auto file = folder / "installer";
    const auto target = folder / "target";
    ztfuzz::writeFile (file, program.data(), program.size());
    ExtractionRecord record;
    (void) ExtractAppendedArchive (file.string(), target.string(), record);
    std::error_code ignored;
    std::filesystem::remove_all (target, ignored);
    return 0;
}
