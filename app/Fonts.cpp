#include "Fonts.h"

#include <cstdlib>

namespace varsel
{
namespace
{

struct FontFamilyMapping
{
    const char* requested;
    const char* installed;
};

// Families with the same metrics (Latin) or the same coverage (Chinese) on this system.
constexpr FontFamilyMapping fontFamilyMappings[] = {
    { "Arial", "Liberation Sans" },
    { "Helvetica", "Liberation Sans" },
    { "DengXian", "Droid Sans Fallback" },
};

} // namespace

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
