#pragma once

// Registry reads in the shape of the Windows API, answered from a small key/value file.
// The file is $ZT_REGISTRY_FILE, else "zentrop/registry" in the user's config folder. With no
// file present, the store holds the location of the driver API library that came with this
// build. One value per line, fields separated by tabs:
//   <key path>\t<value name, "@" for the default value>\t<type>\t<data>
// with types REG_SZ, REG_EXPAND_SZ, REG_DWORD (and REG_SZ_UNTERMINATED: a REG_SZ stored
// without its terminating zero). A line holding only a key path makes an empty key; lines
// starting with "#" are comments. Key paths start with the root's name, e.g.
// "HKEY_CLASSES_ROOT\CLSID". Key and value names compare without regard to case.

#include <cstdint>
#include <filesystem>

namespace zreg
{

using DWORD = std::uint32_t;
using LSTATUS = std::int32_t;
using REGSAM = std::uint32_t;
struct KeyObject;
using HKEY = KeyObject*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY> (std::uintptr_t { 0x80000000 });
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY> (std::uintptr_t { 0x80000001 });
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY> (std::uintptr_t { 0x80000002 });

inline constexpr REGSAM KEY_READ = 0x20019;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;

LSTATUS RegOpenKeyExW (HKEY key, const char16_t* subKey, DWORD options, REGSAM desired, HKEY* result);
// Without a data buffer reports the size; a short buffer gives ERROR_MORE_DATA and the size.
LSTATUS RegQueryValueExW (HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type, std::uint8_t* data, DWORD* dataSize);
LSTATUS RegCloseKey (HKEY key);

// Where the store file is looked for.
std::filesystem::path storePath();

} // namespace zreg
