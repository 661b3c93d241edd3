#pragma once

#include "params/DeviceTree.h"
#include "params/IdentityPath.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace varsel::preset
{

// What a preset store is bound to.
struct PresetScope
{
    // Lower-case scope word: "main", "equalizer", "compressor", "expander" or "ducker".
    juce::String scopeName;
    // Optional folder below the presets folder.
    juce::String subfolder;
    // Absolute path of the scope's group; empty for the whole tree.
    ref::IdentityPath scopePath;
};

// A preset name offered to the preset selector with a fresh item number.
struct PresetNameOption
{
    int value = 0;
    juce::String text;
};

// Why a preset operation failed.
enum class PresetError
{
    none,
    invalidName,        // empty, a path separator, "..", or would leave the presets folder
    noScopeGroup,       // the scope's group is not in the device tree
    notFound,           // no such preset file
    unreadable,         // the file could not be read
    notJson,            // the text is not a JSON object
    noPayload,          // no "payload" object
    nameTooLong,        // its file name (or the temporary one beside it) would exceed the file system's limit
    writeFailed,        // folder, temporary file or replacement failed
    deleteFailed,
};

// The presets of one scope: lists, saves, loads and deletes ".preset" files in
// the presets folder below the user's Documents folder.
class PresetManager
{
public:
    explicit PresetManager (PresetScope scope);

    // The scope's folder; created (with parents) when `create` is set.
    juce::File getFolder (bool create) const;
    // ".", the scope word, ".preset".
    juce::String fileSuffix() const;
    // The file of a preset name in the scope's folder. An invalid name (see
    // isValidName) gives a default (nonexistent) juce::File.
    juce::File presetFile (const juce::String& name, bool create) const;
    // The file name without the suffix when it ends with it exactly, else empty.
    juce::String nameFromFileName (const juce::String& fileName) const;
    // Whether a name can be a preset: not empty, no path separator, not "." or
    // "..", no control characters, and its file stays inside the folder.
    static bool isValidName (const juce::String& name);
    // Whether a name is too long for its file: the file system allows 255 bytes for a file
    // name, and the name is saved beside its file under a longer temporary name first.
    bool isNameTooLong (const juce::String& name) const;

    // Lists the scope's preset files again.
    void rescan();
    // One option per name with a fresh item number.
    std::vector<PresetNameOption> getNames();
    // Position of the name, -1 when absent.
    int indexOfName (const juce::String& name) const;
    // The names found by the last rescan.
    const std::vector<juce::String>& getNameList() const noexcept { return names; }

    // Saves the scope's current values under the name; false when nothing was
    // saved (the previous file, if any, is then untouched).
    bool saveAs (const juce::String& name, component::DeviceTree& deviceTree);
    // Loads the preset into the device tree; false (and nothing changed) when
    // the preset cannot be read or applied.
    bool load (const juce::String& name, component::DeviceTree& deviceTree);
    // Deletes the preset's file; false when nothing was deleted.
    bool deletePreset (const juce::String& name);
    // The scope's group in the device tree, or null.
    tree::Group* findScope (component::DeviceTree& deviceTree) const;

    // Why the last save, load or delete failed (none after a success).
    PresetError getLastError() const noexcept { return lastError; }

    const PresetScope& getScope() const noexcept { return scope; }

private:
    // The file of an existing preset; a default juce::File, with lastError saying why,
    // when the name is invalid or has no file.
    juce::File existingPresetFile (const juce::String& name);

    PresetScope scope;
    std::vector<juce::String> names;
    int nextItemId = 10;
    PresetError lastError = PresetError::none;
};

} // namespace varsel::preset
