#pragma once

#include <kelvane/KVXmlDocument.h>

#include <tinyxml2.h>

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
} // namespace CfgXml
