#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace ztfuzz
{

// A folder of this process's own below the temporary folder, made on first use and
// removed when the process ends.
inline const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-fuzz-XXXXXX").string();
        if (::mkdtemp (pattern.data()) == nullptr)
            std::abort();
        std::atexit ([] {
            std::error_code ignored;
            std::filesystem::remove_all (scratchFolder(), ignored);
        });
        return std::filesystem::path (pattern);
    }();
    return folder;
}

inline void writeFile (const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (static_cast<const char*> (data), static_cast<std::streamsize> (size));
    if (! out)
        std::abort();
}

} // namespace ztfuzz
