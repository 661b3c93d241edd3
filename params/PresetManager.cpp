#include "params/PresetManager.h"

#include "params/JsonLimits.h"
#include "params/PresetFormat.h"
#include "params/ProgramStrings.h"
#include "params/TreeIdentifiers.h"
#include "params/Version1Conversion.h"

#include <folders/SpecialFolders.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace varsel::preset
{
namespace
{

// Clears the holder's busy flag however the load ends.
struct BusyScope
{
    explicit BusyScope (bool& f) : flag (f) { flag = true; }
    ~BusyScope() { flag = false; }
    bool& flag;
};

// The file named `fileName` in `folder`, the name taken as it is: the framework's child
// lookup would read a leading "~" as a home folder.
juce::File literalChild (const juce::File& folder, const juce::String& fileName)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + fileName);
}

// A file beside `target` that does not exist yet: "." + its name + ".tmp", with a number
// before ".tmp" when a stale one is in the way.
juce::File temporaryFileBeside (const juce::File& target)
{
    const auto folder = target.getParentDirectory();
    const auto start = "." + target.getFileName();
    auto temp = literalChild (folder, start + ".tmp");
    for (int number = 2; temp.exists(); ++number)
        temp = literalChild (folder, start + juce::String (number) + ".tmp");
    return temp;
}

} // namespace

PresetManager::PresetManager (PresetScope s) : scope (std::move (s))
{
    rescan();
}

