#include "ProcScan.h"

#include <algorithm>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolhelp
{
namespace
{

namespace fs = std::filesystem;

constexpr std::string_view kDeletedSuffix = " (deleted)";

std::optional<std::uint32_t> parsePid(const std::string& name)
{
    if (name.empty() || name.size() > 10 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    auto value = std::stoull(name);
    if (value == 0 || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Whole content of a small /proc file; nothing when the process has gone meanwhile.
std::optional<std::string> readSmallFile(const fs::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char chunk[1024];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 && text.size() < 65536)
        text.append(chunk, static_cast<std::size_t>(got));
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    return text;
}

// Fills parent, thread count and the command name from /proc/<pid>/stat.
bool readStat(const fs::path& dir, ProcProcess& process, std::string& commandName)
{
    auto content = readSmallFile(dir / "stat");
    if (!content)
        return false;
    const std::string& text = *content;
    // The command name may itself hold spaces and parentheses: it ends at the last ')'.
    auto open = text.find('(');
    auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    commandName = text.substr(open + 1, close - open - 1);

    std::istringstream fields(text.substr(close + 1));
    std::string state;
    long long parent = 0;
    if (!(fields >> state >> parent))
        return false;
    // Fields 5 to 19 come before the thread count (field 20).
    std::string skipped;
    for (int i = 5; i < 20 && fields >> skipped; ++i) {}
    long long threads = 0;
    fields >> threads;
    process.parentPid = parent > 0 ? static_cast<std::uint32_t>(parent) : 0;
    process.threads = threads > 0 ? static_cast<std::uint32_t>(threads) : 0;
    return true;
}

std::optional<std::string> readLink(const fs::path& link)
{
    std::string target(4096, '\0');
    ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

} // namespace

std::string exeFileName(const std::string& linkTarget, bool fileDeleted)
{
    std::string path = linkTarget;
    if (fileDeleted && path.size() > kDeletedSuffix.size() && path.ends_with(kDeletedSuffix))
        path.resize(path.size() - kDeletedSuffix.size());
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::vector<ProcProcess>> scanProcesses(const std::filesystem::path& procRoot)
{
    std::error_code ec;
    fs::directory_iterator it(procRoot, ec);
    if (ec)
        return std::nullopt;

    std::vector<ProcProcess> processes;
    for (; it != fs::directory_iterator(); it.increment(ec))
    {
        if (ec)
            break;
        auto pid = parsePid(it->path().filename().string());
        if (!pid)
            continue;
        const auto dir = it->path();
        ProcProcess process;
        process.pid = *pid;
        std::string commandName;
        if (!readStat(dir, process, commandName))
            continue; // ended meanwhile

        // Kernel threads and processes of other users have no readable executable; their
        // command name stands in, which is never longer than 15 characters.
        if (auto target = readLink(dir / "exe"))
        {
            struct stat info{};
            bool deleted = ::stat((dir / "exe").c_str(), &info) == 0 && info.st_nlink == 0;
            process.exeName = exeFileName(*target, deleted);
        }
        else
        {
            process.exeName = commandName;
        }
        processes.push_back(std::move(process));
    }
    std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return processes;
}

std::vector<ProcProcess> keepDescendants(std::vector<ProcProcess> processes, std::uint32_t scopePid)
{
    std::unordered_map<std::uint32_t, std::uint32_t> parentOf;
    for (const auto& p : processes)
        parentOf[p.pid] = p.parentPid;

    auto inScope = [&](std::uint32_t pid) {
        // The depth bound guards against a parent loop read while pids were being reused.
        for (std::size_t depth = 0; depth <= parentOf.size() && pid != 0; ++depth)
        {
            if (pid == scopePid)
                return true;
            auto parent = parentOf.find(pid);
            if (parent == parentOf.end())
                return false;
            pid = parent->second;
        }
        return false;
    };
    std::erase_if(processes, [&](const ProcProcess& p) { return !inScope(p.pid); });
    return processes;
}

std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
        {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid)
        {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

} // namespace toolhelp
