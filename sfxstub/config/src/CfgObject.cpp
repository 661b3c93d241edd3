#include "kvconfig/CfgObject.h"

#include <kelvane/KVText.h>

#include <tinyxml2.h>

using namespace kelvane;

KVStatus CfgObject::ReadId(const tinyxml2::XMLElement* element, std::wstring& id)
{
    const char* attribute = element != nullptr ? element->Attribute("Id") : nullptr;
    id = KVUtf8ToWide(attribute != nullptr ? attribute : "");
    if (KVTrimWide(id) != id)
    {
        id.clear();
        return KV_E_INVALID_VALUE;
    }
    if (id.empty())
        return KV_E_ABSENT;
    id = KVLowerAsciiW(std::move(id));
    return KV_OK;
}
