#include "stubos/Environment.h"

#include "HomeFolders.h"
#include "stubos/Text.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <unistd.h>

extern char** environ;

namespace stubos
{
namespace
{
std::wstring Widen(const char* text)
{
    std::wstring wide;
    if (!Utf8ToWideStrict(text, wide))
    {
        wide.clear();
        for (const char* p = text; *p != 0; ++p)
            wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    }
    return wide;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::optional<std::string> LookUpEnvironment(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    {
        const char* eq = std::strchr(*entry, '=');
        if (eq != nullptr && EqualNoCase(std::string(static_cast<const char*>(*entry), eq), name))
            return std::string(eq + 1);
    }
    return std::nullopt;
}

std::string TempFolder()
{
    for (const char* name : {"TMPDIR", "TMP", "TEMP"})
        if (const char* value = std::getenv(name); value != nullptr && value[0] == '/')
            return value;
    return "/tmp";
}

struct SessionDefault
{
    const char* name;
    std::string (*value)();
};

// What a Windows session always defines, in Linux terms.
const SessionDefault kSessionDefaults[] = {
    {"TEMP", [] { return TempFolder(); }},
    {"TMP", [] { return TempFolder(); }},
    {"ProgramFiles", [] { return std::string("/opt"); }},
    {"ProgramW6432", [] { return std::string("/opt"); }},
    {"ProgramFiles(x86)", [] { return std::string("/opt"); }},
    {"CommonProgramFiles", [] { return std::string("/opt/common"); }},
    {"ProgramData", [] { return std::string("/var/lib"); }},
    {"USERPROFILE", [] { return HomeFolder(); }},
    {"HOMEPATH", [] { return HomeFolder(); }},
    {"APPDATA", [] { return XdgFolder("XDG_CONFIG_HOME", ".config"); }},
    {"LOCALAPPDATA", [] { return XdgFolder("XDG_DATA_HOME", ".local/share"); }},
    {"PUBLIC", [] { return HomeFolder() + "/Public"; }},
    {"SystemRoot", [] { return std::string("/usr"); }},
    {"windir", [] { return std::string("/usr"); }},
    {"USERNAME", [] {
         if (auto user = LookUpEnvironment("USER"))
             return *user;
         return std::string();
     }},
};
} // namespace

std::string HomeFolder()
{
    if (auto home = LookUpEnvironment("HOME"); home && !home->empty())
        return *home;
    return "/";
}

std::string XdgFolder(const char* variable, const char* belowHome)
{
    if (auto value = LookUpEnvironment(variable); value && !value->empty() && (*value)[0] == '/')
        return *value;
    return HomeFolder() + "/" + belowHome;
}

std::optional<std::wstring> GetEnvironmentValue(const std::wstring& name)
{
    std::string narrow;
    if (!WideToUtf8Strict(name, narrow) || narrow.empty())
        return std::nullopt;
    if (auto value = LookUpEnvironment(narrow))
        return Widen(value->c_str());
    for (const auto& d : kSessionDefaults)
        if (EqualNoCase(d.name, narrow))
            return Widen(d.value().c_str());
    return std::nullopt;
}

DWORD ExpandEnvironmentStringsW(const wchar_t* src, wchar_t* dst, DWORD size)
{
    if (src == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring input(src);
    std::wstring result;
    std::size_t i = 0;
    while (i < input.size())
    {
        if (input[i] != L'%')
        {
            result.push_back(input[i++]);
            continue;
        }
        const std::size_t close = input.find(L'%', i + 1);
        if (close == std::wstring::npos)
        {
            result.append(input, i, std::wstring::npos);
            break;
        }
        const std::wstring name = input.substr(i + 1, close - i - 1);
        if (auto value = name.empty() ? std::nullopt : GetEnvironmentValue(name))
        {
            result += *value;
            i = close + 1;
        }
        else
        {
            // An unknown name stays as written; its closing % may open the next reference.
            result.append(input, i, close - i);
            i = close;
        }
    }
    const auto needed = static_cast<DWORD>(result.size() + 1);
    if (dst != nullptr && size >= needed)
        std::wmemcpy(dst, result.c_str(), needed);
    return needed;
}

DWORD GetTempPathW(DWORD size, wchar_t* buffer)
{
    std::wstring path = Widen(TempFolder().c_str());
    if (path.empty() || path.back() != L'/')
        path.push_back(L'/');
    const auto length = static_cast<DWORD>(path.size());
    if (buffer == nullptr || size < length + 1)
        return length + 1;
    std::wmemcpy(buffer, path.c_str(), length + 1);
    return length;
}
} // namespace stubos
