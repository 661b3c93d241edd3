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
bool storeMadeOnce = false;
bool storeBeingMade = false;

} // namespace

juce::File AppSettings::getSettingsFolder()
{
    const auto documents = zt::folders::userDocuments();
    const juce::File base (documents.empty() ? juce::File::getCurrentWorkingDirectory()
                                             : juce::File (juce::String (documents.string())));
    return base.getChildFile ("VARSEL/ZENTROP");
}

AppSettings::AppSettings()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Zentrop";
    options.filenameSuffix = ".settings";
    options.folderName = getSettingsFolder().getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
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
            if (storeMadeOnce || storeBeingMade)
                return nullptr;

            storeMadeOnce = true;
            storeBeingMade = true;
            instance = new AppSettings();
            store.store (instance);
            storeBeingMade = false;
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
