#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace toolhelp
{

// One process as /proc shows it.
struct ProcProcess
{
    std::uint32_t pid = 0;
    std::uint32_t parentPid = 0;
    std::uint32_t threads = 0;
    // File name of the executable (UTF-8).
    std::string exeName;
};

// Every process below `procRoot`, in pid order; nothing when the folder cannot be read.
// Processes that end during the scan are left out.
std::optional<std::vector<ProcProcess>> scanProcesses(const std::filesystem::path& procRoot);

// Only `scopePid` and the processes below it, when given.
std::vector<ProcProcess> keepDescendants(std::vector<ProcProcess> processes, std::uint32_t scopePid);

// File name of the executable a /proc/<pid>/exe link names, without the " (deleted)" the
// kernel appends once the file is gone.
std::string exeFileName(const std::string& linkTarget, bool fileDeleted);

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

} // namespace toolhelp
