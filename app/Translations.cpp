#include "Translations.h"

#include <spdlog/spdlog.h>

namespace varsel
{

namespace
{

// Where the framework's reader ends a quoted text that starts at index start of a line:
// the index of the first quote from there on that does not follow a backslash (the
// character at start counts as unescaped), or the line's length when there is none.
// start must not lie past the line's end.
int endOfQuotedText (const juce::String& line, int start)
{
    jassert (start >= 0 && start <= line.length());
    juce::juce_wchar last = 0;
    auto t = line.getCharPointer() + start;
    for (int index = start;; ++index)
    {
        const auto c = t.getAndAdvance();
        if (c == 0 || (c == '"' && last != '\\'))
            return index;
        last = c;
    }
}

} // namespace

// The framework's reader trims the line, then searches for the end of the source text from
// index 1, then, when that text is not empty, for the translation's opening quote from one
// past that end and for its closing quote from one past the opening quote. A search that
// reaches the end of the line returns the line's length, so the next one would start past it.
bool translationLineReadsPastItsEnd (const juce::String& untrimmed)
{
    const auto line = untrimmed.trim();
    if (! line.startsWithChar ('"'))
        return false;

    const int length = line.length();
    const int sourceEnd = endOfQuotedText (line, 1);
    if (sourceEnd == 1)
        return false; // an empty source text: the reader leaves the line there
    if (sourceEnd == length)
        return true;
    return endOfQuotedText (line, sourceEnd + 1) == length;
}

std::unique_ptr<juce::LocalisedStrings> loadTranslations (const juce::String& text)
{
    // The same lines the framework makes of the text; joined again by line feeds they split
    // into the same lines once more.
    juce::StringArray lines;
    lines.addLines (text);

    juce::StringArray kept;
    kept.ensureStorageAllocated (lines.size());
    for (int i = 0; i < lines.size(); ++i)
    {
        if (translationLineReadsPastItsEnd (lines[i]))
        {
            spdlog::warn ("Line {} of the translation file is left out: it opens a quoted text without a quoted "
                          "translation after it: {}",
                          i + 1, lines[i].trim().toStdString());
            continue;
        }
        kept.add (lines[i]);
    }

    return std::make_unique<juce::LocalisedStrings> (kept.size() == lines.size() ? text : kept.joinIntoString ("\n"), false);
}

} // namespace varsel
