#include "stubos/WinTypes.h"

#include <cerrno>

namespace stubos
{
namespace
{
thread_local DWORD lastError = ERROR_SUCCESS;

struct ErrnoMapping
{
    int errnoValue;
    DWORD error;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},   {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EACCES, ERROR_ACCESS_DENIED},    {EPERM, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_INVALID_HANDLE},    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EROFS, ERROR_WRITE_PROTECT},     {EIO, ERROR_GEN_FAILURE},
    {ETXTBSY, ERROR_SHARING_VIOLATION}, {ENOSYS, ERROR_NOT_SUPPORTED},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED}, {EINVAL, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},        {EDQUOT, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY}, {EBUSY, ERROR_BUSY},
    {EEXIST, ERROR_ALREADY_EXISTS},   {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ELOOP, ERROR_PATH_NOT_FOUND},    {EISDIR, ERROR_ACCESS_DENIED},
};
} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

DWORD ErrorFromErrno(int errnoValue)
{
    for (const auto& m : kErrnoMappings)
        if (m.errnoValue == errnoValue)
            return m.error;
    return ERROR_GEN_FAILURE;
}
} // namespace stubos
