#include "zreg/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZT_DEFAULT_DRIVER_LIBRARY
#define ZT_DEFAULT_DRIVER_LIBRARY ""
#endif

namespace zreg
{

struct KeyObject
{
    std::string path; // upper case, root name first
};

namespace
{

struct StoredValue
{
    DWORD type = REG_SZ;
    bool terminated = true;
    std::string text;
    DWORD number = 0;
};

struct Store
{
    std::map<std::string, std::map<std::string, StoredValue>> keys; // upper-case key path -> upper-case value name
};

struct RootName
{
    HKEY root;
    const char* name;
};

const RootName roots[] = { { HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT" },
                           { HKEY_CURRENT_USER, "HKEY_CURRENT_USER" },
                           { HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE" } };

constexpr const char* defaultStore = "HKEY_CLASSES_ROOT\\CLSID\\{d22c20c2-29e3-41b7-9195-71b719824014}\\InprocServer32\t@\tREG_SZ\t"
                                     ZT_DEFAULT_DRIVER_LIBRARY "\n";

std::string upper (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return static_cast<char> (std::toupper (c)); });
    return text;
}

std::string narrow (const char16_t* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        out.push_back (*text < 0x80 ? static_cast<char> (*text) : '?');
    return out;
}

// UTF-16 units of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u16string utf16Of (const std::string& text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char> (text[i]);
        const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = lead < 0x80 || (extra > 0 && i + extra < text.size());
        for (int k = 1; valid && k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char> (text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (! valid)
        {
            out.push_back (lead);
            ++i;
            continue;
        }
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back (static_cast<char16_t> (0xD800 + (code >> 10)));
            out.push_back (static_cast<char16_t> (0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back (static_cast<char16_t> (code));
        i += static_cast<std::size_t> (extra) + 1;
    }
    return out;
}

// Every ancestor of a key exists with it.
void addKey (Store& store, const std::string& path)
{
    for (std::size_t pos = 0; (pos = path.find ('\\', pos)) != std::string::npos; ++pos)
        store.keys[path.substr (0, pos)];
    store.keys[path];
}

Store parseStore (std::istream& in)
{
    Store store;
    std::string line;
    while (std::getline (in, line))
    {
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i)
        {
            const auto tab = line.find ('\t', start);
            if (tab == std::string::npos)
                break;
            fields.push_back (line.substr (start, tab - start));
            start = tab + 1;
        }
        fields.push_back (line.substr (start));
        const auto key = upper (fields[0]);
        addKey (store, key);
        if (fields.size() < 4)
            continue;
        StoredValue value;
        const auto type = upper (fields[2]);
        if (type == "REG_SZ" || type == "REG_SZ_UNTERMINATED")
        {
            value.type = REG_SZ;
            value.terminated = type == "REG_SZ";
            value.text = fields[3];
        }
        else if (type == "REG_EXPAND_SZ")
        {
            value.type = REG_EXPAND_SZ;
            value.text = fields[3];
        }
        else if (type == "REG_DWORD")
        {
            value.type = REG_DWORD;
            value.number = static_cast<DWORD> (std::strtoul (fields[3].c_str(), nullptr, 0));
        }
        else
            continue;
        const auto name = fields[1] == "@" ? std::string() : upper (fields[1]);
        store.keys[key][name] = value;
    }
    return store;
}

Store loadStore()
{
    std::ifstream in (storePath());
    if (in)
        return parseStore (in);
    std::istringstream builtIn (defaultStore);
    return parseStore (builtIn);
}

std::optional<std::string> pathOf (HKEY key)
{
    for (const auto& r : roots)
        if (r.root == key)
            return std::string (r.name);
    if (key == nullptr)
        return std::nullopt;
    return key->path;
}

} // namespace

std::filesystem::path storePath()
{
    if (const char* env = std::getenv ("ZT_REGISTRY_FILE"); env != nullptr && *env != 0)
        return env;
    if (const char* xdg = std::getenv ("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path (xdg) / "zentrop" / "registry";
    if (const char* home = std::getenv ("HOME"); home != nullptr && *home != 0)
        return std::filesystem::path (home) / ".config" / "zentrop" / "registry";
    return "/etc/zentrop/registry";
}

LSTATUS RegOpenKeyExW (HKEY key, const char16_t* subKey, DWORD, REGSAM, HKEY* result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto base = pathOf (key);
    if (! base)
        return ERROR_INVALID_HANDLE;
    auto path = upper (*base);
    if (const auto sub = narrow (subKey); ! sub.empty())
        path += "\\" + upper (sub);
    const auto store = loadStore();
    if (store.keys.count (path) == 0)
        return ERROR_FILE_NOT_FOUND;
    *result = new KeyObject { path };
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW (HKEY key, const char16_t* valueName, DWORD*, DWORD* type, std::uint8_t* data, DWORD* dataSize)
{
    auto path = pathOf (key);
    if (! path)
        return ERROR_INVALID_HANDLE;
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    const auto store = loadStore();
    const auto k = store.keys.find (upper (*path));
    if (k == store.keys.end())
        return ERROR_FILE_NOT_FOUND;
    const auto v = k->second.find (upper (narrow (valueName)));
    if (v == k->second.end())
        return ERROR_FILE_NOT_FOUND;

    std::vector<std::uint8_t> bytes;
    if (v->second.type == REG_DWORD)
    {
        bytes.resize (4);
        std::memcpy (bytes.data(), &v->second.number, 4);
    }
    else
    {
        for (char16_t c : utf16Of (v->second.text))
            bytes.insert (bytes.end(), { static_cast<std::uint8_t> (c & 0xFF), static_cast<std::uint8_t> (c >> 8) });
        if (v->second.terminated)
            bytes.insert (bytes.end(), { 0, 0 });
    }
    if (type != nullptr)
        *type = v->second.type;
    const auto needed = static_cast<DWORD> (bytes.size());
    if (data == nullptr)
    {
        if (dataSize != nullptr)
            *dataSize = needed;
        return ERROR_SUCCESS;
    }
    if (*dataSize < needed)
    {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy (data, bytes.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey (HKEY key)
{
    for (const auto& r : roots)
        if (r.root == key)
            return ERROR_SUCCESS;
    if (key == nullptr)
        return ERROR_INVALID_HANDLE;
    std::unique_ptr<KeyObject> owned (key);
    return ERROR_SUCCESS;
}

} // namespace zreg
