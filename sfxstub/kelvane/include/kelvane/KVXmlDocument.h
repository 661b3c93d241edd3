#pragma once

#include "kelvane/KVStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace kelvane
{
// One XML document over tinyxml2, with the readers the stub configuration needs. Elements are
// handed around as plain pointers; a null pointer stands for a missing element.
class KVXmlDocument
{
public:
    KVXmlDocument();
    virtual ~KVXmlDocument();

    KVXmlDocument(const KVXmlDocument&) = delete;
    KVXmlDocument& operator=(const KVXmlDocument&) = delete;

    // Parses a file: 0xEE000090 when it cannot be opened, 0xEE000091 when it cannot be parsed.
    virtual KVStatus LoadFile(const std::wstring& path);
    // Parses a NUL-terminated UTF-8 text; empty, null or malformed text gives 0xEE000057.
    virtual KVStatus LoadText(const char* text);
    // Writes the document with an XML declaration in front, indented. Nothing is left behind
    // when writing fails: the file is written beside the target and then moved over it.
    virtual KVStatus Save(const std::wstring& path);

    tinyxml2::XMLDocument& Document() { return *document; }
    // The root element, or null.
    tinyxml2::XMLElement* Root() const;

    // Attribute read with a "%u" scan (trailing characters ignored).
    static KVStatus GetUIntAttribute(const tinyxml2::XMLElement* element, const char* name,
                                     unsigned& value);
    // "true" or "false" in any ASCII letter case.
    static KVStatus GetBoolAttribute(const tinyxml2::XMLElement* element, const char* name, bool& value);
    // The direct children of that exact name, in document order.
    static KVStatus GetChildElements(const tinyxml2::XMLElement* element, const char* name,
                                     std::vector<const tinyxml2::XMLElement*>& children);
    // The one text or CDATA child, verbatim. text holds defaultText when this fails.
    static KVStatus GetElementText(const tinyxml2::XMLElement* element, std::wstring& text,
                                   const std::wstring& defaultText = {});
    // The element text as "true" or "false" in any ASCII letter case.
    static KVStatus GetBoolText(const tinyxml2::XMLElement* element, bool& value);

private:
    std::unique_ptr<tinyxml2::XMLDocument> document;
};
} // namespace kelvane
