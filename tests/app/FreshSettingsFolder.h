#pragma once

#include "../TempFolder.h"

#include <app/AppSettings.h>
#include <folders/SpecialFolders.h>

#include <juce_core/juce_core.h>

#include <optional>

namespace zt::test
{

// A fresh, empty Documents folder with a settings store that starts over in it, for as
// long as this lives; on the way out the store is dropped and the real folder comes back.
class FreshSettingsFolder
{
public:
    explicit FreshSettingsFolder (const juce::String& prefix) : folder (makeTempFolder (prefix))
    {
        zt::folders::setUserDocumentsOverride (folder.getFullPathName().toStdString());
        restartSettings();
    }

    ~FreshSettingsFolder()
    {
        restartSettings();
        zt::folders::setUserDocumentsOverride (std::nullopt);
        folder.deleteRecursively();
    }

    FreshSettingsFolder (const FreshSettingsFolder&) = delete;
    FreshSettingsFolder& operator= (const FreshSettingsFolder&) = delete;

    const juce::File folder;

private:
    static void restartSettings()
    {
        varsel::AppSettings::deleteInstance();
        varsel::AppSettings::allowRestartForTesting();
    }
};

} // namespace zt::test
