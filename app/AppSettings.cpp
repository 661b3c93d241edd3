#include "AppSettings.h"

#include <folders/SpecialFolders.h>
#include <params/JsonLimits.h>

#include <spdlog/spdlog.h>
#include <tinyxml2.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Every "&" starts one of the five predefined entities or a character reference to a
// character other than NUL. The framework's reader expands entities of a document type
// definition itself, and loops on some; a settings file never has one.
bool hasOnlyPlainEntities (const char* p, size_t size)
{
    static constexpr const char* predefined[] = { "amp;", "lt;", "gt;", "quot;", "apos;" };
    for (size_t i = 0; i < size; ++i)
    {
        if (p[i] != '&')
            continue;
        const auto rest = std::string_view (p + i + 1, size - i - 1);
        bool known = false;
        for (auto* name : predefined)
            known = known || rest.substr (0, std::char_traits<char>::length (name)) == name;
        if (known)
            continue;
        if (rest.empty() || rest[0] != '#')
            return false;
        const bool hex = rest.size() > 1 && rest[1] == 'x';
        size_t k = hex ? 2 : 1;
        uint32_t code = 0;
        const size_t firstDigit = k;
        for (; k < rest.size() && k < firstDigit + 8; ++k)
        {
            const char c = rest[k];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            code = code * (hex ? 16u : 10u) + (uint32_t) digit;
        }
        if (k == firstDigit || k >= rest.size() || rest[k] != ';' || code == 0 || code > 0x10FFFF
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

// The markup of a settings file, checked on the raw text because the XML reader below
// lets some of it pass: no control characters but tab and line ends; an XML declaration
// only at the very start; of the "<!" forms only comments and CDATA sections; no "<"
// inside a quoted attribute value. On text breaking these the framework's reader can loop.
bool hasPlainMarkup (std::string_view text)
{
    size_t i = text.substr (0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const size_t start = i;
    bool inTag = false;
    while (i < text.size())
    {
        const auto c = static_cast<unsigned char> (text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (inTag)
        {
            if (c == '"' || c == '\'')
            {
                const auto close = text.find ((char) c, i + 1);
                if (close == std::string_view::npos || text.substr (i + 1, close - i - 1).find ('<') != std::string_view::npos)
                    return false;
                for (size_t k = i + 1; k < close; ++k)
                    if (static_cast<unsigned char> (text[k]) < 0x20 && text[k] != '\t' && text[k] != '\n' && text[k] != '\r')
                        return false;
                i = close + 1;
                continue;
            }
            if (c == '<')
                return false;
            if (c == '>')
                inTag = false;
            ++i;
            continue;
        }
        if (c != '<')
        {
            ++i;
            continue;
        }
        const auto rest = text.substr (i);
        std::string_view closing;
        if (rest.substr (0, 4) == "<!--")
            closing = "-->";
        else if (rest.substr (0, 9) == "<![CDATA[")
            closing = "]]>";
        else if (rest.substr (0, 2) == "<?" && i == start)
            closing = "?>";
        else if (rest.substr (0, 2) == "<!" || rest.substr (0, 2) == "<?")
            return false;
        if (closing.empty())
        {
            inTag = true;
            ++i;
            continue;
        }
        const auto end = text.find (closing, i + 2);
        if (end == std::string_view::npos)
            return false;
        for (size_t k = i; k < end; ++k)
            if (static_cast<unsigned char> (text[k]) < 0x20 && text[k] != '\t' && text[k] != '\n' && text[k] != '\r')
                return false;
        i = end + closing.size();
    }
    return ! inTag;
}

// The shape of a settings file: at most one XML declaration, first; then comments and one
// element; inside elements only elements, text and comments, at most `maxDepth` deep, and
// no element with both text and elements inside.
bool hasSettingsShape (const tinyxml2::XMLDocument& document)
{
    constexpr int maxDepth = 16;
    int elements = 0;
    for (auto* node = document.FirstChild(); node != nullptr; node = node->NextSibling())
    {
        if (node->ToDeclaration() != nullptr && node == document.FirstChild())
            continue;
        if (node->ToComment() != nullptr)
            continue;
        if (node->ToElement() == nullptr || ++elements > 1)
            return false;
    }

    std::vector<std::pair<const tinyxml2::XMLNode*, int>> pending;
    if (document.RootElement() != nullptr)
        pending.emplace_back (document.RootElement(), 1);
    while (! pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > maxDepth)
            return false;
        bool hasElements = false, hasText = false;
        for (auto* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
        {
            if (child->ToElement() != nullptr)
            {
                hasElements = true;
                pending.emplace_back (child, depth + 1);
            }
            else if (auto* text = child->ToText())
            {
                hasText = hasText || ! juce::String::fromUTF8 (text->Value()).trim().isEmpty();
            }
            else if (child->ToComment() == nullptr)
            {
                return false;
            }
        }
        // Text beside elements: the framework's writer, which reads such a value back out,
        // passes a null line ending on to a nested element and crashes.
        if (hasElements && hasText)
            return false;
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
    if (! json::isValidUtf8 (static_cast<const char*> (data), size))
        return false;
    // The XML reader below stops at a zero byte; the framework's does not.
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] == 0)
            return false;

    const auto* text = reinterpret_cast<const char*> (bytes);
    if (! hasOnlyPlainEntities (text, size) || ! hasPlainMarkup (std::string_view (text, size)))
        return false;

    tinyxml2::XMLDocument document;
    if (document.Parse (text, size) != tinyxml2::XML_SUCCESS || ! hasSettingsShape (document))
        return false;
    const auto* root = document.RootElement();
    return root != nullptr && std::string_view (root->Name()) == "PROPERTIES";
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
