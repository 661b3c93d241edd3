#pragma once

#include "kvconfig/CfgObject.h"

#include <kelvane/KVStatus.h>
#include <kelvane/KVXmlDocument.h>

#include <tinyxml2.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Element reading shared by the configuration's loaders.
namespace CfgXml
{
using Elements = std::vector<const tinyxml2::XMLElement*>;

// The children of that name in document order; none below a null parent.
inline Elements Children(const tinyxml2::XMLElement* parent, const char* name)
{
    Elements children;
    kelvane::KVXmlDocument::GetChildElements(parent, name, children);
    return children;
}

// Loads each child of that name as an Item under its Id, in document order, into `items`
// and, when given, the Ids into `order`. No such child, an item that fails to load or an
// Id used twice is an error.
template <typename Item, typename Owner>
kelvane::KVStatus LoadById(Owner* owner, const tinyxml2::XMLElement* parent, const char* name,
                           std::unordered_map<std::wstring, std::shared_ptr<Item>>& items,
                           std::vector<std::wstring>* order = nullptr)
{
    const Elements elements = Children(parent, name);
    if (elements.empty())
        return kelvane::KV_E_INVALID_VALUE;
    for (const auto* element : elements)
    {
        std::wstring id;
        if (const kelvane::KVStatus status = CfgObject::ReadId(element, id); status != kelvane::KV_OK)
            return status;
        auto item = std::make_shared<Item>(owner, id);
        if (const kelvane::KVStatus status = item->Load(element); status != kelvane::KV_OK)
            return status;
        if (!items.emplace(id, item).second)
            return kelvane::KV_E_INVALID_VALUE;
        if (order != nullptr)
            order->push_back(id);
    }
    return kelvane::KV_OK;
}
} // namespace CfgXml
