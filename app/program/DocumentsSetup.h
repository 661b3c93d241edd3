#pragma once

#include <juce_core/juce_core.h>

namespace varsel
{

// Puts the program's own files into its Documents folder as an installer would: the English
// help texts when the folder has none, and an empty translations folder. Existing files stay.
void setUpDocumentsFolder();

// The English help texts that come with the program.
juce::String bundledEnglishTooltips();

} // namespace varsel
