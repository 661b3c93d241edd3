#include "kelvane/KVDirectory.h"

#include "kelvane/KVHandles.h"
#include "kelvane/KVStdPath.h"
#include "kelvane/KVText.h"

namespace kelvane
{
namespace
{
bool IsDotEntry(const stubos::WIN32_FIND_DATAW& entry)
{
    return KVStrEqualW(entry.cFileName, L".") || KVStrEqualW(entry.cFileName, L"..");
}

std::wstring Child(const std::wstring& folder, const wchar_t* name)
{
    return KVStdPath(folder).Append(name).Text();
}

void Increment(std::uint32_t* counter, std::uint32_t by = 1)
{
    if (counter != nullptr)
        *counter += by;
}

void KeepFirst(KVStatus& result, KVStatus status)
{
    if (result == KV_OK)
        result = status;
}

// Deletes one file; with verification, a file that can still be opened has not gone.
KVStatus DeleteOneFile(const std::wstring& path, std::uint32_t* pendingFiles)
{
    const stubos::DWORD attributes = stubos::GetFileAttributesW(path.c_str());
    if (attributes == stubos::INVALID_FILE_ATTRIBUTES)
        return KV_E_ABSENT;
    if ((attributes & stubos::FILE_ATTRIBUTE_READONLY) != 0)
        stubos::SetFileAttributesW(path.c_str(), stubos::FILE_ATTRIBUTE_NORMAL);
    if (!stubos::DeleteFileW(path.c_str()))
        return stubos::GetLastError();
    if (pendingFiles == nullptr)
        return KV_OK;
    const stubos::DWORD probe = stubos::ProbeFileForReading(path.c_str());
    if (probe == stubos::ERROR_SUCCESS)
        return KV_E_FAILURE;
    // Still open elsewhere: the system deletes it when the last handle closes.
    if (probe == stubos::ERROR_ACCESS_DENIED)
        ++*pendingFiles;
    return KV_OK;
}

// Removes a link itself; what it points at is left alone.
KVStatus DeleteLink(const std::wstring& path, stubos::DWORD attributes)
{
    const bool removed = (attributes & stubos::FILE_ATTRIBUTE_DIRECTORY) != 0
                             ? stubos::RemoveDirectoryW(path.c_str())
                             : stubos::DeleteFileW(path.c_str());
    return removed ? KV_OK : stubos::GetLastError();
}
} // namespace

KVStatus KVListDirectory(const std::wstring& pattern, std::vector<stubos::WIN32_FIND_DATAW>& entries)
{
    entries.clear();
    const std::wstring trimmed = KVTrimWide(pattern);
    if (trimmed.empty())
        return KV_E_INVALID_ARGUMENT;
    stubos::WIN32_FIND_DATAW data{};
    KVFindHandle find(stubos::FindFirstFileW(trimmed.c_str(), &data));
    if (!find.IsValid())
    {
        const stubos::DWORD error = stubos::GetLastError();
        return error == stubos::ERROR_FILE_NOT_FOUND ? KV_OK : error;
    }
    do
        entries.push_back(data);
    while (stubos::FindNextFileW(find.Get(), &data));
    const stubos::DWORD error = stubos::GetLastError();
    return error == stubos::ERROR_NO_MORE_FILES ? KV_OK : error;
}

KVStatus KVDeleteDirectoryTree(const std::wstring& folder, std::uint32_t* pendingFiles, std::uint32_t* failedFiles,
                               std::uint32_t* failedFolders)
{
    for (std::uint32_t* counter : {pendingFiles, failedFiles, failedFolders})
        if (counter != nullptr)
            *counter = 0;
    bool allDeleted = pendingFiles != nullptr;

    const stubos::DWORD folderAttributes = stubos::GetFileAttributesW(folder.c_str());
    // A folder given as a link goes as a link: what it points at is not ours to delete.
    if (folderAttributes != stubos::INVALID_FILE_ATTRIBUTES
        && (folderAttributes & stubos::FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    {
        const KVStatus status = DeleteLink(folder, folderAttributes);
        if (status != KV_OK)
            Increment(failedFolders);
        return status;
    }
    // A read-only folder must not keep its entries.
    if (folderAttributes != stubos::INVALID_FILE_ATTRIBUTES
        && (folderAttributes & stubos::FILE_ATTRIBUTE_READONLY) != 0)
        stubos::SetFileAttributesW(folder.c_str(), stubos::FILE_ATTRIBUTE_NORMAL);

    std::vector<stubos::WIN32_FIND_DATAW> entries;
    if (const KVStatus status = KVListDirectory(KVStdPath(folder).Append(L"*").Text(), entries); status != KV_OK)
        return status;

    KVStatus result = KV_OK;
    for (const auto& entry : entries)
    {
        if (IsDotEntry(entry))
            continue;
        const std::wstring path = Child(folder, entry.cFileName);
        const stubos::DWORD attributes = entry.dwFileAttributes;
        if ((attributes & stubos::FILE_ATTRIBUTE_SYSTEM) != 0)
        {
            allDeleted = false;
            KeepFirst(result, KV_E_SYSTEM_FILE_KEPT);
        }
        else if ((attributes & stubos::FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        {
            if (const KVStatus status = DeleteLink(path, attributes); status != KV_OK)
            {
                allDeleted = false;
                Increment(failedFiles);
                KeepFirst(result, status);
            }
        }
        else if ((attributes & stubos::FILE_ATTRIBUTE_DIRECTORY) != 0)
        {
            std::uint32_t pending = 0, failed = 0, failedSub = 0;
            const KVStatus status = KVDeleteDirectoryTree(path, pendingFiles != nullptr ? &pending : nullptr,
                                                          &failed, &failedSub);
            Increment(pendingFiles, pending);
            Increment(failedFiles, failed);
            Increment(failedFolders, failedSub);
            if (status != KV_OK && status != KV_E_DIR_NOT_EMPTY)
            {
                allDeleted = false;
                KeepFirst(result, status);
            }
        }
        else if (const KVStatus status = DeleteOneFile(path, pendingFiles); status != KV_OK)
        {
            allDeleted = false;
            Increment(failedFiles);
            KeepFirst(result, status);
        }
    }

    if (!stubos::RemoveDirectoryW(folder.c_str()))
    {
        const stubos::DWORD error = stubos::GetLastError();
        Increment(failedFolders);
        if (error == stubos::ERROR_DIR_NOT_EMPTY && allDeleted)
            return KV_E_DIR_NOT_EMPTY;
        return result != KV_OK ? result : error;
    }
    return result;
}

KVStatus KVDeleteDirectoryTreeRetry(const std::wstring& folder, std::uint32_t* foldersLeft)
{
    std::uint32_t left = 0;
    if (foldersLeft != nullptr)
        *foldersLeft = 0;
    const stubos::DWORD folderAttributes = stubos::GetFileAttributesW(folder.c_str());
    if (folderAttributes == stubos::INVALID_FILE_ATTRIBUTES)
    {
        const stubos::DWORD error = stubos::GetLastError();
        if (error == stubos::ERROR_FILE_NOT_FOUND || error == stubos::ERROR_PATH_NOT_FOUND)
            return KV_OK;
    }
    else if ((folderAttributes & stubos::FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    {
        const KVStatus status = DeleteLink(folder, folderAttributes);
        if (status != KV_OK && foldersLeft != nullptr)
            *foldersLeft = 1;
        return status;
    }

    std::vector<stubos::WIN32_FIND_DATAW> entries;
    if (const KVStatus status = KVListDirectory(KVStdPath(folder).Append(L"*").Text(), entries); status != KV_OK)
        return status;

    KVStatus result = KV_OK;
    bool removable = true;
    for (const auto& entry : entries)
    {
        if (IsDotEntry(entry))
            continue;
        const stubos::DWORD attributes = entry.dwFileAttributes;
        if ((attributes & stubos::FILE_ATTRIBUTE_SYSTEM) != 0)
        {
            KeepFirst(result, KV_E_SYSTEM_FILE_KEPT);
            removable = false;
        }
        else if ((attributes & stubos::FILE_ATTRIBUTE_DIRECTORY) != 0
                 && (attributes & stubos::FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        {
            std::uint32_t subLeft = 0;
            const KVStatus status = KVDeleteDirectoryTreeRetry(Child(folder, entry.cFileName), &subLeft);
            left += subLeft;
            if (subLeft != 0 || status != KV_OK)
                removable = false;
            if (status != KV_OK)
                KeepFirst(result, status);
        }
        else
        {
            removable = false;
        }
    }

    if (!removable)
    {
        ++left;
    }
    else if (!stubos::RemoveDirectoryW(folder.c_str()))
    {
        ++left;
        KeepFirst(result, stubos::GetLastError());
    }
    if (foldersLeft != nullptr)
        *foldersLeft = left;
    return result;
}
} // namespace kelvane
