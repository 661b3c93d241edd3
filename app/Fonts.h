#pragma once

#include <juce_graphics/juce_graphics.h>

namespace varsel
{

// The family of every text of the program, chosen anew at each call from the loaded
// translation and the user's language, and mapped onto a family installed here.
juce::String getLanguageFontName();

// The family the program asks for ("Arial", or "DengXian" for a Chinese translation on
// a Chinese system), before it is mapped onto an installed family.
juce::String chooseLanguageFontFamily (const juce::LocalisedStrings* translation, const juce::String& userLanguage);

// The installed family that stands in for a requested one; unknown names pass unchanged.
juce::String installedFontFamily (const juce::String& requestedFamily);

// The typeface of a stand-in family kept in a font collection, which the framework's own
// font list leaves out: loaded once from the collection's first face. Null for any other
// family.
juce::Typeface::Ptr findCollectionTypeface (const juce::String& family);

// The user's two-letter language code from the process locale; "en" when there is none.
juce::String getUserLanguageCode();

} // namespace varsel

namespace varsel::component
{

// A plain font of the language family with the typeface style "Regular".
juce::Font makeFont (float height);

// A bold font of the language family.
juce::Font makeBoldFont (float height);

} // namespace varsel::component
