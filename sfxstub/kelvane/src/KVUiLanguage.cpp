#include "kelvane/KVUiLanguage.h"

#include <stubos/Locale.h>

#include <vector>

namespace kelvane
{
namespace
{
std::vector<std::wstring> SplitTag(const std::wstring& text)
{
    std::vector<std::wstring> parts(1);
    for (const wchar_t c : text)
    {
        if (c == L'-' || c == L'_')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// Takes a 2-character part as the region and a 4-character part as the script. False (with the
// splitting ended) for any other length; a clash with a field already set is an invalid tag.
bool TakePart(const std::wstring& part, KVUiLanguage& language, KVStatus& status)
{
    std::wstring* field = part.size() == 2 ? &language.region : (part.size() == 4 ? &language.script : nullptr);
    if (field == nullptr)
        return false;
    if (!field->empty() && *field != part)
    {
        status = KV_E_INVALID_VALUE;
        return false;
    }
    *field = part;
    return true;
}

struct MatchPass
{
    bool (*applies)(const KVUiLanguage& user);
    bool (*matches)(const KVUiLanguage& user, const KVUiLanguage& candidate);
};

// The passes of the default choice, the closest match first.
const MatchPass kMatchPasses[] = {
    {[](const KVUiLanguage& u) { return !u.script.empty() && !u.region.empty(); },
     [](const KVUiLanguage& u, const KVUiLanguage& c) {
         return c.language == u.language && c.script == u.script && c.region == u.region;
     }},
    {[](const KVUiLanguage& u) { return !u.script.empty(); },
     [](const KVUiLanguage& u, const KVUiLanguage& c) { return c.language == u.language && c.script == u.script; }},
    {[](const KVUiLanguage& u) { return !u.region.empty(); },
     [](const KVUiLanguage& u, const KVUiLanguage& c) { return c.language == u.language && c.region == u.region; }},
    {[](const KVUiLanguage&) { return true; },
     [](const KVUiLanguage& u, const KVUiLanguage& c) { return c.language == u.language; }},
    {[](const KVUiLanguage&) { return true; },
     [](const KVUiLanguage&, const KVUiLanguage& c) {
         return c.language == L"en" && c.region.empty() && c.script.empty();
     }},
    {[](const KVUiLanguage&) { return true; },
     [](const KVUiLanguage&, const KVUiLanguage& c) { return c.language == L"en"; }},
};
} // namespace

KVStatus KVUiLanguage::Parse(const std::wstring& tagText)
{
    Clear();
    tag = tagText;
    if (tagText.empty())
        return KV_E_INVALID_VALUE;
    const std::vector<std::wstring> parts = SplitTag(tagText);
    if (parts[0].size() != 2 && parts[0].size() != 3)
        return KV_E_INVALID_VALUE;
    language = parts[0];
    KVStatus status = KV_OK;
    if (parts.size() > 1 && TakePart(parts[1], *this, status) && parts.size() > 2)
        TakePart(parts[2], *this, status);
    if (status != KV_OK)
        return status;

    for (auto [kind, field] : {std::pair{DisplayNameKind::English, &englishDisplayName},
                               std::pair{DisplayNameKind::Localized, &localizedDisplayName}})
    {
        status = GetDisplayName(kind, *field);
        if (status == stubos::ERROR_INVALID_PARAMETER)
            return KV_E_INVALID_ARGUMENT;
        if (status != KV_OK)
            return status;
    }
    return KV_OK;
}

std::wstring KVUiLanguage::LocaleName() const
{
    std::wstring name = language;
    if (!script.empty())
        name += L"-" + script;
    if (!region.empty())
        name += L"-" + region;
    return name;
}

KVStatus KVUiLanguage::GetDisplayName(DisplayNameKind kind, std::wstring& name) const
{
    name.clear();
    if (language.empty())
        return KV_E_FAILURE;
    const std::wstring locale = LocaleName();
    const stubos::DWORD type =
        kind == DisplayNameKind::English ? stubos::LOCALE_SENGLISHDISPLAYNAME : stubos::LOCALE_SLOCALIZEDDISPLAYNAME;
    const int needed = stubos::GetLocaleInfoEx(locale.c_str(), type, nullptr, 0);
    if (needed == 0)
        return stubos::GetLastError();
    std::vector<wchar_t> buffer(static_cast<std::size_t>(needed), 0);
    if (stubos::GetLocaleInfoEx(locale.c_str(), type, buffer.data(), needed) == 0)
        return stubos::GetLastError();
    name = buffer.data();
    return KV_OK;
}

KVStatus KVWinUiLanguageMgr::SelectUserDefault()
{
    selected.Clear();
    if (languages.empty())
        return KV_OK;
    wchar_t localeName[stubos::LOCALE_NAME_MAX_LENGTH] = {};
    if (stubos::GetUserDefaultUILocaleName(localeName, stubos::LOCALE_NAME_MAX_LENGTH) == 0)
        return stubos::GetLastError();
    KVUiLanguage user;
    if (const KVStatus status = user.Parse(localeName); status != KV_OK)
        return status;

    for (const MatchPass& pass : kMatchPasses)
    {
        if (!pass.applies(user))
            continue;
        for (const KVUiLanguage& candidate : languages)
        {
            if (pass.matches(user, candidate))
            {
                selected = candidate;
                return KV_OK;
            }
        }
    }
    return KV_OK;
}

KVStatus KVWinUiLanguageMgr::SelectByTag(const std::wstring& tag)
{
    for (const KVUiLanguage& candidate : languages)
    {
        if (candidate.tag == tag)
        {
            selected = candidate;
            return KV_OK;
        }
    }
    return KV_E_FAILURE;
}
} // namespace kelvane
