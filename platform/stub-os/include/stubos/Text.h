#pragma once

#include <string>
#include <string_view>

// Strict conversions between UTF-8 and wide text (MultiByteToWideChar and WideCharToMultiByte
// with invalid characters refused). Wide text holds one code point per unit here.
namespace stubos
{
// False when the input is not valid UTF-8; the output is then unspecified.
bool Utf8ToWideStrict(std::string_view utf8, std::wstring& wide);

// False when a unit is not a Unicode scalar value; the output is then unspecified.
bool WideToUtf8Strict(std::wstring_view wide, std::string& utf8);
} // namespace stubos
