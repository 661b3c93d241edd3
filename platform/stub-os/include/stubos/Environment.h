#pragma once

#include "stubos/WinTypes.h"

#include <optional>
#include <string>

// Environment references and the temporary folder.
//
// Names are looked up in the process environment, exactly and then ignoring ASCII letter case as
// Windows does. The folders every Windows session defines (TEMP, TMP, ProgramFiles, ProgramW6432,
// USERPROFILE, APPDATA, LOCALAPPDATA, ProgramData, PUBLIC, USERNAME) fall back to their Linux
// counterparts when the environment does not define them.
namespace stubos
{
// Expands every %NAME% reference of src. Returns the characters needed including the terminator;
// the result is stored only when it fits into size characters. 0 on failure.
DWORD ExpandEnvironmentStringsW(const wchar_t* src, wchar_t* dst, DWORD size);

// The value of one environment name as ExpandEnvironmentStringsW resolves it.
std::optional<std::wstring> GetEnvironmentValue(const std::wstring& name);

// The temporary folder with a trailing separator. Returns its length without the terminator when
// it fits into size characters, else the characters needed including the terminator; 0 on failure.
DWORD GetTempPathW(DWORD size, wchar_t* buffer);
} // namespace stubos
