#pragma once

// Building blocks of the records' field tables; included only where a table is defined.

#include "device/FieldInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace VSL
{

// Type text of a field, as the tables name it.
template <typename F>
constexpr std::string_view fieldTypeText()
{
    if constexpr (std::is_same_v<F, int8_t>)
        return "int8_t";
    else if constexpr (std::is_same_v<F, uint8_t>)
        return "uint8_t";
    else if constexpr (std::is_same_v<F, int16_t>)
        return "int16_t";
    else if constexpr (std::is_same_v<F, uint16_t>)
        return "uint16_t";
    else if constexpr (std::is_same_v<F, uint32_t>)
        return "uint32_t";
    else
        static_assert(sizeof(F) == 0, "field type without a name");
}

} // namespace VSL

// One table entry from the record's own member, so offsets and sizes follow the layout.
#define ZT_FIELD(Record, name, member)                                                          \
    ::VSL::FieldInfo                                                                            \
    {                                                                                           \
        name, static_cast<uint16_t>(offsetof(Record, member)),                                  \
            static_cast<uint16_t>(sizeof(std::declval<Record&>().member)),                      \
            ::VSL::fieldTypeText<std::remove_cvref_t<decltype(std::declval<Record&>().member)>>() \
    }
