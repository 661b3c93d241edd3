#include "stubos/KnownFolders.h"

#include "HomeFolders.h"
#include "stubos/Environment.h"
#include "stubos/FileSystem.h"
#include "stubos/Text.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace stubos
{
#define STUBOS_DEFINE_KNOWN_FOLDER(name, base, folder, below)                                      \
    const KNOWNFOLDERID FOLDERID_##name = {"FOLDERID_" #name, FolderBase::base, folder, below};
STUBOS_KNOWN_FOLDERS(STUBOS_DEFINE_KNOWN_FOLDER)
#undef STUBOS_DEFINE_KNOWN_FOLDER

namespace
{
struct UserDirDefault
{
    const char* key;
    const char* name;
};

constexpr UserDirDefault kUserDirDefaults[] = {
    {"DESKTOP", "Desktop"}, {"DOCUMENTS", "Documents"}, {"DOWNLOAD", "Downloads"},
    {"MUSIC", "Music"},     {"PICTURES", "Pictures"},   {"VIDEOS", "Videos"},
    {"TEMPLATES", "Templates"}, {"PUBLICSHARE", "Public"},
};

// An XDG user folder from user-dirs.dirs, else its usual name below the home folder.
std::string UserDir(const std::string& key)
{
    std::ifstream file(XdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    const std::string prefix = "XDG_" + key + "_DIR=";
    for (std::string line; std::getline(file, line);)
    {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = HomeFolder() + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
    }
    for (const auto& d : kUserDirDefaults)
        if (key == d.key)
            return HomeFolder() + "/" + d.name;
    return HomeFolder();
}

std::string Join(std::string base, const char* below)
{
    if (below == nullptr || *below == 0)
        return base;
    if (base.empty() || base.back() != '/')
        base.push_back('/');
    return base + below;
}

bool PathOf(const KNOWNFOLDERID& id, std::string& path)
{
    switch (id.base)
    {
    case FolderBase::None: return false;
    case FolderBase::Home: path = Join(HomeFolder(), id.folder); return true;
    case FolderBase::UserDir: path = Join(UserDir(id.folder), id.below); return true;
    case FolderBase::PublicShare: path = Join(UserDir("PUBLICSHARE"), id.folder); return true;
    case FolderBase::DataHome: path = Join(XdgFolder("XDG_DATA_HOME", ".local/share"), id.folder); return true;
    case FolderBase::ConfigHome: path = Join(XdgFolder("XDG_CONFIG_HOME", ".config"), id.folder); return true;
    case FolderBase::CacheHome: path = Join(XdgFolder("XDG_CACHE_HOME", ".cache"), id.folder); return true;
    case FolderBase::StateHome: path = Join(XdgFolder("XDG_STATE_HOME", ".local/state"), id.folder); return true;
    case FolderBase::System: path = id.folder; return true;
    }
    return false;
}

// Creates the folder and every missing folder above it; 0 or a Windows error.
DWORD CreateFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return ErrorFromErrno(errno);
        if (slash == std::string::npos)
            break;
    }
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
        return ErrorFromErrno(errno);
    return S_ISDIR(info.st_mode) ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

struct SpecialFolder
{
    int csidl;
    const KNOWNFOLDERID* id;
};

const SpecialFolder kSpecialFolders[] = {
    {CSIDL_DESKTOP, &FOLDERID_Desktop},         {CSIDL_PERSONAL, &FOLDERID_Documents},
    {CSIDL_APPDATA, &FOLDERID_RoamingAppData},  {CSIDL_LOCAL_APPDATA, &FOLDERID_LocalAppData},
    {CSIDL_COMMON_APPDATA, &FOLDERID_ProgramData}, {CSIDL_PROFILE, &FOLDERID_Profile},
    {CSIDL_COMMON_DOCUMENTS, &FOLDERID_PublicDocuments},
};
} // namespace

HRESULT SHGetKnownFolderPath(const KNOWNFOLDERID& id, DWORD flags, HANDLE, std::wstring& path)
{
    path.clear();
    std::string narrow;
    if (!PathOf(id, narrow))
        return E_FAIL;
    if ((flags & KF_FLAG_CREATE) != 0)
        if (const DWORD error = CreateFolders(narrow); error != ERROR_SUCCESS)
            return HresultFromWin32(error);
    if (!Utf8ToWideStrict(narrow, path))
    {
        path.clear();
        return E_INVALIDARG;
    }
    return S_OK;
}

BOOL SHGetSpecialFolderPathW(HWND, wchar_t* path, int csidl, BOOL create)
{
    for (const auto& special : kSpecialFolders)
    {
        if (special.csidl != csidl)
            continue;
        std::wstring wide;
        if (SHGetKnownFolderPath(*special.id, create ? KF_FLAG_CREATE : 0, nullptr, wide) != S_OK
            || wide.size() >= static_cast<std::size_t>(MAX_PATH))
            return FALSE;
        std::wmemcpy(path, wide.c_str(), wide.size() + 1);
        return TRUE;
    }
    return FALSE;
}
} // namespace stubos
