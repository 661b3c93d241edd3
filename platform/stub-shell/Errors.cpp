#include "stubshell/Errors.h"

#include <cerrno>

namespace stubshell {

namespace {

struct ErrnoMapping {
    int error;
    uint32_t status;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, winerr::kFileNotFound},   {ENOTDIR, winerr::kPathNotFound},
    {EACCES, winerr::kAccessDenied},   {EPERM, winerr::kAccessDenied},
    {ENOMEM, winerr::kNotEnoughMemory}, {EROFS, winerr::kWriteProtect},
    {EEXIST, winerr::kAlreadyExists},  {ENOSPC, winerr::kDiskFull},
    {ENOTEMPTY, winerr::kDirNotEmpty}, {ENAMETOOLONG, winerr::kFilenameTooLong},
    {ENOEXEC, winerr::kBadExeFormat},  {EINVAL, winerr::kInvalidParameter},
};

} // namespace

uint32_t StatusFromErrno(int error)
{
    for (const auto& m : kErrnoMappings)
        if (m.error == error)
            return m.status;
    return 0xE0010000u + static_cast<uint32_t>(error);
}

} // namespace stubshell
