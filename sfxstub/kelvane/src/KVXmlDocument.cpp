#include "kelvane/KVXmlDocument.h"

#include "kelvane/KVText.h"

#include <cstdio>
#include <string>
#include <tinyxml2.h>
#include <unistd.h>

namespace kelvane
{
namespace
{
bool ReadBool(const char* text, bool& value)
{
    if (KVStrEqualNoCaseA(text, "true"))
        value = true;
    else if (KVStrEqualNoCaseA(text, "false"))
        value = false;
    else
        return false;
    return true;
}
} // namespace

KVXmlDocument::KVXmlDocument() : document(std::make_unique<tinyxml2::XMLDocument>()) {}

KVXmlDocument::~KVXmlDocument() = default;

KVStatus KVXmlDocument::LoadFile(const std::wstring& path)
{
    document->Clear();
    std::FILE* file = std::fopen(KVWideToUtf8(path.c_str()).c_str(), "rb");
    if (file == nullptr)
        return KV_E_FILE_OPEN;
    const tinyxml2::XMLError error = document->LoadFile(file);
    std::fclose(file);
    return error == tinyxml2::XML_SUCCESS ? KV_OK : KV_E_XML_FILE_PARSE;
}

KVStatus KVXmlDocument::LoadText(const char* text)
{
    document->Clear();
    if (text == nullptr || *text == 0)
        return KV_E_XML_PARSE;
    return document->Parse(text) == tinyxml2::XML_SUCCESS ? KV_OK : KV_E_XML_PARSE;
}

KVStatus KVXmlDocument::Save(const std::wstring& path)
{
    const std::string target = KVWideToUtf8(path.c_str());
    const std::string partial = target + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return KV_E_FILE_OPEN;

    // A document saved twice keeps one declaration.
    const tinyxml2::XMLNode* first = document->FirstChild();
    if (first == nullptr || first->ToDeclaration() == nullptr)
    {
        tinyxml2::XMLDeclaration* declaration = document->NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
        if (declaration == nullptr || document->InsertFirstChild(declaration) == nullptr)
        {
            std::fclose(file);
            std::remove(partial.c_str());
            return KV_E_FAILURE;
        }
    }
    const bool written = document->SaveFile(file, false) == tinyxml2::XML_SUCCESS;
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || std::rename(partial.c_str(), target.c_str()) != 0)
    {
        std::remove(partial.c_str());
        return KV_E_XML_FILE_WRITE;
    }
    return KV_OK;
}

tinyxml2::XMLElement* KVXmlDocument::Root() const
{
    return document->RootElement();
}

KVStatus KVXmlDocument::GetUIntAttribute(const tinyxml2::XMLElement* element, const char* name, unsigned& value)
{
    value = 0;
    if (element == nullptr)
        return KV_E_NO_ELEMENT;
    const char* text = element->Attribute(name);
    if (text == nullptr)
        return KV_E_ABSENT;
    unsigned parsed = 0;
    if (std::sscanf(text, "%u", &parsed) != 1)
        return KV_E_INVALID_VALUE;
    value = parsed;
    return KV_OK;
}

KVStatus KVXmlDocument::GetBoolAttribute(const tinyxml2::XMLElement* element, const char* name, bool& value)
{
    if (element == nullptr)
        return KV_E_NO_ELEMENT;
    const char* text = element->Attribute(name);
    if (text == nullptr)
        return KV_E_ABSENT;
    return ReadBool(text, value) ? KV_OK : KV_E_INVALID_VALUE;
}

KVStatus KVXmlDocument::GetChildElements(const tinyxml2::XMLElement* element, const char* name,
                                         std::vector<const tinyxml2::XMLElement*>& children)
{
    children.clear();
    if (element == nullptr)
        return KV_E_NO_ELEMENT;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(name); child != nullptr;
         child = child->NextSiblingElement(name))
        children.push_back(child);
    return KV_OK;
}

KVStatus KVXmlDocument::GetElementText(const tinyxml2::XMLElement* element, std::wstring& text,
                                       const std::wstring& defaultText)
{
    text = defaultText;
    if (element == nullptr)
        return KV_E_NO_ELEMENT;
    const tinyxml2::XMLNode* node = element->FirstChild();
    if (node == nullptr)
        return KV_E_NO_TEXT;
    if (node->NextSibling() != nullptr || node->ToText() == nullptr)
        return KV_E_INVALID_VALUE;
    text = KVUtf8ToWide(node->Value());
    return KV_OK;
}

KVStatus KVXmlDocument::GetBoolText(const tinyxml2::XMLElement* element, bool& value)
{
    std::wstring text;
    if (const KVStatus status = GetElementText(element, text); status != KV_OK)
        return status;
    return ReadBool(KVWideToUtf8(text.c_str()).c_str(), value) ? KV_OK : KV_E_INVALID_VALUE;
}
} // namespace kelvane
