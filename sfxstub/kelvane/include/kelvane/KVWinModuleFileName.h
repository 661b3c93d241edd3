#pragma once

#include "kelvane/KVStatus.h"

#include <stubos/WinTypes.h>

#include <string>

namespace kelvane
{
// The running program's file name and its parts.
class KVWinModuleFileName
{
public:
    // Fills all five texts from the running program's path (module must be null).
    KVStatus InitWithModuleHandle(stubos::HMODULE module = nullptr);
    // Splits fullPath into drive, directory (with its trailing separator), base name and extension
    // (with its dot).
    KVStatus InitPathComponents();

    std::wstring fullPath;
    std::wstring drive;
    std::wstring directory;
    std::wstring baseName;
    std::wstring extension;
};

// The running program's full path.
KVStatus KVWinGetModulePathAndFileName(std::wstring& path);
} // namespace kelvane
