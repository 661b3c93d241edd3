#include "kvconfig/Cfg.h"

#include "kvconfig/CfgOptions.h"

#include "CfgXml.h"

#include <kelvane/KVProcessorArchitecture.h>
#include <kelvane/KVText.h>
#include <kelvane/KVWinModuleFileName.h>
#include <kelvane/KVXmlDocument.h>
#include <stubos/KernelObjects.h>

#include <tinyxml2.h>

#include <cstring>

using namespace kelvane;

namespace
{
struct KnownFolderName
{
    const wchar_t* name;
    const stubos::KNOWNFOLDERID* id;
};

#define KV_KNOWN_FOLDER_NAME(name, base, folder, below) {L"FOLDERID_" #name, &stubos::FOLDERID_##name},
const KnownFolderName kKnownFolderNames[] = {STUBOS_KNOWN_FOLDERS(KV_KNOWN_FOLDER_NAME)};
#undef KV_KNOWN_FOLDER_NAME

// At most one child of that name: 0xEE000051 for two or more.
KVStatus AtMostOne(const tinyxml2::XMLElement* parent, const char* name, const tinyxml2::XMLElement*& child)
{
    const CfgXml::Elements children = CfgXml::Children(parent, name);
    child = children.empty() ? nullptr : children.front();
    return children.size() > 1 ? KV_E_INVALID_VALUE : KV_OK;
}

// An optional task element, at most one; loaded into `task` when there is one.
template <typename Task>
KVStatus LoadOptionalTask(Cfg* owner, const tinyxml2::XMLElement* root, const char* name, std::shared_ptr<Task>& task)
{
    const tinyxml2::XMLElement* element = nullptr;
    if (const KVStatus status = AtMostOne(root, name, element); status != KV_OK)
        return status;
    if (element == nullptr)
        return KV_OK;
    auto loaded = std::make_shared<Task>(owner, L"");
    if (const KVStatus status = loaded->Load(element); status != KV_OK)
        return status;
    task = loaded;
    return KV_OK;
}
} // namespace

Cfg::Cfg() : CfgObject(nullptr, L""), title(L" Self Extractor") {}

Cfg& Cfg::Instance()
{
    static Cfg cfg;
    return cfg;
}

KVStatus Cfg::LoadXml(const char* text)
{
    extract.reset();
    launch.reset();

    KVXmlDocument document;
    if (document.LoadText(text) != KV_OK)
        return KV_E_XML_PARSE;
    const tinyxml2::XMLElement* root = document.Root();
    if (root == nullptr || std::strcmp(root->Name(), "SelfExtractor") != 0)
        return KV_E_INVALID_VALUE;

    unsigned major = 0;
    unsigned minor = 0;
    if (const KVStatus status = KVXmlDocument::GetUIntAttribute(root, "FormatVersionMajor", major); status != KV_OK)
        return status;
    if (const KVStatus status = KVXmlDocument::GetUIntAttribute(root, "FormatVersionMinor", minor); status != KV_OK)
        return status;
    if (major != 3 || minor >= 2)
        return KV_E_INVALID_VALUE;

    std::wstring titleText;
    const tinyxml2::XMLElement* titleElement = nullptr;
    if (const KVStatus status = AtMostOne(root, "Title", titleElement); status != KV_OK)
        return status;
    if (titleElement != nullptr)
    {
        if (const KVStatus status = KVXmlDocument::GetElementText(titleElement, titleText); status != KV_OK)
            return status;
        title = L" " + titleText;
    }

    if (const KVStatus status = LoadOptionalTask(this, root, "Extract", extract); status != KV_OK)
        return status;
    if (extract && titleText.empty())
        if (const KVStatus status = DefaultTitle(title); status != KV_OK)
            return status;

    if (const KVStatus status = LoadOptionalTask(this, root, "Launch", launch); status != KV_OK)
        return status;
    if (launch && titleText.empty())
        title = L" Setup";

    if (extract && launch)
        return KV_E_INVALID_VALUE;
    if (!extract && !launch)
        return UseDefault(titleText);
    return KV_OK;
}

KVStatus Cfg::UseDefault(const std::wstring& titleText)
{
    extract.reset();
    launch.reset();
    auto newExtract = std::make_shared<CfgExtract>(this, L"");
    if (const KVStatus status = newExtract->UseDefaultTarget(); status != KV_OK)
        return status;
    newExtract->progressDialogEnabled = true;
    newExtract->folderSelectionDialogEnabled = true;
    extract = newExtract;
    if (titleText.empty())
        return DefaultTitle(title);
    return KV_OK;
}

KVStatus Cfg::DefaultTitle(std::wstring& defaultTitle)
{
    defaultTitle.clear();
    KVWinModuleFileName module;
    if (const KVStatus status = module.InitWithModuleHandle(nullptr); status != KV_OK)
        return status;
    defaultTitle = module.baseName + L" Self Extractor";
    return KV_OK;
}

KVStatus Cfg::ExpandTargetPath(const std::wstring& text, std::wstring& path)
{
    path.clear();
    std::wstring working = text;
    if (text.compare(0, 2, L"${") == 0)
    {
        const std::size_t close = text.find(L'}', 2);
        if (close == std::wstring::npos)
            return KV_E_INVALID_VALUE;
        const std::wstring name = text.substr(2, close - 2);
        bool native = false;
        if (const KVStatus status = KVIsProcessNative(stubos::GetCurrentProcess(), native); status != KV_OK)
            return status;
        std::wstring replacement;
        if (name == L"PROGRAM_FILES")
        {
            // The native program folder, also from a 32-bit stub on a 64-bit system.
            replacement = native ? L"%ProgramFiles%" : L"%ProgramW6432%";
        }
        else
        {
            const stubos::KNOWNFOLDERID* id = KnownFolderIdFromName(name);
            if (id == nullptr)
                return KV_E_INVALID_VALUE;
            const stubos::HRESULT result = stubos::SHGetKnownFolderPath(
                *id, stubos::KF_FLAG_CREATE | stubos::KF_FLAG_INIT, nullptr, replacement);
            if (result != stubos::S_OK)
                return result;
        }
        working = replacement + text.substr(close + 1);
    }
    std::wstring expanded;
    if (const KVStatus status = KVExpandEnvironmentStrings(working, expanded); status != KV_OK)
        return status;
    path = expanded;
    return KV_OK;
}

const stubos::KNOWNFOLDERID* Cfg::KnownFolderIdFromName(const std::wstring& name)
{
    for (const auto& known : kKnownFolderNames)
        if (name == known.name)
            return known.id;
    return nullptr;
}
