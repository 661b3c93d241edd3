#pragma once

#include "stubos/WinTypes.h"

#include <optional>
#include <string>

// The user's interface language and locale display names.
//
// The user's language comes from the process locale, in the order the C library reads it for
// messages (LC_ALL, LC_MESSAGES, LANG): "de_AT.UTF-8" is de-AT, "sr_RS@latin" is sr-Latn-RS,
// and "C", "POSIX", nothing or a locale ICU has no names for is "en". Display names come from ICU.
namespace stubos
{
inline constexpr int LOCALE_NAME_MAX_LENGTH = 85;
inline constexpr DWORD LOCALE_SLOCALIZEDDISPLAYNAME = 0x2;
inline constexpr DWORD LOCALE_SENGLISHDISPLAYNAME = 0x72;

// The user's interface language as a locale name (GetUserDefaultUILanguage turned into a name
// with LCIDToLocaleName). Returns the characters written including the terminator, 0 on failure.
int GetUserDefaultUILocaleName(wchar_t* buffer, int size);

// LOCALE_SENGLISHDISPLAYNAME or LOCALE_SLOCALIZEDDISPLAYNAME of a locale such as "de-DE" or
// "zh-Hans-CN". With size 0 returns the characters needed including the terminator; otherwise
// the characters written. 0 on failure; a locale whose language, script or region is not known
// fails with ERROR_INVALID_PARAMETER.
int GetLocaleInfoEx(const wchar_t* localeName, DWORD type, wchar_t* buffer, int size);

// A locale to report as the user's instead of the process locale (tests); empty restores it.
void SimulateUserLocale(std::optional<std::string> posixLocale);
} // namespace stubos
