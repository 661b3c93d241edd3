#include "app/program/DocumentsSetup.h"

#include "app/AppSettings.h"
#include "app/Tooltips.h"

#include <cstddef>

extern const unsigned char bundledTooltipsEn[];
extern const std::size_t bundledTooltipsEnSize;

namespace varsel
{

juce::String bundledEnglishTooltips()
{
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (bundledTooltipsEn), static_cast<int> (bundledTooltipsEnSize));
}

void setUpDocumentsFolder()
{
    const auto settingsFolder = AppSettings::getSettingsFolder();
    if (settingsFolder == juce::File())
        return;
    settingsFolder.getChildFile ("translations").createDirectory();

    const auto tooltipsFolder = tooltips::getTooltipsFolder();
    const auto english = tooltipsFolder.getChildFile ("tooltips_en.txt");
    if (english.exists() || ! tooltipsFolder.createDirectory())
        return;
    // Written beside and moved in place, so a reader never sees half a file.
    const auto temporary = tooltipsFolder.getNonexistentChildFile ("tooltips_en", ".part", false);
    if (temporary.replaceWithText (bundledEnglishTooltips(), false, false, "\n"))
        if (! temporary.moveFileTo (english))
            temporary.deleteFile();
}

} // namespace varsel
