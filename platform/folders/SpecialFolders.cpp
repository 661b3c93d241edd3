#include "folders/SpecialFolders.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace zt::folders
{
namespace
{
namespace fs = std::filesystem;

std::mutex overrideLock;
std::optional<fs::path> userOverride;
std::optional<fs::path> sharedOverride;

// The folder a test put in place of the real one, if any.
std::optional<fs::path> overrideIn (const std::optional<fs::path>& slot)
{
    std::lock_guard lock (overrideLock);
    return slot;
}

// An environment variable that is set and not empty.
std::optional<std::string> env (const char* name)
{
    if (const char* v = std::getenv (name); v != nullptr && *v != '\0')
        return std::string (v);
    return std::nullopt;
}

fs::path home()
{
    if (auto h = env ("HOME"))
        return fs::path (*h);
    return {};
}

// Expands the forms user-dirs.dirs allows: an absolute path or one starting with $HOME.
std::optional<fs::path> expandUserDirsValue (std::string_view value)
{
    constexpr std::string_view homeVar = "$HOME";
    if (value.substr (0, homeVar.size()) == homeVar)
    {
        const auto h = home();
        if (h.empty())
            return std::nullopt;
        auto rest = value.substr (homeVar.size());
        if (rest.empty())
            return h;
        if (rest.front() != '/')
            return std::nullopt;
        return h / fs::path (std::string (rest.substr (1)));
    }
    if (! value.empty() && value.front() == '/')
        return fs::path (std::string (value));
    return std::nullopt;
}

// The XDG_DOCUMENTS_DIR entry of the user's user-dirs.dirs file.
std::optional<fs::path> documentsFromUserDirsFile()
{
    fs::path configHome;
    if (auto c = env ("XDG_CONFIG_HOME"))
        configHome = *c;
    else if (auto h = home(); ! h.empty())
        configHome = h / ".config";
    else
        return std::nullopt;

    std::ifstream in (configHome / "user-dirs.dirs");
    if (! in)
        return std::nullopt;

    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    std::optional<fs::path> found;
    for (std::string line; std::getline (in, line);)
    {
        std::string_view l (line);
        while (! l.empty() && (l.front() == ' ' || l.front() == '\t'))
            l.remove_prefix (1);
        if (l.substr (0, key.size()) != key)
            continue;
        l.remove_prefix (key.size());
        while (! l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r'))
            l.remove_suffix (1);
        if (l.size() >= 2 && l.front() == '"' && l.back() == '"')
            l = l.substr (1, l.size() - 2);
        // The last valid line wins, as with shell sourcing.
        if (auto p = expandUserDirsValue (l))
            found = std::move (p);
    }
    return found;
}

} // namespace

fs::path userDocuments()
{
    if (auto o = overrideIn (userOverride))
        return *o;
    if (auto d = env ("ZT_DOCUMENTS_DIR"))
        return fs::path (*d);
    if (auto d = env ("XDG_DOCUMENTS_DIR"))
        if (auto p = expandUserDirsValue (*d))
            return *p;
    if (auto p = documentsFromUserDirsFile())
        return *p;
    if (auto h = home(); ! h.empty())
        return h / "Documents";
    return {};
}

fs::path sharedDocuments()
{
    if (auto o = overrideIn (sharedOverride))
        return *o;
    if (auto d = env ("ZT_SHARED_DOCUMENTS_DIR"))
        return fs::path (*d);
    if (auto d = env ("XDG_DATA_HOME"); d && ! d->empty() && d->front() == '/')
        return fs::path (*d) / "varsel-shared";
    if (auto h = home(); ! h.empty())
        return h / ".local" / "share" / "varsel-shared";
    return {};
}

void setUserDocumentsOverride (std::optional<fs::path> folder)
{
    std::lock_guard lock (overrideLock);
    userOverride = std::move (folder);
}

void setSharedDocumentsOverride (std::optional<fs::path> folder)
{
    std::lock_guard lock (overrideLock);
    sharedOverride = std::move (folder);
}

} // namespace zt::folders
