#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace varsel
{

// The translation table of a translation file's text, read by the framework's own reader
// with case-sensitive keys. The text is the user's and may be damaged: a line that opens a
// quoted source text but lacks the quotes of a translation after it ("Cancel", "Cancel" =,
// "abc) would make the framework read past the end of that line, so such lines are left out
// (each with a warning) before the framework sees the text. Every other line reaches the
// framework unchanged, so a well-formed file reads exactly as the framework reads it.
std::unique_ptr<juce::LocalisedStrings> loadTranslations (const juce::String& text);

// True when the framework's reader would look for a quote past the end of this line of a
// translation text: the line (leading and trailing white space aside) opens a quoted source
// text that is not empty and lacks a closing quote, or lacks the opening quote of a
// translation after it. loadTranslations leaves out exactly these lines.
bool translationLineReadsPastItsEnd (const juce::String& line);

} // namespace varsel
