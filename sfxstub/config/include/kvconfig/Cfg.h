#pragma once

#include "kvconfig/CfgObject.h"
#include "kvconfig/CfgTask.h"

#include <kelvane/KVStatus.h>
#include <stubos/KnownFolders.h>

#include <memory>
#include <string>

// The stub configuration: a title and exactly one of the two run modes.
class Cfg : public CfgObject
{
public:
    Cfg();

    // The process's configuration.
    static Cfg& Instance();

    // Builds the tree from a NUL-terminated UTF-8 document.
    kelvane::KVStatus LoadXml(const char* text);
    // Replaces the tree by the default Extract; titleText is the title read so far.
    kelvane::KVStatus UseDefault(const std::wstring& titleText);
    // The stub file's base name followed by " Self Extractor".
    static kelvane::KVStatus DefaultTitle(std::wstring& title);
    // Resolves a leading "${FOLDER}" and then every %NAME% reference.
    static kelvane::KVStatus ExpandTargetPath(const std::wstring& text, std::wstring& path);
    // The known folder of that exact name ("FOLDERID_Desktop", ...), or null.
    static const stubos::KNOWNFOLDERID* KnownFolderIdFromName(const std::wstring& name);

    std::wstring title;
    std::shared_ptr<CfgExtract> extract;
    std::shared_ptr<CfgLaunch> launch;
};
