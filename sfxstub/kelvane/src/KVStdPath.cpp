#include "kelvane/KVStdPath.h"

#include "kelvane/KVText.h"

#include <stubos/WinTypes.h>

#include <filesystem>
#include <system_error>

namespace kelvane
{
namespace
{
std::wstring WithPreferredSeparators(std::wstring text)
{
    for (wchar_t& c : text)
        if (c == L'\\' || c == L'/')
            c = KVStdPath::kPreferredSeparator;
    return text;
}

// Paths go to and come from the file system as UTF-8 bytes, whatever the process locale:
// the library's own wide conversion follows the locale and fails on any non-ASCII name.
std::filesystem::path NativePath(const std::wstring& text)
{
    return std::filesystem::path(KVWideToUtf8(text.c_str()));
}

std::wstring WideText(const std::filesystem::path& path)
{
    return KVUtf8ToWide(path.native().c_str());
}

KVStatus StatusOf(const std::error_code& error)
{
    if (error.value() == 0)
        return KV_E_FILESYSTEM;
    return stubos::ErrorFromErrno(error.value());
}

template <class Operation>
KVStatus Replace(std::wstring& text, Operation operation)
{
    try
    {
        std::error_code error;
        std::filesystem::path result = operation(NativePath(text), error);
        if (error)
            return StatusOf(error);
        text = WideText(result);
        return KV_OK;
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        return StatusOf(e.code());
    }
    catch (...)
    {
        return KV_E_FAILURE;
    }
}
} // namespace

KVStdPath::KVStdPath(std::wstring text) : text(WithPreferredSeparators(std::move(text))) {}

KVStdPath::KVStdPath(const wchar_t* text) : KVStdPath(std::wstring(text == nullptr ? L"" : text)) {}

KVStdPath& KVStdPath::operator=(std::wstring newText)
{
    text = WithPreferredSeparators(std::move(newText));
    return *this;
}

KVStdPath& KVStdPath::Append(const std::wstring& component)
{
    if (!text.empty() && text.back() != kPreferredSeparator)
        text.push_back(kPreferredSeparator);
    text += WithPreferredSeparators(component);
    return *this;
}

bool KVStdPath::IsAbsolute() const
{
    return !text.empty() && text.front() == kPreferredSeparator;
}

KVStatus KVStdPath::MakeAbsolute()
{
    return Replace(text, [](const std::filesystem::path& p, std::error_code& e) { return std::filesystem::absolute(p, e); });
}

KVStatus KVStdPath::MakeCanonical()
{
    return Replace(text, [](const std::filesystem::path& p, std::error_code& e) {
        std::filesystem::path absolute = std::filesystem::absolute(p, e);
        if (e)
            return absolute;
        return std::filesystem::weakly_canonical(absolute, e);
    });
}
} // namespace kelvane
