#include "ElevatedStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr const char* kStatusFileName = ".kv-sfxstub-status";
} // namespace

std::string ElevatedStatusPath(const std::string& targetFolder)
{
    std::string path = targetFolder;
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path + kStatusFileName;
}

bool WriteElevatedStatus(const std::string& targetFolder, uint32_t code)
{
    const std::string path = ElevatedStatusPath(targetFolder);
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "0x%08X\n", code);
    const bool ok = ::write(fd, text, size_t(n)) == n;
    return ::close(fd) == 0 && ok;
}

bool TakeElevatedStatus(const std::string& targetFolder, uint32_t& code)
{
    const std::string path = ElevatedStatusPath(targetFolder);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    ::unlink(path.c_str());
    if (n <= 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 16);
    if (errno != 0 || end == text || value > 0xFFFFFFFFul)
        return false;
    code = static_cast<uint32_t>(value);
    return true;
}

void ClearElevatedStatus(const std::string& targetFolder)
{
    ::unlink(ElevatedStatusPath(targetFolder).c_str());
}
