#include "stubshell/ResourceTable.h"

#include "stubshell/ElfImage.h"
#include "stubshell/Errors.h"

#include <cstring>

namespace stubshell {

std::vector<uint8_t> BuildResourceTable(const std::vector<Resource>& resources)
{
    ResourceTableHeader header{};
    std::memcpy(header.magic, "KVRS", 4);
    header.version = kResourceTableVersion;
    header.count = static_cast<uint16_t>(resources.size());

    std::vector<uint8_t> out(sizeof header + resources.size() * sizeof(ResourceTableEntry));
    std::memcpy(out.data(), &header, sizeof header);
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        ResourceTableEntry e{};
        e.type = r.type;
        e.name = r.name;
        e.language = r.language;
        e.offset = static_cast<uint32_t>(out.size());
        e.size = static_cast<uint32_t>(r.data.size());
        std::memcpy(out.data() + sizeof header + i * sizeof e, &e, sizeof e);
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

uint32_t FindResourceInTable(const std::vector<uint8_t>& table, uint32_t type, uint32_t name,
                             uint16_t language, std::vector<uint8_t>& out)
{
    out.clear();
    if (table.empty())
        return winerr::kResourceTypeNotFound;
    ResourceTableHeader header{};
    if (table.size() < sizeof header)
        return winerr::kInvalidData;
    std::memcpy(&header, table.data(), sizeof header);
    if (std::memcmp(header.magic, "KVRS", 4) != 0 || header.version != kResourceTableVersion
        || table.size() < sizeof header + size_t(header.count) * sizeof(ResourceTableEntry))
        return winerr::kInvalidData;

    bool typeFound = false;
    bool nameFound = false;
    for (size_t i = 0; i < header.count; ++i) {
        ResourceTableEntry e{};
        std::memcpy(&e, table.data() + sizeof header + i * sizeof e, sizeof e);
        if (e.type != type)
            continue;
        typeFound = true;
        if (e.name != name)
            continue;
        nameFound = true;
        if (e.language != language)
            continue;
        if (uint64_t(e.offset) + e.size > table.size())
            return winerr::kInvalidData;
        out.assign(table.begin() + e.offset, table.begin() + e.offset + e.size);
        return 0;
    }
    if (!typeFound)
        return winerr::kResourceTypeNotFound;
    return nameFound ? winerr::kResourceLangNotFound : winerr::kResourceNameNotFound;
}

uint32_t FindResourceInFile(const std::string& programPath, uint32_t type, uint32_t name,
                            uint16_t language, std::vector<uint8_t>& out)
{
    out.clear();
    ElfImage image;
    if (const uint32_t st = image.Open(programPath); st != 0)
        return st;
    const ElfImage::Section* section = image.FindSection(kResourceSectionName);
    if (section == nullptr)
        return winerr::kResourceTypeNotFound;
    std::vector<uint8_t> table;
    if (const uint32_t st = image.ReadSection(*section, table); st != 0)
        return st;
    return FindResourceInTable(table, type, name, language, out);
}

} // namespace stubshell
