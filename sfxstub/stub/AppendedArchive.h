#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// What one extraction created, so that the clean-up removes that and nothing else.
struct ExtractionRecord {
    // The target folder was made by this run (with every missing parent from `createdRoot` on).
    bool targetCreated = false;
    std::string target;
    std::string createdRoot;
    // Files and folders made inside the target folder, relative to it, in creation order.
    std::vector<std::string> createdFiles;
    std::vector<std::string> createdFolders;
};

// Unpacks the 7z archive that follows the ELF image of `programPath` into
// `outputFolder` (a POSIX path). Items whose path is absolute or climbs out of the
// folder, and items that are neither file nor folder, are refused. 0, a Windows error
// when the folder cannot be created, or 0xEE000001 when reading or writing fails.
uint32_t ExtractAppendedArchive(const std::string& programPath, const std::string& outputFolder,
                                ExtractionRecord& record);

// Checks an item path and splits it at "/" and "\" into its parts; false for an
// absolute path, a drive prefix or a ".." part.
bool SplitItemPath(const std::string& path, std::vector<std::string>& parts);
