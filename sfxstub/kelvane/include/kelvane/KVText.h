#pragma once

#include "kelvane/KVStatus.h"

#include <stubos/Guid.h>

#include <string>

namespace kelvane
{
// Equal length and equal characters after folding A-Z to a-z (nothing else is folded).
bool KVStrEqualNoCaseA(const char* a, const char* b);
bool KVStrEqualNoCaseW(const wchar_t* a, const wchar_t* b);
// Exact equality.
bool KVStrEqualW(const wchar_t* a, const wchar_t* b);

// UTF-8 to wide text; input that is not valid UTF-8 gives one unit per byte, sign-extended
// within 16 bits (0xE9 becomes 0xFFE9). A null pointer gives the empty text.
std::wstring KVUtf8ToWide(const char* utf8);
// Wide text to UTF-8; text that cannot be converted gives the low byte of every unit.
std::string KVWideToUtf8(const wchar_t* wide);

// Copy without leading and trailing blanks, tabs, LF and CR.
std::wstring KVTrimWide(const std::wstring& text);

// A copy with A-Z lowered (nothing else).
std::wstring KVLowerAsciiW(std::wstring text);

// Registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; empty on failure.
std::wstring KVGuidToString(const stubos::GUID& guid);

// Expands the %NAME% references of input into output (cleared first); a Windows error on failure.
KVStatus KVExpandEnvironmentStrings(const std::wstring& input, std::wstring& output);
} // namespace kelvane
