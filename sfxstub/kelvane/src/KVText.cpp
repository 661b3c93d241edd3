#include "kelvane/KVText.h"

#include <stubos/Environment.h>
#include <stubos/Text.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kelvane
{
namespace
{
template <class C>
C FoldAscii(C c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<C>(c - 'A' + 'a') : c;
}

template <class C>
bool EqualNoCase(const C* a, const C* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    for (;; ++a, ++b)
    {
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
        if (*a == 0)
            return true;
    }
}

bool IsTrimmed(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}
} // namespace

bool KVStrEqualNoCaseA(const char* a, const char* b)
{
    return EqualNoCase(a, b);
}

bool KVStrEqualNoCaseW(const wchar_t* a, const wchar_t* b)
{
    return EqualNoCase(a, b);
}

bool KVStrEqualW(const wchar_t* a, const wchar_t* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    for (;; ++a, ++b)
    {
        if (*a != *b)
            return false;
        if (*a == 0)
            return true;
    }
}

std::wstring KVUtf8ToWide(const char* utf8)
{
    if (utf8 == nullptr)
        return {};
    std::wstring wide;
    if (stubos::Utf8ToWideStrict(utf8, wide))
        return wide;
    wide.clear();
    for (const char* p = utf8; *p != 0; ++p)
    {
        const auto extended = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(*p)));
        wide.push_back(static_cast<wchar_t>(extended));
    }
    return wide;
}

std::string KVWideToUtf8(const wchar_t* wide)
{
    if (wide == nullptr)
        return {};
    std::string utf8;
    if (stubos::WideToUtf8Strict(wide, utf8))
        return utf8;
    utf8.clear();
    for (const wchar_t* p = wide; *p != 0; ++p)
        utf8.push_back(static_cast<char>(static_cast<std::uint32_t>(*p) & 0xFF));
    return utf8;
}

std::wstring KVTrimWide(const std::wstring& text)
{
    std::size_t first = 0;
    while (first < text.size() && IsTrimmed(text[first]))
        ++first;
    if (first == text.size())
        return {};
    std::size_t last = text.size() - 1;
    while (IsTrimmed(text[last]))
        --last;
    return text.substr(first, last - first + 1);
}

std::wstring KVLowerAsciiW(std::wstring text)
{
    for (wchar_t& c : text)
        c = FoldAscii(c);
    return text;
}

std::wstring KVGuidToString(const stubos::GUID& guid)
{
    wchar_t buffer[40] = {};
    if (stubos::StringFromGUID2(guid, buffer, 40) == 0)
        return {};
    return buffer;
}

KVStatus KVExpandEnvironmentStrings(const std::wstring& input, std::wstring& output)
{
    output.clear();
    const stubos::DWORD needed = stubos::ExpandEnvironmentStringsW(input.c_str(), nullptr, 0);
    if (needed == 0)
        return stubos::GetLastError();
    std::vector<wchar_t> buffer(needed + 1, 0);
    if (stubos::ExpandEnvironmentStringsW(input.c_str(), buffer.data(), needed + 1) == 0)
        return stubos::GetLastError();
    output = buffer.data();
    return KV_OK;
}
} // namespace kelvane
