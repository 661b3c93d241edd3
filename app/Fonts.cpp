#include "Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>

namespace varsel
{
namespace
{

struct FontFamilyMapping
{
    const char* requested;
    const char* installed;
};

// Families with the same metrics (Latin) or the same coverage (Chinese and Latin, a
// Hei-style sans-serif like the one asked for) on this system.
constexpr FontFamilyMapping fontFamilyMappings[] = {
    { "Arial", "Liberation Sans" },
    { "Helvetica", "Liberation Sans" },
    { "DengXian", "WenQuanYi Micro Hei" },
};

// The file and face of an installed family, as fontconfig knows it; empty when none.
struct InstalledFace
{
    juce::File file;
    int index = -1;
};

InstalledFace findInstalledFace (const juce::String& family)
{
    InstalledFace found;
    // A configuration of its own, freed again: the library's shared one is never freed.
    auto* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return found;

    auto* pattern = FcPatternCreate();
    FcPatternAddString (pattern, FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8()));
    auto* properties = FcObjectSetBuild (FC_FILE, FC_INDEX, FC_STYLE, nullptr);
    if (auto* fonts = FcFontList (config, pattern, properties))
    {
        for (int i = 0; i < fonts->nfont; ++i)
        {
            FcChar8* file = nullptr;
            int index = 0;
            FcChar8* style = nullptr;
            if (FcPatternGetString (fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger (fonts->fonts[i], FC_INDEX, 0, &index);
            const bool regular = FcPatternGetString (fonts->fonts[i], FC_STYLE, 0, &style) == FcResultMatch
                                 && juce::String::fromUTF8 (reinterpret_cast<const char*> (style)) == "Regular";
            if (found.index < 0 || regular)
                found = { juce::File (juce::String::fromUTF8 (reinterpret_cast<const char*> (file))), index };
            if (regular)
                break;
        }
        FcFontSetDestroy (fonts);
    }
    FcObjectSetDestroy (properties);
    FcPatternDestroy (pattern);
    FcConfigDestroy (config);
    return found;
}

} // namespace

juce::Typeface::Ptr findCollectionTypeface (const juce::String& family)
{
    static std::mutex lock;
    static std::map<juce::String, juce::Typeface::Ptr> loaded;

    const std::scoped_lock guard (lock);
    if (const auto known = loaded.find (family); known != loaded.end())
        return known->second;

    juce::Typeface::Ptr typeface;
    // Only the families that stand in for the program's own. The framework finds single-face
    // files itself; a collection's first face it can take from memory.
    const bool standIn = std::any_of (std::begin (fontFamilyMappings), std::end (fontFamilyMappings),
                                      [&family] (const FontFamilyMapping& m) { return family == m.installed; });
    if (standIn && ! juce::Font::findAllTypefaceNames().contains (family))
    {
        const auto face = findInstalledFace (family);
        juce::MemoryBlock data;
        if (face.index == 0 && face.file.hasFileExtension ("ttc;otc") && face.file.loadFileAsData (data))
            typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        if (typeface != nullptr && typeface->getName() != family)
            typeface = nullptr;
    }
    loaded[family] = typeface;
    return typeface;
}

juce::String installedFontFamily (const juce::String& requestedFamily)
{
    for (const auto& m : fontFamilyMappings)
        if (requestedFamily == m.requested)
            return m.installed;
    return requestedFamily;
}

juce::String getUserLanguageCode()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const char* value = std::getenv (variable);
        if (value == nullptr || *value == '\0')
            continue;

        const juce::String locale (value);
        if (locale == "C" || locale == "POSIX" || locale.startsWith ("C."))
            return "en";

        auto code = locale.upToFirstOccurrenceOf ("_", false, false)
                        .upToFirstOccurrenceOf (".", false, false)
                        .upToFirstOccurrenceOf ("@", false, false)
                        .toLowerCase();
        return code.isEmpty() ? juce::String ("en") : code;
    }
    return "en";
}

juce::String chooseLanguageFontFamily (const juce::LocalisedStrings* translation, const juce::String& userLanguage)
{
    if (translation != nullptr && translation->getLanguageName() == "Chinese" && userLanguage == "zh")
        return "DengXian";
    return "Arial";
}

juce::String getLanguageFontName()
{
    const auto* translation = juce::LocalisedStrings::getCurrentMappings();
    const auto language = translation != nullptr ? getUserLanguageCode() : juce::String ("en");
    return installedFontFamily (chooseLanguageFontFamily (translation, language));
}

} // namespace varsel

namespace varsel::component
{

juce::Font makeFont (float height)
{
    juce::Font font (getLanguageFontName(), height, juce::Font::plain);
    font.setTypefaceStyle ("Regular");
    return font;
}

juce::Font makeBoldFont (float height)
{
    return juce::Font (getLanguageFontName(), height, juce::Font::bold);
}

} // namespace varsel::component
