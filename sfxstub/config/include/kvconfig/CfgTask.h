#pragma once

#include "kvconfig/CfgObject.h"

#include <kelvane/KVStatus.h>
#include <kelvane/KVStdPath.h>

#include <memory>

class CfgOptions;

// What both run modes share.
class CfgTask : public CfgObject
{
public:
    using CfgObject::CfgObject;

    // The ProgressDialog child; 0xEE000039 when there is none.
    kelvane::KVStatus LoadProgressDialog(const tinyxml2::XMLElement* element);

    bool progressDialogEnabled = false;
    kelvane::KVStdPath targetPath;
};

// Extract mode: unpack into a folder and stop.
class CfgExtract : public CfgTask
{
public:
    using CfgTask::CfgTask;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);
    // "." made absolute and canonical.
    kelvane::KVStatus UseDefaultTarget();

    bool folderSelectionDialogEnabled = false;
};

// Launch mode: unpack into a new temporary folder, run one command, clean up.
class CfgLaunch : public CfgTask
{
public:
    using CfgTask::CfgTask;

    kelvane::KVStatus Load(const tinyxml2::XMLElement* element);

    bool languageSelectionDialogEnabled = false;
    std::shared_ptr<CfgOptions> options;
};
