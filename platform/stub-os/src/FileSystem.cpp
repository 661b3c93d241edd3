#include "stubos/FileSystem.h"

#include "stubos/KernelObjects.h"
#include "stubos/Text.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stubos
{
namespace
{
bool ToNarrow(const wchar_t* wide, std::string& narrow)
{
    if (wide == nullptr || !WideToUtf8Strict(wide, narrow))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

BOOL FailWithErrno()
{
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
}

// Attributes of one entry, without following a link.
DWORD AttributesOf(const std::string& path)
{
    struct statx info{};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MODE, &info) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISLNK(info.stx_mode))
    {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        struct stat target{};
        if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
            attributes |= FILE_ATTRIBUTE_DIRECTORY;
        return attributes;
    }
    if (S_ISDIR(info.stx_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((info.stx_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if ((info.stx_attributes_mask & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0
        && (info.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0)
        attributes |= FILE_ATTRIBUTE_SYSTEM;
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool IsLink(const std::string& path)
{
    struct stat info{};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// One directory listing behind a find handle.
class FindObject : public KernelObject
{
public:
    DWORD Wait(DWORD) override
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }

    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

bool Fill(const std::string& folder, const std::string& name, WIN32_FIND_DATAW& data)
{
    std::wstring wide;
    if (!Utf8ToWideStrict(name, wide) || wide.size() >= MAX_PATH)
        return false;
    data = WIN32_FIND_DATAW{};
    const std::string full = folder + "/" + name;
    data.dwFileAttributes = AttributesOf(full);
    if (data.dwFileAttributes == INVALID_FILE_ATTRIBUTES)
        return false;
    struct stat info{};
    if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        data.nFileSize = static_cast<std::uint64_t>(info.st_size);
    std::wmemcpy(data.cFileName, wide.c_str(), wide.size() + 1);
    return true;
}

bool NextEntry(FindObject& find, WIN32_FIND_DATAW* data)
{
    if (find.next >= find.entries.size())
    {
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }
    *data = find.entries[find.next++];
    return true;
}
} // namespace

HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* data)
{
    std::string narrow;
    if (data == nullptr || !ToNarrow(pattern, narrow) || narrow.empty())
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    for (char& c : narrow)
        if (c == '\\')
            c = '/';
    const auto slash = narrow.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : narrow.substr(0, slash));
    const std::string wildcard = slash == std::string::npos ? narrow : narrow.substr(slash + 1);

    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
    {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_unique<FindObject>();
    int readError = 0;
    for (;;)
    {
        errno = 0;
        dirent* entry = readdir(dir);
        if (entry == nullptr)
        {
            readError = errno;
            break;
        }
        if (fnmatch(wildcard.c_str(), entry->d_name, 0) != 0)
            continue;
        WIN32_FIND_DATAW found;
        if (Fill(folder, entry->d_name, found))
            find->entries.push_back(found);
    }
    closedir(dir);
    if (readError != 0)
    {
        SetLastError(ErrorFromErrno(readError));
        return INVALID_HANDLE_VALUE;
    }
    if (find->entries.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    NextEntry(*find, data);
    return MakeHandle(std::move(find));
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data)
{
    auto* find = dynamic_cast<FindObject*>(ObjectFromHandle(handle));
    if (find == nullptr || data == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return NextEntry(*find, data) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE handle)
{
    if (dynamic_cast<FindObject*>(ObjectFromHandle(handle)) == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}

DWORD GetFileAttributesW(const wchar_t* path)
{
    std::string narrow;
    if (!ToNarrow(path, narrow))
        return INVALID_FILE_ATTRIBUTES;
    const DWORD attributes = AttributesOf(narrow);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
    return attributes;
}

BOOL SetFileAttributesW(const wchar_t* path, DWORD attributes)
{
    std::string narrow;
    if (!ToNarrow(path, narrow))
        return FALSE;
    struct stat info{};
    if (lstat(narrow.c_str(), &info) != 0)
        return FailWithErrno();
    // Permissions of a link are those of its target, which is not ours to change.
    if (S_ISLNK(info.st_mode))
        return TRUE;
    mode_t mode = info.st_mode & 07777;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    if (chmod(narrow.c_str(), mode) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL DeleteFileW(const wchar_t* path)
{
    std::string narrow;
    if (!ToNarrow(path, narrow))
        return FALSE;
    struct stat info{};
    if (lstat(narrow.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(narrow.c_str()) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL RemoveDirectoryW(const wchar_t* path)
{
    std::string narrow;
    if (!ToNarrow(path, narrow))
        return FALSE;
    if (IsLink(narrow))
    {
        struct stat target{};
        if (stat(narrow.c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
        {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        if (unlink(narrow.c_str()) != 0)
            return FailWithErrno();
        return TRUE;
    }
    if (rmdir(narrow.c_str()) != 0)
    {
        if (errno == EEXIST)
            errno = ENOTEMPTY;
        if (errno == ENOTDIR)
        {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        return FailWithErrno();
    }
    return TRUE;
}

BOOL CreateDirectoryW(const wchar_t* path, void*)
{
    std::string narrow;
    if (!ToNarrow(path, narrow))
        return FALSE;
    if (mkdir(narrow.c_str(), 0777) != 0)
    {
        if (errno == ENOENT)
        {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        return FailWithErrno();
    }
    return TRUE;
}

DWORD ProbeFileForReading(const wchar_t* path)
{
    std::string narrow;
    if (!ToNarrow(path, narrow))
        return ERROR_INVALID_PARAMETER;
    const int fd = open(narrow.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        // A link that is still there is found, even though it is not opened.
        if (errno == ELOOP)
            return ERROR_SUCCESS;
        return ErrorFromErrno(errno);
    }
    close(fd);
    return ERROR_SUCCESS;
}
} // namespace stubos
