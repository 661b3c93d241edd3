#pragma once

#include "kelvane/KVStatus.h"

#include <string>

namespace kelvane
{
// A file-system path held as wide text. Both "/" and "\" are taken as separators and stored as
// the platform's preferred one.
class KVStdPath
{
public:
    static constexpr wchar_t kPreferredSeparator = L'/';

    KVStdPath() = default;
    KVStdPath(std::wstring text);
    KVStdPath(const wchar_t* text);
    KVStdPath& operator=(std::wstring text);

    // Joins one component, with a separator between unless the path is empty or ends in one.
    KVStdPath& Append(const std::wstring& component);

    bool IsAbsolute() const;
    // Absolute against the current directory; a file-system error's code (0xEE000002 without
    // one), 0xEE000001 for anything else.
    KVStatus MakeAbsolute();
    // Absolute with "." and ".." resolved; errors as for MakeAbsolute.
    KVStatus MakeCanonical();

    const std::wstring& Text() const { return text; }
    const wchar_t* c_str() const { return text.c_str(); }
    bool IsEmpty() const { return text.empty(); }

    friend bool operator==(const KVStdPath&, const KVStdPath&) = default;

private:
    std::wstring text;
};
} // namespace kelvane
