#include "kvconfig/LanguageMgr.h"

#include "kvconfig/Cfg.h"
#include "kvconfig/CfgOptions.h"

using namespace kelvane;

LanguageMgr::LanguageMgr() : cfg(Cfg::Instance()) {}

LanguageMgr::LanguageMgr(const Cfg& cfg) : cfg(cfg) {}

KVStatus LanguageMgr::LoadLanguages()
{
    languages.clear();
    if (!cfg.launch || !cfg.launch->options || !cfg.launch->options->languages
        || cfg.launch->options->languages->tags.empty())
        return KV_E_FAILURE;
    for (const std::wstring& tag : cfg.launch->options->languages->tags)
    {
        KVUiLanguage language;
        // Tags of bad form and locales the system does not know are left out.
        if (language.Parse(tag) == KV_OK)
            languages.push_back(language);
    }
    return languages.empty() ? KV_E_FAILURE : KV_OK;
}
