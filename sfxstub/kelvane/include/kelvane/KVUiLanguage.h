#pragma once

#include "kelvane/KVStatus.h"

#include <string>
#include <vector>

namespace kelvane
{
// One user-interface language, parsed from a tag such as en-US, de_DE or zh-Hans-CN.
class KVUiLanguage
{
public:
    enum class DisplayNameKind
    {
        English,
        Localized,
    };

    // Fills all six texts; 0xEE000051 for a tag of bad form, 0xEE000041 for a locale the system
    // does not know.
    KVStatus Parse(const std::wstring& tagText);
    KVStatus GetDisplayName(DisplayNameKind kind, std::wstring& name) const;
    // language[-script][-region].
    std::wstring LocaleName() const;
    void Clear() { *this = KVUiLanguage{}; }

    friend bool operator==(const KVUiLanguage&, const KVUiLanguage&) = default;

    std::wstring tag;
    std::wstring language;
    std::wstring region;
    std::wstring script;
    std::wstring englishDisplayName;
    std::wstring localizedDisplayName;
};

// A list of languages and the one selected from it.
class KVWinUiLanguageMgr
{
public:
    virtual ~KVWinUiLanguageMgr() = default;
    virtual KVStatus LoadLanguages() = 0;

    // Selects the record that best matches the user's interface language; finding none is no
    // failure (nothing is selected).
    KVStatus SelectUserDefault();
    // Selects the first record with exactly that tag; 0xEE000001 when there is none.
    KVStatus SelectByTag(const std::wstring& tag);

    const std::vector<KVUiLanguage>& Languages() const { return languages; }
    const KVUiLanguage& Selected() const { return selected; }

protected:
    std::vector<KVUiLanguage> languages;
    KVUiLanguage selected;
};
} // namespace kelvane
