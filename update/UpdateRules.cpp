#include "update/UpdateRules.h"

#include "params/JsonLimits.h"

#include <juce_cryptography/juce_cryptography.h>

namespace varsel::update
{

juce::String operatingSystemName (juce::SystemStats::OperatingSystemType type)
{
    using OS = juce::SystemStats;
    struct Entry
    {
        OS::OperatingSystemType type;
        const char* name;
    };
    static constexpr Entry names[] = {
        { OS::Win2000, "Windows 2000" }, { OS::WinXP, "Windows XP" },       { OS::WinVista, "Windows Vista" },
        { OS::Windows7, "Windows 7" },   { OS::Windows8_0, "Windows 8.0" }, { OS::Windows8_1, "Windows 8.1" },
        { OS::Windows10, "Windows 10" }, { OS::Windows11, "Windows 11" },
    };
    for (const auto& entry : names)
        if (entry.type == type)
            return entry.name;
    return "Unknown OS";
}

namespace
{

// A value the answer may carry in one of its three fields: a text, or a number the
// framework reads as a 32-bit integer.
bool readField (const juce::var& value, juce::String& field)
{
    if (value.isString())
        field = value.toString();
    else if (value.isInt())
        field = juce::String ((int) value);
    else
        return false;
    return true;
}

struct SiteAddress
{
    juce::String scheme, host, path;
    int port = -1;
};

bool splitAddress (const juce::String& text, SiteAddress& out)
{
    for (auto c : text)
        if (c <= ' ' || c == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>')
            return false;

    const auto schemeEnd = text.indexOf ("://");
    if (schemeEnd <= 0)
        return false;
    out.scheme = text.substring (0, schemeEnd).toLowerCase();
    const auto rest = text.substring (schemeEnd + 3);
    const auto pathStart = rest.indexOfAnyOf ("/?#");
    const auto authority = pathStart < 0 ? rest : rest.substring (0, pathStart);
    out.path = pathStart < 0 ? juce::String ("/") : rest.substring (pathStart);
    if (! out.path.startsWithChar ('/'))
        out.path = "/" + out.path;

    if (authority.isEmpty() || authority.containsChar ('@'))
        return false;

    const auto colon = authority.lastIndexOfChar (':');
    if (colon >= 0 && ! authority.endsWithChar (']'))
    {
        const auto portText = authority.substring (colon + 1);
        if (portText.isEmpty() || ! portText.containsOnly ("0123456789") || portText.length() > 5)
            return false;
        out.port = portText.getIntValue();
        out.host = authority.substring (0, colon).toLowerCase();
    }
    else
    {
        out.host = authority.toLowerCase();
    }
    if (out.host.isEmpty())
        return false;
    if (out.port < 0)
        out.port = out.scheme == "https" ? 443 : out.scheme == "http" ? 80 : -1;
    return out.port > 0;
}

// Dot segments and their encoded forms let a path that begins with the prefix leave it.
bool hasDotSegments (const juce::String& path)
{
    const auto plain = path.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    if (plain.containsIgnoreCase ("%2e") || plain.containsIgnoreCase ("%2f") || plain.containsIgnoreCase ("%5c"))
        return true;
    for (const auto& segment : juce::StringArray::fromTokens (plain, "/", {}))
        if (segment == "." || segment == "..")
            return true;
    return false;
}

} // namespace

bool acceptAnswer (int status, const juce::String& body, UpdateQueryResult& answer)
{
    answer = {};
    if (status < 200 || status > 299)
        return false;

    // An answer is a few short fields; anything larger or deeper is refused before the
    // framework's parser (which recurses per level) sees it.
    juce::var parsed;
    if (json::parseWithinLimits (body, parsed, answerJsonLimits).failed())
        return false;
    auto* object = parsed.getDynamicObject();
    if (object == nullptr || parsed.isArray())
        return false;

    // A property that occurs twice in the text is kept once, with its later value.
    UpdateQueryResult found;
    const auto& properties = object->getProperties();
    if (! (properties.contains ("ID") && readField (properties["ID"], found.id)
           && properties.contains ("MD5") && readField (properties["MD5"], found.md5)
           && properties.contains ("version") && readField (properties["version"], found.version)))
        return false;

    answer = found;
    return true;
}

bool isOnUpdateSite (const juce::String& address, const juce::String& root)
{
    SiteAddress file, site;
    if (! splitAddress (address, file) || ! splitAddress (root, site))
        return false;
    if (file.scheme != site.scheme || file.host != site.host || file.port != site.port)
        return false;
    if (hasDotSegments (file.path))
        return false;

    auto prefix = site.path;
    if (! prefix.endsWithChar ('/'))
        prefix << "/";
    return file.path.startsWith (prefix);
}

juce::String findFileAddress (const juce::String& answer, const juce::String& root)
{
    // The framework's tokenizer misreads stray bytes as quotes and cuts a piece of negative size.
    if (! json::isValidUtf8 (answer))
        return {};
    for (const auto& piece : juce::StringArray::fromTokens (answer, "'", {}))
        if (piece.contains (root))
            return isOnUpdateSite (piece, root) ? piece : juce::String();
    return {};
}

bool bytesMatchMd5 (const juce::MemoryBlock& bytes, const juce::String& expected)
{
    const auto wanted = expected.trim();
    return wanted.length() == 32 && juce::MD5 (bytes).toHexString().equalsIgnoreCase (wanted);
}

bool fileMatchesMd5 (const juce::File& file, const juce::String& expected)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return false;
    return bytesMatchMd5 (bytes, expected);
}

} // namespace varsel::update
