#pragma once

#include "stubos/WinTypes.h"

#include <string>

// The shell's known folders and special folders, mapped onto the Linux user's folders: XDG user
// folders (Desktop, Documents, Downloads, ...), the XDG data, configuration, cache and state
// homes, and the system's shared folders. Folders that have no place in a file system (Network,
// Control Panel, ...) have no path.
namespace stubos
{
// Where a known folder lives on Linux.
enum class FolderBase
{
    None,           // a virtual folder without a path
    Home,           // $HOME
    UserDir,        // an XDG user folder; sub names the XDG key (DESKTOP, DOCUMENTS, ...)
    PublicShare,    // the XDG public folder
    DataHome,       // $XDG_DATA_HOME
    ConfigHome,     // $XDG_CONFIG_HOME
    CacheHome,      // $XDG_CACHE_HOME
    StateHome,      // $XDG_STATE_HOME
    System,         // an absolute system folder
};

struct KNOWNFOLDERID
{
    const char* name;
    FolderBase base;
    // The XDG key for UserDir, else the folder below the base (absolute for System).
    const char* folder;
    // A folder below a UserDir.
    const char* below;
};

#define STUBOS_KNOWN_FOLDERS(X)                                                                    \
    X(NetworkFolder, None, "", "")                                                                 \
    X(ComputerFolder, None, "", "")                                                                \
    X(InternetFolder, None, "", "")                                                                \
    X(ControlPanelFolder, None, "", "")                                                            \
    X(PrintersFolder, None, "", "")                                                                \
    X(SyncManagerFolder, None, "", "")                                                             \
    X(SyncSetupFolder, None, "", "")                                                               \
    X(ConflictFolder, None, "", "")                                                                \
    X(SyncResultsFolder, None, "", "")                                                             \
    X(RecycleBinFolder, DataHome, "Trash", "")                                                     \
    X(ConnectionsFolder, None, "", "")                                                             \
    X(Fonts, DataHome, "fonts", "")                                                                \
    X(Desktop, UserDir, "DESKTOP", "")                                                             \
    X(Startup, ConfigHome, "autostart", "")                                                        \
    X(Programs, DataHome, "applications", "")                                                      \
    X(StartMenu, DataHome, "applications", "")                                                     \
    X(Recent, DataHome, "recent", "")                                                              \
    X(SendTo, DataHome, "sendto", "")                                                              \
    X(Documents, UserDir, "DOCUMENTS", "")                                                         \
    X(Favorites, DataHome, "favorites", "")                                                        \
    X(NetHood, DataHome, "nethood", "")                                                            \
    X(PrintHood, DataHome, "printhood", "")                                                        \
    X(Templates, UserDir, "TEMPLATES", "")                                                         \
    X(CommonStartup, System, "/etc/xdg/autostart", "")                                             \
    X(CommonPrograms, System, "/usr/share/applications", "")                                       \
    X(CommonStartMenu, System, "/usr/share/applications", "")                                      \
    X(PublicDesktop, PublicShare, "Desktop", "")                                                   \
    X(ProgramData, System, "/var/lib", "")                                                         \
    X(CommonTemplates, System, "/usr/share/templates", "")                                         \
    X(PublicDocuments, PublicShare, "Documents", "")                                               \
    X(RoamingAppData, ConfigHome, "", "")                                                          \
    X(LocalAppData, DataHome, "", "")                                                              \
    X(LocalAppDataLow, DataHome, "low", "")                                                        \
    X(InternetCache, CacheHome, "", "")                                                            \
    X(Cookies, DataHome, "cookies", "")                                                            \
    X(History, StateHome, "history", "")                                                           \
    X(System, System, "/usr/lib", "")                                                              \
    X(SystemX86, System, "/usr/lib", "")                                                           \
    X(Windows, System, "/usr", "")                                                                 \
    X(Profile, Home, "", "")                                                                       \
    X(Pictures, UserDir, "PICTURES", "")                                                           \
    X(ProgramFilesX86, System, "/opt", "")                                                         \
    X(ProgramFilesCommonX86, System, "/opt/common", "")                                            \
    X(ProgramFilesX64, System, "/opt", "")                                                         \
    X(ProgramFilesCommonX64, System, "/opt/common", "")                                            \
    X(ProgramFiles, System, "/opt", "")                                                            \
    X(ProgramFilesCommon, System, "/opt/common", "")                                               \
    X(UserProgramFiles, DataHome, "programs", "")                                                  \
    X(UserProgramFilesCommon, DataHome, "programs/common", "")                                     \
    X(AdminTools, DataHome, "applications/admin", "")                                              \
    X(CommonAdminTools, System, "/usr/share/applications", "")                                     \
    X(Music, UserDir, "MUSIC", "")                                                                 \
    X(Videos, UserDir, "VIDEOS", "")                                                               \
    X(Ringtones, DataHome, "sounds", "")                                                           \
    X(PublicPictures, PublicShare, "Pictures", "")                                                 \
    X(PublicMusic, PublicShare, "Music", "")                                                       \
    X(PublicVideos, PublicShare, "Videos", "")                                                     \
    X(PublicRingtones, PublicShare, "Ringtones", "")                                               \
    X(ResourceDir, System, "/usr/share", "")                                                       \
    X(LocalizedResourcesDir, System, "/usr/share/locale", "")                                      \
    X(CommonOEMLinks, System, "/usr/share/oem", "")                                                \
    X(CDBurning, CacheHome, "burn", "")                                                            \
    X(UserProfiles, System, "/home", "")                                                           \
    X(Playlists, UserDir, "MUSIC", "Playlists")                                                    \
    X(SamplePlaylists, System, "/usr/share/sounds/playlists", "")                                  \
    X(SampleMusic, System, "/usr/share/sounds", "")                                                \
    X(SamplePictures, System, "/usr/share/backgrounds", "")                                        \
    X(SampleVideos, System, "/usr/share/videos", "")                                               \
    X(PhotoAlbums, UserDir, "PICTURES", "Albums")                                                  \
    X(Public, PublicShare, "", "")                                                                 \
    X(ChangeRemovePrograms, None, "", "")                                                          \
    X(AppUpdates, None, "", "")                                                                    \
    X(AddNewPrograms, None, "", "")                                                                \
    X(Downloads, UserDir, "DOWNLOAD", "")                                                          \
    X(PublicDownloads, PublicShare, "Downloads", "")                                               \
    X(SavedSearches, Home, "Searches", "")                                                         \
    X(QuickLaunch, DataHome, "quicklaunch", "")                                                    \
    X(Contacts, Home, "Contacts", "")                                                              \
    X(SidebarParts, DataHome, "gadgets", "")                                                       \
    X(SidebarDefaultParts, System, "/usr/share/gadgets", "")                                       \
    X(PublicGameTasks, System, "/var/games", "")                                                   \
    X(GameTasks, DataHome, "games", "")                                                            \
    X(SavedGames, Home, "Saved Games", "")                                                         \
    X(Games, None, "", "")                                                                         \
    X(SEARCH_MAPI, None, "", "")                                                                   \
    X(SEARCH_CSC, None, "", "")                                                                    \
    X(Links, Home, "Links", "")                                                                    \
    X(UsersFiles, None, "", "")                                                                    \
    X(UsersLibraries, None, "", "")                                                                \
    X(SearchHome, None, "", "")                                                                    \
    X(OriginalImages, DataHome, "originalimages", "")                                              \
    X(DocumentsLibrary, UserDir, "DOCUMENTS", "")                                                  \
    X(MusicLibrary, UserDir, "MUSIC", "")                                                          \
    X(PicturesLibrary, UserDir, "PICTURES", "")                                                    \
    X(VideosLibrary, UserDir, "VIDEOS", "")                                                        \
    X(RecordedTVLibrary, UserDir, "VIDEOS", "Recorded TV")                                         \
    X(HomeGroup, None, "", "")                                                                     \
    X(HomeGroupCurrentUser, None, "", "")                                                          \
    X(DeviceMetadataStore, System, "/var/lib/device-metadata", "")                                 \
    X(Libraries, DataHome, "libraries", "")                                                        \
    X(PublicLibraries, PublicShare, "Libraries", "")                                               \
    X(UserPinned, DataHome, "pinned", "")                                                          \
    X(ImplicitAppShortcuts, DataHome, "pinned/implicit", "")                                       \
    X(AccountPictures, DataHome, "account-pictures", "")                                           \
    X(PublicUserTiles, PublicShare, "AccountPictures", "")                                         \
    X(AppsFolder, None, "", "")                                                                    \
    X(StartMenuAllPrograms, None, "", "")                                                          \
    X(CommonStartMenuPlaces, System, "/usr/share/applications/places", "")                        \
    X(ApplicationShortcuts, DataHome, "applications/shortcuts", "")                                \
    X(RoamingTiles, CacheHome, "tiles", "")                                                        \
    X(RoamedTileImages, CacheHome, "tiles/images", "")                                             \
    X(Screenshots, UserDir, "PICTURES", "Screenshots")                                             \
    X(CameraRoll, UserDir, "PICTURES", "Camera Roll")                                              \
    X(SkyDrive, Home, "OneDrive", "")                                                              \
    X(OneDrive, Home, "OneDrive", "")                                                              \
    X(SkyDriveDocuments, Home, "OneDrive/Documents", "")                                           \
    X(SkyDrivePictures, Home, "OneDrive/Pictures", "")                                             \
    X(SkyDriveMusic, Home, "OneDrive/Music", "")                                                   \
    X(SkyDriveCameraRoll, Home, "OneDrive/Pictures/Camera Roll", "")                               \
    X(SearchHistory, StateHome, "search-history", "")                                              \
    X(SearchTemplates, DataHome, "search-templates", "")                                           \
    X(CameraRollLibrary, UserDir, "PICTURES", "Camera Roll")                                       \
    X(SavedPictures, UserDir, "PICTURES", "Saved Pictures")                                        \
    X(SavedPicturesLibrary, UserDir, "PICTURES", "Saved Pictures")                                 \
    X(RetailDemo, System, "/var/lib/retail-demo", "")                                              \
    X(Device, None, "", "")                                                                        \
    X(DevelopmentFiles, DataHome, "development", "")                                               \
    X(Objects3D, Home, "3D Objects", "")                                                           \
    X(AppCaptures, UserDir, "VIDEOS", "Captures")                                                  \
    X(LocalDocuments, UserDir, "DOCUMENTS", "")                                                    \
    X(LocalPictures, UserDir, "PICTURES", "")                                                      \
    X(LocalVideos, UserDir, "VIDEOS", "")                                                          \
    X(LocalMusic, UserDir, "MUSIC", "")                                                            \
    X(LocalDownloads, UserDir, "DOWNLOAD", "")                                                     \
    X(RecordedCalls, UserDir, "MUSIC", "Recorded Calls")                                           \
    X(AllAppMods, System, "/var/lib/app-mods", "")                                                 \
    X(CurrentAppMods, DataHome, "app-mods", "")                                                    \
    X(AppDataDesktop, DataHome, "Desktop", "")                                                     \
    X(AppDataDocuments, DataHome, "Documents", "")                                                 \
    X(AppDataFavorites, DataHome, "Favorites", "")                                                 \
    X(AppDataProgramData, DataHome, "ProgramData", "")

#define STUBOS_DECLARE_KNOWN_FOLDER(name, base, folder, below) extern const KNOWNFOLDERID FOLDERID_##name;
STUBOS_KNOWN_FOLDERS(STUBOS_DECLARE_KNOWN_FOLDER)
#undef STUBOS_DECLARE_KNOWN_FOLDER

inline constexpr DWORD KF_FLAG_CREATE = 0x8000;
inline constexpr DWORD KF_FLAG_INIT = 0x0800;

// The folder's path; with KF_FLAG_CREATE it is created when missing. A virtual folder gives
// E_FAIL; a folder that cannot be made gives the HRESULT of the Windows error.
HRESULT SHGetKnownFolderPath(const KNOWNFOLDERID& id, DWORD flags, HANDLE token, std::wstring& path);

inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_PROFILE = 0x0028;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 0x002E;

// The special folder's path into a buffer of MAX_PATH characters; FALSE when the number is not
// known or the folder cannot be made.
BOOL SHGetSpecialFolderPathW(HWND owner, wchar_t* path, int csidl, BOOL create);
} // namespace stubos
