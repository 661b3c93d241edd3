#include "kvconfig/CfgCommands.h"

#include "kvconfig/Cfg.h"

#include "CfgXml.h"

#include <kelvane/KVStdPath.h>
#include <kelvane/KVText.h>
#include <kelvane/KVXmlDocument.h>

#include <tinyxml2.h>

#include <vector>

using namespace kelvane;

namespace
{
using CfgXml::Children;
using CfgXml::Elements;

// A boolean attribute of the ShellExecute form; CreateProcess must not carry it at all.
KVStatus ReadFormFlag(const tinyxml2::XMLElement* form, bool isCreateProcess, const char* name, bool& flag)
{
    flag = false;
    if (form->Attribute(name) == nullptr)
        return KV_OK;
    if (isCreateProcess)
        return KV_E_INVALID_VALUE;
    return KVXmlDocument::GetBoolAttribute(form, name, flag);
}
} // namespace

KVStatus CfgCommand::Load(const tinyxml2::XMLElement* element)
{
    const Elements shellExecute = Children(element, "ShellExecute");
    const Elements createProcess = Children(element, "CreateProcess");
    const bool isShellExecute = shellExecute.size() == 1 && createProcess.empty();
    isCreateProcess = createProcess.size() == 1 && shellExecute.empty();
    if (!isShellExecute && !isCreateProcess)
        return KV_E_INVALID_VALUE;
    const tinyxml2::XMLElement* form = isCreateProcess ? createProcess.front() : shellExecute.front();

    const Elements executables = Children(form, "Executable");
    if (executables.size() != 1)
        return KV_E_INVALID_VALUE;
    std::wstring text;
    if (const KVStatus status = KVXmlDocument::GetElementText(executables.front(), text); status != KV_OK)
        return status;
    std::wstring expanded;
    if (const KVStatus status = Cfg::ExpandTargetPath(text, expanded); status != KV_OK)
        return status;
    executable = KVStdPath(expanded).Text();

    const Elements argumentElements = Children(form, "Arguments");
    if (argumentElements.size() > 1)
        return KV_E_INVALID_VALUE;
    arguments.clear();
    if (argumentElements.size() == 1)
        if (const KVStatus status = KVXmlDocument::GetElementText(argumentElements.front(), arguments); status != KV_OK)
            return status;

    if (const KVStatus status = ReadFormFlag(form, isCreateProcess, "Wait", wait); status != KV_OK)
        return status;
    return ReadFormFlag(form, isCreateProcess, "AsAdmin", asAdmin);
}

KVStatus CfgCommands::Load(const tinyxml2::XMLElement* element)
{
    if (const KVStatus status = CfgXml::LoadById(this, element, "Command", commands); status != KV_OK)
        return status;

    const Elements defaults = Children(element, "DefaultCommand");
    if (defaults.size() > 1)
        return KV_E_INVALID_VALUE;
    if (defaults.size() == 1)
    {
        std::wstring text;
        if (const KVStatus status = KVXmlDocument::GetElementText(defaults.front(), text); status != KV_OK)
            return status;
        text = KVLowerAsciiW(std::move(text));
        if (!text.empty() && commands.count(text) == 0)
            return KV_E_NO_MATCH;
        defaultCommand = text;
    }
    return KV_OK;
}