juce::File PresetManager::getFolder (bool create) const
{
    const auto documents = zt::folders::userDocuments();
    // Without a Documents folder there is no place for presets: nothing is listed
    // and saving fails, rather than writing relative to the working directory.
    if (documents.empty() || ! documents.is_absolute())
        return {};

    auto folder = juce::File (juce::String (documents.string()))
                      .getChildFile (constants::presetsFolder)
                      .getChildFile ("Presets");
    if (scope.subfolder.isNotEmpty())
        folder = folder.getChildFile (scope.subfolder);
    if (create && ! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::String PresetManager::fileSuffix() const
{
    return "." + scope.scopeName + ".preset";
}

bool PresetManager::isValidName (const juce::String& name)
{
    if (name.trim().isEmpty() || name == "." || name.contains (".."))
        return false;
    for (auto c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    return true;
}

bool PresetManager::isNameTooLong (const juce::String& name) const
{
    // Longest file name of the file systems the Documents folder lives on.
    constexpr size_t nameMax = 255;
    // The temporary file is "." + the file name + ".tmp", with room for the number that
    // keeps it apart from a stale one.
    const auto temporary = "." + name + fileSuffix() + "9999" + ".tmp";
    return temporary.getNumBytesAsUTF8() > nameMax;
}

juce::File PresetManager::presetFile (const juce::String& name, bool create) const
{
    if (! isValidName (name))
        return {};
    const auto folder = getFolder (create);
    if (folder == juce::File())
        return {};
    const auto file = literalChild (folder, name + fileSuffix());
    // Belt and braces: whatever the name holds, the file stays in the folder.
    if (file.getParentDirectory() != folder)
        return {};
    return file;
}

juce::String PresetManager::nameFromFileName (const juce::String& fileName) const
{
    const auto suffix = fileSuffix();
    if (! fileName.endsWith (suffix))
        return {};
    return fileName.dropLastCharacters (suffix.length());
}

void PresetManager::rescan()
{
    names.clear();
    const auto folder = getFolder (false);
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*" + fileSuffix()))
    {
        const auto name = nameFromFileName (file.getFileName());
        // Only names that lead back to this very file are offered.
        if (name.isEmpty() || presetFile (name, false) != file)
            continue;
        names.push_back (name);
    }
    std::sort (names.begin(), names.end(),
               [] (const juce::String& a, const juce::String& b) { return a.compareIgnoreCase (b) < 0; });
}

std::vector<PresetNameOption> PresetManager::getNames()
{
    std::vector<PresetNameOption> options;
    options.reserve (names.size());
    for (const auto& name : names)
    {
        options.push_back ({ nextItemId, name });
        ++nextItemId;
        if (nextItemId >= 0x7FFFFFF0)
            nextItemId = 10;
    }
    return options;
}

int PresetManager::indexOfName (const juce::String& name) const
{
    const auto it = std::find (names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int> (it - names.begin());
}

tree::Group* PresetManager::findScope (component::DeviceTree& deviceTree) const
{
    if (deviceTree.root == nullptr)
        return nullptr;
    if (scope.scopePath.elements.empty())
        return deviceTree.root.get();
    return dynamic_cast<tree::Group*> (deviceTree.root->find (scope.scopePath.elements, 0));
}

bool PresetManager::saveAs (const juce::String& name, component::DeviceTree& deviceTree)
{
    lastError = PresetError::invalidName;
    if (! isValidName (name))
        return false;

    lastError = PresetError::nameTooLong;
    if (isNameTooLong (name))
        return false;

    lastError = PresetError::noScopeGroup;
    auto* group = findScope (deviceTree);
    if (group == nullptr)
        return false;

    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("name", name);
    object->setProperty ("presetVersion", 2);
    if (! scope.scopePath.elements.empty())
        object->setProperty ("scope", scope.scopePath.elements.back().toString());
    object->setProperty ("payload", juce::var (buildPayload (*group, { ids::HardwareBox, ids::AutoMakeup }).get()));
    const auto text = toJsonString (object);

    lastError = PresetError::writeFailed;
    const auto target = presetFile (name, true);
    if (target == juce::File() || ! target.getParentDirectory().isDirectory())
        return false;

    // Written beside the target under a name the listing ignores, then renamed
    // over it, so the target is either the old preset or the new one, whole.
    const auto temp = temporaryFileBeside (target);
    if (! writeTextToFile (temp, text))
    {
        temp.deleteFile();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename (temp.getFullPathName().toStdString(), target.getFullPathName().toStdString(), ec);
    if (ec)
    {
        temp.deleteFile();
        return false;
    }

    lastError = PresetError::none;
    rescan();
    return true;
}

juce::File PresetManager::existingPresetFile (const juce::String& name)
{
    lastError = PresetError::invalidName;
    if (! isValidName (name))
        return {};

    lastError = PresetError::notFound;
    auto file = presetFile (name, false);
    if (! file.existsAsFile())
        return {};
    return file;
}

bool PresetManager::load (const juce::String& name, component::DeviceTree& deviceTree)
{
    const auto file = existingPresetFile (name);
    if (file == juce::File())
        return false;

    lastError = PresetError::unreadable;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;
    // Far larger than any preset: refused before it is read into memory.
    lastError = PresetError::notJson;
    if (in.getTotalLength() > (juce::int64) json::presetLimits.maxBytes)
        return false;
    lastError = PresetError::unreadable;
    const auto text = in.readEntireStreamAsString();
    if (in.getStatus().failed())
        return false;

    lastError = PresetError::notJson;
    auto object = upgradePreset (parseJson (text), scope.scopePath);
    if (object == nullptr)
        return false;

    lastError = PresetError::noPayload;
    const auto payload = object->getProperty ("payload");
    if (! isJsonObject (payload))
        return false;

    lastError = PresetError::noScopeGroup;
    auto* group = findScope (deviceTree);
    if (group == nullptr)
        return false;

    {
        BusyScope busy (deviceTree.busy);
        applyPayload (*group, *payload.getDynamicObject());
    }
    lastError = PresetError::none;
    return true;
}

bool PresetManager::deletePreset (const juce::String& name)
{
    const auto file = existingPresetFile (name);
    if (file == juce::File())
        return false;

    lastError = PresetError::deleteFailed;
    if (! file.deleteFile())
        return false;

    lastError = PresetError::none;
    rescan();
    return true;
}

} // namespace varsel::preset
