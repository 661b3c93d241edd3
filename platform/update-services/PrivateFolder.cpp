#include "updateplatform/UpdatePlatform.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::updateplatform
{

bool ensurePrivateFolder (const std::filesystem::path& folder, std::string& error)
{
    if (folder.empty())
    {
        error = "no folder for downloads";
        return false;
    }

    std::error_code ec;
    if (folder.has_parent_path())
        std::filesystem::create_directories (folder.parent_path(), ec);

    if (::mkdir (folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create " + folder.string() + ": " + std::strerror (errno);
        return false;
    }

    struct stat info {};
    if (::lstat (folder.c_str(), &info) != 0)
    {
        error = "cannot inspect " + folder.string() + ": " + std::strerror (errno);
        return false;
    }
    if (! S_ISDIR (info.st_mode))
    {
        error = folder.string() + " is not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid())
    {
        error = folder.string() + " belongs to another user";
        return false;
    }
    if ((info.st_mode & 07777) != 0700 && ::chmod (folder.c_str(), 0700) != 0)
    {
        error = "cannot make " + folder.string() + " private: " + std::strerror (errno);
        return false;
    }
    return true;
}

} // namespace zt::updateplatform
