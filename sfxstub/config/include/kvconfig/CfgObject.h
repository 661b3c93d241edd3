#pragma once

#include <kelvane/KVStatus.h>

#include <string>

namespace tinyxml2
{
class XMLElement;
}

// Base of every object of the stub configuration.
class CfgObject
{
public:
    CfgObject(CfgObject* owner, std::wstring id) : owner(owner), Id(std::move(id)) {}
    virtual ~CfgObject() = default;

    CfgObject(const CfgObject&) = delete;
    CfgObject& operator=(const CfgObject&) = delete;

    // The element's Id attribute with A-Z lowered: 0xEE000039 when absent or empty, 0xEE000051
    // with white space around it.
    static kelvane::KVStatus ReadId(const tinyxml2::XMLElement* element, std::wstring& id);

    // The object that created this one (not owned).
    CfgObject* owner;
    // Lowered Id; empty for objects without one.
    std::wstring Id;
};
