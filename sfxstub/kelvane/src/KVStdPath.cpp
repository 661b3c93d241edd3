#include "kelvane/KVStdPath.h"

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
        std::filesystem::path result = operation(std::filesystem::path(text), error);
        if (error)
            return StatusOf(error);
        text = result.wstring();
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
    return std::filesystem::path(text).is_absolute();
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
