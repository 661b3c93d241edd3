#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace VSL
{

// One named field of a read-write record; empty entries (size 0) are passed over.
struct FieldInfo
{
    std::string_view name;
    uint16_t offset = 0;
    uint16_t size = 0;
    std::string_view type;
};

// Field-wise merge of a record: for each field whose bytes differ between the previous
// and the desired copy, the desired bytes go into the device copy. Returns the number of
// fields copied. Bytes outside the table are never touched.
inline int mergeFields(std::span<const FieldInfo> table, uint8_t* device, const uint8_t* previous,
                       const uint8_t* desired)
{
    int copied = 0;
    for (const auto& field : table)
    {
        if (field.size == 0)
            continue;
        if (std::memcmp(previous + field.offset, desired + field.offset, field.size) != 0)
        {
            std::memcpy(device + field.offset, desired + field.offset, field.size);
            ++copied;
        }
    }
    return copied;
}

} // namespace VSL
