#include "kvconfig/CfgTask.h"

#include "kvconfig/Cfg.h"
#include "kvconfig/CfgOptions.h"

#include "CfgXml.h"

#include <kelvane/KVText.h>
#include <kelvane/KVXmlDocument.h>
#include <stubos/Environment.h>
#include <stubos/Guid.h>

#include <tinyxml2.h>

#include <vector>

using namespace kelvane;

namespace
{
using CfgXml::Children;
using CfgXml::Elements;

// A dialog element: exactly one Enabled child with a boolean text.
KVStatus ReadDialogEnabled(const tinyxml2::XMLElement* dialog, bool& enabled)
{
    const Elements enabledElements = Children(dialog, "Enabled");
    if (enabledElements.size() != 1)
        return KV_E_INVALID_VALUE;
    return KVXmlDocument::GetBoolText(enabledElements.front(), enabled);
}

// An optional dialog element; absent leaves the default.
KVStatus ReadOptionalDialog(const tinyxml2::XMLElement* parent, const char* name, bool defaultValue, bool& enabled)
{
    const Elements dialogs = Children(parent, name);
    if (dialogs.empty())
    {
        enabled = defaultValue;
        return KV_OK;
    }
    if (dialogs.size() > 1)
        return KV_E_INVALID_VALUE;
    return ReadDialogEnabled(dialogs.front(), enabled);
}

// A missing ProgressDialog means the dialog is shown.
KVStatus LoadProgressDialogOrDefault(CfgTask& task, const tinyxml2::XMLElement* element)
{
    const KVStatus status = task.LoadProgressDialog(element);
    if (status == KV_E_ABSENT)
    {
        task.progressDialogEnabled = true;
        return KV_OK;
    }
    return status;
}
} // namespace

KVStatus CfgTask::LoadProgressDialog(const tinyxml2::XMLElement* element)
{
    const Elements dialogs = Children(element, "ProgressDialog");
    if (dialogs.empty())
        return KV_E_ABSENT;
    if (dialogs.size() > 1)
        return KV_E_INVALID_VALUE;
    return ReadDialogEnabled(dialogs.front(), progressDialogEnabled);
}

KVStatus CfgExtract::Load(const tinyxml2::XMLElement* element)
{
    if (const KVStatus status = LoadProgressDialogOrDefault(*this, element); status != KV_OK)
        return status;

    const Elements targets = Children(element, "TargetPath");
    if (targets.size() > 1)
        return KV_E_INVALID_VALUE;
    if (targets.size() == 1)
    {
        std::wstring text;
        if (const KVStatus status = KVXmlDocument::GetElementText(targets.front(), text); status != KV_OK)
            return status;
        std::wstring expanded;
        if (const KVStatus status = Cfg::ExpandTargetPath(text, expanded); status != KV_OK)
            return status;
        KVStdPath path(expanded);
        if (!path.IsAbsolute())
            if (const KVStatus status = path.MakeAbsolute(); status != KV_OK)
                return status;
        targetPath = path;
    }
    else if (const KVStatus status = UseDefaultTarget(); status != KV_OK)
    {
        return status;
    }

    return ReadOptionalDialog(element, "FolderSelectionDialog", true, folderSelectionDialogEnabled);
}

KVStatus CfgExtract::UseDefaultTarget()
{
    KVStdPath path(L".");
    if (const KVStatus status = path.MakeAbsolute(); status != KV_OK)
        return status;
    if (const KVStatus status = path.MakeCanonical(); status != KV_OK)
        return status;
    targetPath = path;
    return KV_OK;
}

KVStatus CfgLaunch::Load(const tinyxml2::XMLElement* element)
{
    if (const KVStatus status = LoadProgressDialogOrDefault(*this, element); status != KV_OK)
        return status;

    // A folder of its own below the user's temporary folder, new for every run.
    wchar_t tempPath[261] = {};
    const stubos::DWORD length = stubos::GetTempPathW(261, tempPath);
    if (length == 0)
        return stubos::GetLastError();
    if (length > 260)
        return KV_E_FAILURE;
    stubos::GUID guid{};
    if (const stubos::HRESULT result = stubos::CoCreateGuid(&guid); result != stubos::S_OK)
        return result;
    targetPath = KVStdPath(tempPath).Append(KVGuidToString(guid));

    if (const KVStatus status =
            ReadOptionalDialog(element, "LanguageSelectionDialog", false, languageSelectionDialogEnabled);
        status != KV_OK)
        return status;

    auto newOptions = std::make_shared<CfgOptions>(this, L"");
    const Elements optionsElements = Children(element, "Options");
    if (optionsElements.size() != 1)
        return KV_E_INVALID_VALUE;
    if (const KVStatus status = newOptions->Load(optionsElements.front()); status != KV_OK)
        return status;
    options = newOptions;
    return KV_OK;
}
