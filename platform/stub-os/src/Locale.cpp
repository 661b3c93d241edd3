#include "stubos/Locale.h"

#include "stubos/Text.h"

#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <string>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

namespace stubos
{
namespace
{
std::mutex simulationMutex;
std::optional<std::string> simulatedLocale;

struct ScriptModifier
{
    const char* modifier;
    const char* script;
};

constexpr ScriptModifier kScriptModifiers[] = {
    {"latin", "Latn"}, {"cyrillic", "Cyrl"}, {"devanagari", "Deva"}, {"arabic", "Arab"},
};

std::string ProcessLocale()
{
    {
        std::lock_guard lock(simulationMutex);
        if (simulatedLocale)
            return *simulatedLocale;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != 0)
            return value;
    return {};
}

// "de_AT.UTF-8" as "de-AT", "sr_RS@latin" as "sr-Latn-RS", "C" as "en".
std::string LocaleNameOf(const std::string& posix)
{
    std::string base = posix;
    std::string modifier;
    if (const auto at = base.find('@'); at != std::string::npos)
    {
        modifier = base.substr(at + 1);
        base.erase(at);
    }
    if (const auto dot = base.find('.'); dot != std::string::npos)
        base.erase(dot);
    if (base.empty() || base == "C" || base == "POSIX")
        return "en";
    std::string language = base;
    std::string region;
    if (const auto underscore = base.find_first_of("_-"); underscore != std::string::npos)
    {
        language = base.substr(0, underscore);
        region = base.substr(underscore + 1);
    }
    std::string name = language;
    for (const auto& s : kScriptModifiers)
        if (modifier == s.modifier)
            name += std::string("-") + s.script;
    if (!region.empty())
        name += "-" + region;
    return name;
}

bool IcuLocaleId(const std::string& tag, std::string& id)
{
    char buffer[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t parsed = 0;
    const int32_t length = uloc_forLanguageTag(tag.c_str(), buffer, sizeof buffer, &parsed, &status);
    // An id that fills the buffer exactly comes back without its terminator, with only a warning.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length < 0
        || length >= static_cast<int32_t>(sizeof buffer) || parsed != static_cast<int32_t>(tag.size()))
        return false;
    id.assign(buffer, static_cast<std::size_t>(length));
    return !id.empty();
}

using DisplayPart = int32_t (*)(const char*, const char*, UChar*, int32_t, UErrorCode*);

// Whether ICU has a name for this part of the locale (an unknown one comes back as its code).
bool Known(DisplayPart part, const char* id, bool (*present)(const char*))
{
    if (!present(id))
        return true;
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    part(id, "en", buffer, 128, &status);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

bool HasLanguage(const char* id)
{
    char part[16];
    UErrorCode status = U_ZERO_ERROR;
    return uloc_getLanguage(id, part, sizeof part, &status) > 0;
}
bool HasScript(const char* id)
{
    char part[16];
    UErrorCode status = U_ZERO_ERROR;
    return uloc_getScript(id, part, sizeof part, &status) > 0;
}
bool HasRegion(const char* id)
{
    char part[16];
    UErrorCode status = U_ZERO_ERROR;
    return uloc_getCountry(id, part, sizeof part, &status) > 0;
}

std::wstring ToWide(const UChar* text, int32_t length)
{
    std::string utf8;
    icu::UnicodeString(text, length).toUTF8String(utf8);
    std::wstring wide;
    Utf8ToWideStrict(utf8, wide);
    return wide;
}

// The user's locale name; a locale the system has no names for counts as English, as Windows
// never reports a user language it does not know.
std::string UserLocaleName()
{
    const std::string name = LocaleNameOf(ProcessLocale());
    std::string id;
    if (!IcuLocaleId(name, id) || !HasLanguage(id.c_str())
        || !Known(&uloc_getDisplayLanguage, id.c_str(), &HasLanguage)
        || !Known(&uloc_getDisplayScript, id.c_str(), &HasScript)
        || !Known(&uloc_getDisplayCountry, id.c_str(), &HasRegion))
        return "en";
    return name;
}
} // namespace

int GetUserDefaultUILocaleName(wchar_t* buffer, int size)
{
    std::wstring wide;
    if (!Utf8ToWideStrict(UserLocaleName(), wide)
        || wide.size() >= static_cast<std::size_t>(LOCALE_NAME_MAX_LENGTH))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (buffer == nullptr || size < static_cast<int>(wide.size()) + 1)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(buffer, wide.c_str(), wide.size() + 1);
    return static_cast<int>(wide.size()) + 1;
}

int GetLocaleInfoEx(const wchar_t* localeName, DWORD type, wchar_t* buffer, int size)
{
    std::string tag;
    std::string id;
    if (localeName == nullptr || !WideToUtf8Strict(localeName, tag) || !IcuLocaleId(tag, id)
        || (type != LOCALE_SENGLISHDISPLAYNAME && type != LOCALE_SLOCALIZEDDISPLAYNAME)
        || !Known(&uloc_getDisplayLanguage, id.c_str(), &HasLanguage)
        || !Known(&uloc_getDisplayScript, id.c_str(), &HasScript)
        || !Known(&uloc_getDisplayCountry, id.c_str(), &HasRegion) || !HasLanguage(id.c_str()))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string displayIn = "en";
    if (type == LOCALE_SLOCALIZEDDISPLAYNAME && !IcuLocaleId(UserLocaleName(), displayIn))
        displayIn = "en";

    UChar name[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayName(id.c_str(), displayIn.c_str(), name, 256, &status);
    if (U_FAILURE(status))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring wide = ToWide(name, length);
    const int needed = static_cast<int>(wide.size()) + 1;
    if (size == 0)
        return needed;
    if (buffer == nullptr || size < needed)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(buffer, wide.c_str(), wide.size() + 1);
    return needed;
}

void SimulateUserLocale(std::optional<std::string> posixLocale)
{
    std::lock_guard lock(simulationMutex);
    simulatedLocale = std::move(posixLocale);
}
} // namespace stubos
