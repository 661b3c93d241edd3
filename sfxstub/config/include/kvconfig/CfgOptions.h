#pragma once

#include "kvconfig/CfgObject.h"

#include <kelvane/KVProcessorArchitecture.h>
#include <kelvane/KVStatus.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CfgCommands;

// Language tags, ordered by code units, without duplicates.
class CfgLanguageTagSet : public CfgObject
{
public:
    using CfgObject::CfgObject;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);

    std::set<std::wstring> tags;
};

// Processor architectures an Option runs on.
class CfgProcessorArchitectureSet : public CfgObject
{
public:
    using CfgObject::CfgObject;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);

    std::set<kelvane::KVProcessorArchitecture> architectures;
};

// One way to run the product.
class CfgOption : public CfgObject
{
public:
    using CfgObject::CfgObject;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);

    // Never null; empty for a language-neutral Option.
    std::shared_ptr<CfgLanguageTagSet> languageTags;
    std::shared_ptr<CfgProcessorArchitectureSet> architectures;
    std::shared_ptr<CfgCommands> commands;
};

// The Options of a Launch and what the machine can use of them.
class CfgOptions : public CfgObject
{
public:
    CfgOptions(CfgObject* owner, std::wstring id);

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);
    // Derives languages and languageNeutral from usableIds.
    kelvane::KVStatus CollectLanguages();

    std::unordered_map<std::wstring, std::shared_ptr<CfgOption>> options;
    // Ids of the Options for the machine's own architecture.
    std::vector<std::wstring> usableIds;
    // The tags of the usable Options; never null.
    std::shared_ptr<CfgLanguageTagSet> languages;
    // The one usable Option has no tags.
    bool languageNeutral = false;
};
