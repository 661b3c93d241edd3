#include "kelvane/KVWinModuleFileName.h"

#include "kelvane/KVDebugTrace.h"
#include "kelvane/KVText.h"

#include <stubos/Modules.h>

#include <cerrno>
#include <vector>

namespace kelvane
{
namespace
{
constexpr stubos::DWORD kModuleBufferChars = 2048;
// Longest base name and extension, terminator included.
constexpr std::size_t kComponentChars = 256;
} // namespace

KVStatus KVWinModuleFileName::InitWithModuleHandle(stubos::HMODULE module)
{
    fullPath.clear();
    drive.clear();
    directory.clear();
    baseName.clear();
    extension.clear();
    std::vector<wchar_t> buffer(kModuleBufferChars, 0);
    if (stubos::GetModuleFileNameW(module, buffer.data(), kModuleBufferChars - 1) == 0)
    {
        const stubos::DWORD error = stubos::GetLastError();
        KVDebugTrace("ERROR: %s: GetModuleFileName failed, err=0x%08x\n",
                     "kelvane::KVWinModuleFileName::InitWithModuleHandle", error);
        return error;
    }
    fullPath = buffer.data();
    return InitPathComponents();
}

KVStatus KVWinModuleFileName::InitPathComponents()
{
    drive.clear();
    directory.clear();
    baseName.clear();
    extension.clear();
    const std::size_t slash = fullPath.find_last_of(L"/\\");
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const std::wstring name = fullPath.substr(nameStart);
    const std::size_t dot = name.find_last_of(L'.');
    const std::wstring base = dot == std::wstring::npos ? name : name.substr(0, dot);
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
    if (base.size() >= kComponentChars || ext.size() >= kComponentChars)
    {
        KVDebugTrace("ERROR: %s: _wsplitpath_s(%ls) failed, err=%d\n",
                     "kelvane::KVWinModuleFileName::InitPathComponents", fullPath.c_str(), ERANGE);
        return KVStatusFromErrno(ERANGE);
    }
    directory = fullPath.substr(0, nameStart);
    baseName = base;
    extension = ext;
    return KV_OK;
}

KVStatus KVWinGetModulePathAndFileName(std::wstring& path)
{
    KVWinModuleFileName name;
    const KVStatus status = name.InitWithModuleHandle(nullptr);
    path = status == KV_OK ? name.fullPath : std::wstring();
    return status;
}
} // namespace kelvane
