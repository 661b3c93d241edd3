#include "AppSettings.h"

#include <folders/SpecialFolders.h>

#include <atomic>

namespace varsel
{
namespace
{

juce::CriticalSection& storeLock()
{
    static juce::CriticalSection lock;
    return lock;
}

std::atomic<AppSettings*> store { nullptr };
// Set before the store is made, so a call during its making gets null too.
bool storeMadeOnce = false;

} // namespace

juce::File AppSettings::getSettingsFolder()
{
    const auto documents = zt::folders::userDocuments();
    if (documents.empty() || ! documents.is_absolute())
        return {};
    return juce::File (juce::String (documents.string())).getChildFile ("VARSEL/ZENTROP");
}

AppSettings::AppSettings()
{
    const auto folder = getSettingsFolder();

    juce::PropertiesFile::Options options;
    options.applicationName = "Zentrop";
    options.filenameSuffix = ".settings";
    // Without a Documents folder the settings live for this run only, rather than
    // landing in whatever folder the program was started from.
    options.folderName = folder == juce::File() ? juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                      .getChildFile ("VARSEL/ZENTROP").getFullPathName()
                                                : folder.getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = folder == juce::File();
    options.millisecondsBeforeSaving = saveDelayMs;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    setStorageParameters (options);
}

juce::PropertiesFile* AppSettings::getInstance()
{
    auto* instance = store.load();
    if (instance == nullptr)
    {
        const juce::ScopedLock sl (storeLock());
        instance = store.load();
        if (instance == nullptr)
        {
            if (storeMadeOnce)
                return nullptr;

            storeMadeOnce = true;
            instance = new AppSettings();
            store.store (instance);
        }
    }
    return instance->getUserSettings();
}

void AppSettings::deleteInstance()
{
    if (store.load() == nullptr)
        return;

    const juce::ScopedLock sl (storeLock());
    std::unique_ptr<AppSettings> old (store.exchange (nullptr));
}

void AppSettings::allowRestartForTesting()
{
    const juce::ScopedLock sl (storeLock());
    storeMadeOnce = false;
}

namespace settings
{

juce::String makeKey (const Section& section, const juce::String& name)
{
    return section.prefix.isEmpty() ? name : section.prefix + "." + name;
}

juce::String getValue (const Section& section, const juce::String& name, const juce::String& defaultValue)
{
    if (auto* file = AppSettings::getInstance())
        return file->getValue (makeKey (section, name), defaultValue);
    return defaultValue;
}

void setValue (const Section& section, const juce::String& name, const juce::var& value)
{
    if (auto* file = AppSettings::getInstance())
        file->setValue (makeKey (section, name), value);
}

bool getBoolValue (const Section& section, const juce::String& name, bool defaultValue)
{
    if (auto* file = AppSettings::getInstance())
        return file->getBoolValue (makeKey (section, name), defaultValue);
    return defaultValue;
}

void deleteApplicationProperties()
{
    AppSettings::deleteInstance();
}

} // namespace settings
} // namespace varsel
