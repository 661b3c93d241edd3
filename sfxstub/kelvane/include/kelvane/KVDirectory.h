#pragma once

#include "kelvane/KVStatus.h"

#include <stubos/FileSystem.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane
{
// Every entry matching the pattern ("." and ".." included); none found is an empty list.
KVStatus KVListDirectory(const std::wstring& pattern, std::vector<stubos::WIN32_FIND_DATAW>& entries);

// Deletes the folder with everything in it. Read-only files are deleted; system files are kept
// (0xEE000094); links are deleted as links and never followed. Returns 0xEE000095 when the
// folder stays because deletions are still pending. Counts are optional; with a pending-file
// count given, each deleted file is checked to be gone.
KVStatus KVDeleteDirectoryTree(const std::wstring& folder, std::uint32_t* pendingFiles = nullptr,
                               std::uint32_t* failedFiles = nullptr,
                               std::uint32_t* failedFolders = nullptr);

// Second pass after pending deletions: removes the folders that have become empty and counts
// those that have not.
KVStatus KVDeleteDirectoryTreeRetry(const std::wstring& folder, std::uint32_t* foldersLeft = nullptr);
} // namespace kelvane
