#pragma once

#include "stubos/WinTypes.h"

#include <cstdint>

namespace stubos
{
struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// A new random (version 4) GUID.
HRESULT CoCreateGuid(GUID* guid);

// Writes the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Returns the characters
// written including the terminator, 0 when the buffer is too small.
int StringFromGUID2(const GUID& guid, wchar_t* buffer, int size);
} // namespace stubos
