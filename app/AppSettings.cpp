#include "AppSettings.h"

#include <folders/SpecialFolders.h>

#include <spdlog/spdlog.h>
#include <tinyxml2.h>

#include <atomic>
#include <cstdint>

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

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8 (const unsigned char* p, size_t size)
{
    size_t i = 0;
    while (i < size)
    {
        const unsigned char c = p[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t lowest = 0, code = 0;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2, lowest = 0x80, code = c & 0x1Fu;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3, lowest = 0x800, code = c & 0x0Fu;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4, lowest = 0x10000, code = c & 0x07u;
        else
            return false;
        if (size - i < length)
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            if ((p[i + k] & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (p[i + k] & 0x3Fu);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

bool AppSettings::isSoundSettingsText (const void* data, size_t size)
{
    if (size > maxSettingsFileBytes)
        return false;
    const auto* bytes = static_cast<const unsigned char*> (data);
    if (size > 0 && bytes == nullptr)
        return false;
    if (! isValidUtf8 (bytes, size))
        return false;
    // The XML reader below stops at a zero byte; the framework's does not.
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] == 0)
            return false;

    tinyxml2::XMLDocument document;
    if (document.Parse (reinterpret_cast<const char*> (bytes), size) != tinyxml2::XML_SUCCESS)
        return false;
    const auto* root = document.RootElement();
    return root != nullptr && root->NextSiblingElement() == nullptr
           && juce::String (root->Name()) == "PROPERTIES";
}

AppSettings::FileCheck AppSettings::setAsideIfDamaged (const juce::File& settingsFile, juce::File* movedTo)
{
    if (! settingsFile.existsAsFile())
        return FileCheck::sound;
    const auto size = settingsFile.getSize();
    juce::MemoryBlock bytes;
    if (size <= (juce::int64) maxSettingsFileBytes && settingsFile.loadFileAsData (bytes)
        && isSoundSettingsText (bytes.getData(), bytes.getSize()))
        return FileCheck::sound;

    // The user's channel names are in it: keep it under a name that says what happened.
    auto aside = settingsFile.getSiblingFile (settingsFile.getFileName() + ".damaged");
    for (int n = 2; aside.exists(); ++n)
        aside = settingsFile.getSiblingFile (settingsFile.getFileName() + ".damaged-" + juce::String (n));
    if (! settingsFile.moveFileTo (aside))
    {
        spdlog::warn ("The settings file {} is damaged and cannot be moved aside; this run keeps its settings in memory",
                      settingsFile.getFullPathName().toStdString());
        return FileCheck::unmovable;
    }
    spdlog::warn ("The settings file {} is damaged; it was moved to {} and the settings start from the defaults",
                  settingsFile.getFullPathName().toStdString(), aside.getFullPathName().toStdString());
    if (movedTo != nullptr)
        *movedTo = aside;
    return FileCheck::movedAside;
}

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

    // A damaged file must never stop the program: the framework's reader can hang or read
    // past its buffer on one, so it only ever sees a file that passed the strict check.
    // One that cannot be moved aside is left alone, and this run reads and writes no file.
    if (! options.doNotSave && setAsideIfDamaged (options.getDefaultFile()) == FileCheck::unmovable)
    {
        options.folderName = juce::File::createTempFile ("zentrop-settings").getFullPathName();
        options.doNotSave = true;
    }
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
