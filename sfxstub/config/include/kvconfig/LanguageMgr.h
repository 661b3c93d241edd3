#pragma once

#include <kelvane/KVUiLanguage.h>

class Cfg;

// The languages of the configuration's usable Launch options.
class LanguageMgr : public kelvane::KVWinUiLanguageMgr
{
public:
    // Reads the process's configuration.
    LanguageMgr();
    explicit LanguageMgr(const Cfg& cfg);

    // One record per tag, in tag order; tags of bad form or unknown locales are left out.
    // 0xEE000001 when no language remains.
    kelvane::KVStatus LoadLanguages() override;

private:
    const Cfg& cfg;
};
