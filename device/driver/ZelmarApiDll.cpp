#include "device/driver/ZelmarApiDll.h"

#include "zreg/Registry.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

std::unique_ptr<ZelmarApiDll> ZelmarApiDll::instance;

const std::array<const char*, ZelmarApiDll::entryCount> ZelmarApiDll::entryNames = {
    "ZELMAR_GetApiVersion", "ZELMAR_CheckApiVersion", "ZELMAR_RegisterPnpNotification", "ZELMAR_UnregisterPnpNotification",
    "ZELMAR_EnumerateDevices", "ZELMAR_GetDeviceCount", "ZELMAR_OpenDeviceByIndex", "ZELMAR_OpenDeviceByChannelIdString",
    "ZELMAR_CloseDevice", "ZELMAR_GetDeviceProperties", "ZELMAR_GetDeviceInstanceIdString", "ZELMAR_GetDeviceContainerIdString",
    "ZELMAR_GetChannelIndexForChannelIdString", "ZELMAR_GetChannelIdString", "ZELMAR_RegisterDeviceNotification",
    "ZELMAR_ReadDeviceNotification", "ZELMAR_GetSupportedSampleRates", "ZELMAR_GetCurrentSampleRate", "ZELMAR_SetSampleRate",
    "ZELMAR_GetSupportedClockSources", "ZELMAR_GetClockSourceStatus", "ZELMAR_GetCurrentClockSource", "ZELMAR_SetCurrentClockSource",
    "ZELMAR_GetSupportedStreamFormats", "ZELMAR_GetCurrentStreamFormat", "ZELMAR_SetCurrentStreamFormat",
    "ZELMAR_GetStreamFormatSelectionMode", "ZELMAR_SetSoundDeviceProfile", "ZELMAR_GetControlPanelOptions",
    "ZELMAR_GetChannelProperties", "ZELMAR_GetChannelInfo", "ZELMAR_GetVolumeMuteInfo", "ZELMAR_GetVolume", "ZELMAR_SetVolume",
    "ZELMAR_GetMute", "ZELMAR_SetMute", "ZELMAR_GetUsbConfigDescriptor", "ZELMAR_GetUsbStringDescriptorString",
    "ZELMAR_AudioControlRequestSet", "ZELMAR_AudioControlRequestGet", "ZELMAR_ClassVendorRequestOut", "ZELMAR_ClassVendorRequestIn",
    "ZELMAR_GetDriverInfo", "ZELMAR_GetASIOInstanceInfo", "ZELMAR_SetASIOBufferPreferredSize", "ZELMAR_SetPreferredASIODevice",
    "ZELMAR_ClearPreferredASIODevice", "ZELMAR_GetDeviceUsbMode", "ZELMAR_GetClientInfo", "ZELMAR_GetDeviceStreamingMode",
    "ZELMAR_SetDeviceStreamingMode", "ZELMAR_LoadFirmwareImageFromBuffer", "ZELMAR_LoadFirmwareImageFromFile",
    "ZELMAR_GetFirmwareImageSize", "ZELMAR_UnloadFirmwareImage", "ZELMAR_GetFirmwareImage", "ZELMAR_StartDfuDownload",
    "ZELMAR_StartDfuUpload", "ZELMAR_StartDfuRevertToFactoryImage", "ZELMAR_GetDfuStatus", "ZELMAR_EndDfuProc",
    "ZELMAR_GetDspProperty", "ZELMAR_SetDspProperty", "ZELMAR_GetExtendedInfo", "ZELMAR_SetHwChannelHiddenFlags",
    "ZELMAR_QueryDriverStatistics", "ZELMAR_ResetDriverStatistics", "ZELMAR_QueryDeviceStatistics", "ZELMAR_StatusCodeStringW",
    "ZELMAR_StatusCodeStringA",
};

