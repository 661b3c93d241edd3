#include "kvconfig/CfgOptions.h"

#include "kvconfig/CfgCommands.h"

#include "CfgXml.h"

#include <kelvane/KVXmlDocument.h>

#include <tinyxml2.h>

using namespace kelvane;

namespace
{
using CfgXml::Children;
using CfgXml::Elements;

struct ArchitectureName
{
    const wchar_t* name;
    KVProcessorArchitecture architecture;
};

constexpr ArchitectureName kArchitectureNames[] = {
    {L"x86", KVProcessorArchitectureX86},   {L"x64", KVProcessorArchitectureX64},
    {L"IA64", KVProcessorArchitectureIA64}, {L"ARM", KVProcessorArchitectureARM},
    {L"ARM64", KVProcessorArchitectureARM64},
};
} // namespace

KVStatus CfgLanguageTagSet::Load(const tinyxml2::XMLElement* element)
{
    const Elements tagElements = Children(element, "LanguageTag");
    if (tagElements.empty())
        return KV_E_INVALID_VALUE;
    for (const auto* tagElement : tagElements)
    {
        std::wstring tag;
        if (const KVStatus status = KVXmlDocument::GetElementText(tagElement, tag); status != KV_OK)
            return status;
        if (!tags.insert(tag).second)
            return KV_E_DUPLICATE;
    }
    return KV_OK;
}

KVStatus CfgProcessorArchitectureSet::Load(const tinyxml2::XMLElement* element)
{
    const Elements architectureElements = Children(element, "ProcessorArchitecture");
    if (architectureElements.empty())
        return KV_E_INVALID_VALUE;
    for (const auto* architectureElement : architectureElements)
    {
        std::wstring text;
        if (const KVStatus status = KVXmlDocument::GetElementText(architectureElement, text); status != KV_OK)
            return status;
        const ArchitectureName* found = nullptr;
        for (const auto& known : kArchitectureNames)
            if (text == known.name)
                found = &known;
        if (found == nullptr)
            return KV_E_INVALID_VALUE;
        if (!architectures.insert(found->architecture).second)
            return KV_E_DUPLICATE;
    }
    return KV_OK;
}

KVStatus CfgOption::Load(const tinyxml2::XMLElement* element)
{
    const Elements architectureSets = Children(element, "ProcessorArchitectureSet");
    if (architectureSets.size() != 1)
        return KV_E_INVALID_VALUE;
    architectures = std::make_shared<CfgProcessorArchitectureSet>(this, L"");
    if (const KVStatus status = architectures->Load(architectureSets.front()); status != KV_OK)
        return status;

    const Elements tagSets = Children(element, "LanguageTagSet");
    if (tagSets.size() > 1)
        return KV_E_INVALID_VALUE;
    languageTags = std::make_shared<CfgLanguageTagSet>(this, L"");
    if (tagSets.size() == 1)
        if (const KVStatus status = languageTags->Load(tagSets.front()); status != KV_OK)
            return status;

    const Elements commandsElements = Children(element, "Commands");
    if (commandsElements.size() != 1)
        return KV_E_INVALID_VALUE;
    commands = std::make_shared<CfgCommands>(this, L"");
    return commands->Load(commandsElements.front());
}

CfgOptions::CfgOptions(CfgObject* owner, std::wstring id)
    : CfgObject(owner, std::move(id)), languages(std::make_shared<CfgLanguageTagSet>(this, L""))
{
}

KVStatus CfgOptions::Load(const tinyxml2::XMLElement* element)
{
    std::vector<std::wstring> documentOrder;
    if (const KVStatus status = CfgXml::LoadById(this, element, "Option", options, &documentOrder); status != KV_OK)
        return status;

    const KVProcessorArchitecture native = KVGetNativeArchitecture();
    for (const auto& id : documentOrder)
        if (options.at(id)->architectures->architectures.count(native) != 0)
            usableIds.push_back(id);
    return CollectLanguages();
}

KVStatus CfgOptions::CollectLanguages()
{
    for (const auto& id : usableIds)
    {
        const auto& tags = options.at(id)->languageTags->tags;
        if (!tags.empty())
        {
            if (languageNeutral)
                return KV_E_INVALID_VALUE;
            for (const auto& tag : tags)
                if (!languages->tags.insert(tag).second)
                    return KV_E_DUPLICATE;
        }
        else
        {
            if (languageNeutral || !languages->tags.empty())
                return KV_E_INVALID_VALUE;
            languageNeutral = true;
        }
    }
    return KV_OK;
}
