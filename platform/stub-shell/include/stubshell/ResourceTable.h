#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stubshell {

// Name of the ELF section that holds a program's resources.
inline constexpr const char* kResourceSectionName = ".kvrsrc";

inline constexpr uint32_t kResourceTypeRcData = 10;

#pragma pack(push, 1)
// Start of the resource section.
struct ResourceTableHeader {
    char magic[4];  // "KVRS"
    uint16_t version;
    uint16_t count;
};
static_assert(sizeof(ResourceTableHeader) == 8);

// One resource: its (type, name, language) key and where its bytes lie in the section.
struct ResourceTableEntry {
    uint32_t type;
    uint32_t name;
    uint16_t language;
    uint16_t reserved;
    uint32_t offset;  // from the start of the section
    uint32_t size;
};
static_assert(sizeof(ResourceTableEntry) == 20);
static_assert(offsetof(ResourceTableEntry, offset) == 12);
#pragma pack(pop)

inline constexpr uint16_t kResourceTableVersion = 1;

// A resource to be stored in a program.
struct Resource {
    uint32_t type = kResourceTypeRcData;
    uint32_t name = 0;
    uint16_t language = 0;
    std::vector<uint8_t> data;
};

// Bytes of a resource section that holds the given resources in order.
std::vector<uint8_t> BuildResourceTable(const std::vector<Resource>& resources);

// Looks a resource up in a section's bytes, as Windows does in a module: no entry of
// the type gives 1813, of the name 1814, of the language 1815; a broken table 13.
uint32_t FindResourceInTable(const std::vector<uint8_t>& table, uint32_t type, uint32_t name,
                             uint16_t language, std::vector<uint8_t>& out);

// Looks a resource up in a program file; a program without a resource section has no
// resources of any type (1813).
uint32_t FindResourceInFile(const std::string& programPath, uint32_t type, uint32_t name,
                            uint16_t language, std::vector<uint8_t>& out);

} // namespace stubshell
