#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace varsel
{

// The process-wide store of the user's program settings: an XML properties file
// "Zentrop.settings" in "VARSEL/ZENTROP" below the user's Documents folder. Made on
// first use, deleted at shut-down (pending changes are written then).
class AppSettings : public juce::ApplicationProperties
{
public:
    // The user settings, opening the file on first use; null after shut-down.
    static juce::PropertiesFile* getInstance();

    // Deletes the store, writing pending changes; the store is not made again in this run.
    static void deleteInstance();

    // Lets a test make the store again after deleting it, as a restarted program would.
    static void allowRestartForTesting();

    // The folder of the settings file.
    static juce::File getSettingsFolder();

    // Milliseconds between a change and its save.
    static constexpr int saveDelayMs = 3000;

    // Largest settings file read; a larger one counts as damaged.
    static constexpr size_t maxSettingsFileBytes = 4 * 1024 * 1024;

    // Whether these bytes are a settings file the store may read: at most
    // maxSettingsFileBytes, valid UTF-8, well-formed XML with one PROPERTIES element.
    static bool isSoundSettingsText (const void* data, size_t size);

    enum class FileCheck
    {
        sound,        // missing, or fit to be read
        movedAside,   // damaged, and moved aside
        unmovable     // damaged, and could not be moved
    };

    // Moves a damaged settings file aside (beside it, its name ending in ".damaged"), so
    // that the store starts from the defaults; `movedTo` receives the new place.
    static FileCheck setAsideIfDamaged (const juce::File& settingsFile, juce::File* movedTo = nullptr);

private:
    AppSettings();
};

namespace settings
{

// A settings section: every key is the prefix, ".", and a name.
struct Section
{
    juce::String prefix;
};

inline const juce::String generalSection { "general" };
inline const juce::String channelNamesSection { "ChannelNames" };

juce::String makeKey (const Section& section, const juce::String& name);
juce::String getValue (const Section& section, const juce::String& name, const juce::String& defaultValue);
void setValue (const Section& section, const juce::String& name, const juce::var& value);
bool getBoolValue (const Section& section, const juce::String& name, bool defaultValue);
void deleteApplicationProperties();

} // namespace settings
} // namespace varsel
