#pragma once

#include "kvconfig/CfgObject.h"

#include <kelvane/KVStatus.h>

#include <memory>
#include <string>
#include <unordered_map>

// One program start.
class CfgCommand : public CfgObject
{
public:
    using CfgObject::CfgObject;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);

    // False for the ShellExecute form.
    bool isCreateProcess = false;
    // Resolved path text.
    std::wstring executable;
    // Verbatim; environment references are expanded when the command runs.
    std::wstring arguments;
    bool wait = false;
    bool asAdmin = false;
};

// The Commands of one Option.
class CfgCommands : public CfgObject
{
public:
    using CfgObject::CfgObject;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);

    std::unordered_map<std::wstring, std::shared_ptr<CfgCommand>> commands;
    // Lowered; empty when there is none.
    std::wstring defaultCommand;
};
