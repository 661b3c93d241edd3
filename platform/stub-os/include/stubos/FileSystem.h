#pragma once

#include "stubos/WinTypes.h"

#include <cstdint>

// Files and folders with Windows attributes. Symbolic links are reported as reparse points (with
// the directory attribute when they point at a folder) and are never followed by these calls.
// A file without write permission for its owner is read-only; an immutable or append-only file
// carries the system attribute, since the system will not let it go.
namespace stubos
{
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr int MAX_PATH = 260;

struct WIN32_FIND_DATAW
{
    DWORD dwFileAttributes;
    std::uint64_t nFileSize;
    wchar_t cFileName[MAX_PATH];
};

// Lists the folder of pattern; its last component may hold the wildcards * and ?. "." and ".."
// are listed like every other entry.
HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE find);

DWORD GetFileAttributesW(const wchar_t* path);
// Only the read-only attribute has an effect; links keep their attributes.
BOOL SetFileAttributesW(const wchar_t* path, DWORD attributes);
// Deletes a file or a link (never what a link points at).
BOOL DeleteFileW(const wchar_t* path);
// Removes an empty folder, or a link to a folder.
BOOL RemoveDirectoryW(const wchar_t* path);
BOOL CreateDirectoryW(const wchar_t* path, void* securityAttributes);

// Opens the file for reading with read sharing and closes it again: ERROR_SUCCESS when it
// exists and can be opened, else the Windows error.
DWORD ProbeFileForReading(const wchar_t* path);
} // namespace stubos