namespace
{

using Entry = ZelmarApiDll::Entry;

// Operating-system error codes the loader reports.
constexpr std::uint32_t errorBadFormat = 11;
constexpr std::uint32_t errorBufferOverflow = 111;
constexpr std::uint32_t errorBadPathname = 161;
constexpr std::uint32_t errorModuleNotFound = 126;
constexpr std::uint32_t errorProcNotFound = 127;

constexpr std::size_t pathUnits = 260;

// Entry points required only from a library version on.
struct GatedEntry
{
    Entry entry;
    std::uint32_t major;
    std::uint32_t minor;
};
constexpr GatedEntry gatedEntries[] = {
    { Entry::SetPreferredASIODevice, 5, 1 }, { Entry::ClearPreferredASIODevice, 5, 1 }, { Entry::QueryDeviceStatistics, 5, 2 },
    { Entry::GetControlPanelOptions, 5, 4 }, { Entry::GetExtendedInfo, 5, 5 },          { Entry::SetSoundDeviceProfile, 5, 6 },
    { Entry::SetHwChannelHiddenFlags, 5, 7 },
};

bool isGated (Entry e)
{
    for (const auto& g : gatedEntries)
        if (g.entry == e)
            return true;
    return false;
}

bool versionAtLeast (std::uint32_t version, std::uint32_t major, std::uint32_t minor)
{
    const auto vMajor = version >> 16, vMinor = version & 0xFFFF;
    return vMajor > major || (vMajor == major && vMinor >= minor);
}

std::string toUtf8 (const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // A surrogate pair is one character; an unpaired surrogate is kept as it stands.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80)
            out.push_back (static_cast<char> (c));
        else if (c < 0x800)
        {
            out.push_back (static_cast<char> (0xC0 | (c >> 6)));
            out.push_back (static_cast<char> (0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            out.push_back (static_cast<char> (0xE0 | (c >> 12)));
            out.push_back (static_cast<char> (0x80 | ((c >> 6) & 0x3F)));
            out.push_back (static_cast<char> (0x80 | (c & 0x3F)));
        }
        else
        {
            out.push_back (static_cast<char> (0xF0 | (c >> 18)));
            out.push_back (static_cast<char> (0x80 | ((c >> 12) & 0x3F)));
            out.push_back (static_cast<char> (0x80 | ((c >> 6) & 0x3F)));
            out.push_back (static_cast<char> (0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Closes the registry keys it holds, innermost first.
class KeyChain
{
public:
    ~KeyChain()
    {
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            zreg::RegCloseKey (*it);
    }
    zreg::LSTATUS open (zreg::HKEY parent, const char16_t* name)
    {
        zreg::HKEY key = nullptr;
        const auto result = zreg::RegOpenKeyExW (parent, name, 0, zreg::KEY_READ, &key);
        if (result == zreg::ERROR_SUCCESS)
            keys.push_back (key);
        return result;
    }
    zreg::HKEY innermost() const { return keys.back(); }

private:
    std::vector<zreg::HKEY> keys;
};

} // namespace

ZelmarApiDll::~ZelmarApiDll()
{
    unload();
}

std::uint32_t ZelmarApiDll::loadFromRegistry()
{
    KeyChain keys;
    for (auto [parent, name] : { std::pair { zreg::HKEY_CLASSES_ROOT, clsidKey }, std::pair { zreg::HKEY {}, driverClassKey },
                                 std::pair { zreg::HKEY {}, serverKey } })
    {
        if (auto result = keys.open (parent != nullptr ? parent : keys.innermost(), name); result != zreg::ERROR_SUCCESS)
            return static_cast<std::uint32_t> (result);
    }

    char16_t path[pathUnits + 1] = {};
    zreg::DWORD type = 0;
    zreg::DWORD size = pathUnits * sizeof (char16_t);
    if (auto result = zreg::RegQueryValueExW (keys.innermost(), nullptr, nullptr, &type, reinterpret_cast<std::uint8_t*> (path), &size);
        result != zreg::ERROR_SUCCESS)
        return static_cast<std::uint32_t> (result);
    if (type != zreg::REG_SZ && type != zreg::REG_EXPAND_SZ)
        return errorBadFormat;
    const std::size_t units = size / sizeof (char16_t);
    if (units == pathUnits && path[pathUnits - 1] != 0)
        return errorBufferOverflow;
    path[units] = 0;
    return loadByName (path);
}

std::uint32_t ZelmarApiDll::loadByName (const std::u16string& wantedPath)
{
    if (module != nullptr)
        return alreadyLoaded;
    const auto path = toUtf8 (wantedPath.substr (0, wantedPath.find (char16_t (0))));
    // A relative name would be looked up along the library search path: only a full path is trusted.
    if (path.empty() || path.front() != '/')
        return errorBadPathname;
    struct stat st {};
    if (::stat (path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return libraryMissing;

    module = ::dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return errorModuleNotFound;

    auto resolve = [this] (Entry e) {
        const auto i = static_cast<std::size_t> (e);
        entryPoints[i] = ::dlsym (module, entryNames[i]);
        return entryPoints[i] != nullptr;
    };

    if (! resolve (Entry::GetApiVersion) || ! resolve (Entry::CheckApiVersion))
    {
        unload();
        return errorProcNotFound;
    }
    apiVersion = get<zelmar::GetApiVersionFn> (Entry::GetApiVersion)();
    if (get<zelmar::CheckApiVersionFn> (Entry::CheckApiVersion) (5, 7) == 0)
        return versionMismatch;

    if (versionAtLeast (apiVersion, 5, 0))
    {
        for (std::size_t i = static_cast<std::size_t> (Entry::CheckApiVersion) + 1; i < entryCount; ++i)
        {
            const auto e = static_cast<Entry> (i);
            if (! isGated (e) && ! resolve (e))
            {
                unload();
                return errorProcNotFound;
            }
        }
        for (const auto& g : gatedEntries)
            if (versionAtLeast (apiVersion, g.major, g.minor) && ! resolve (g.entry))
            {
                unload();
                return errorProcNotFound;
            }
    }
    return loadSucceeded;
}

void ZelmarApiDll::unload()
{
    if (module != nullptr)
        ::dlclose (module);
    module = nullptr;
    apiVersion = 0;
    clearFunctionPointers();
}

void ZelmarApiDll::clearFunctionPointers()
{
    entryPoints.fill (nullptr);
}

std::uint32_t ZelmarApiDll::callOptional()
{
    if (! isResolved (Entry::UnloadFirmwareImage))
        return notResolved;
    return get<zelmar::UnloadFirmwareImageFn> (Entry::UnloadFirmwareImage)();
}

std::string ZelmarApiDll::statusCodeString (std::uint32_t status) const
{
    if (! isResolved (Entry::StatusCodeStringA))
        return {};
    const char* text = get<zelmar::StatusCodeStringAFn> (Entry::StatusCodeStringA) (status);
    return text != nullptr ? text : std::string();
}
