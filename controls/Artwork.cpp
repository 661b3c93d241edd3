#include "Artwork.h"

#include "controls/ArtworkData.h"

namespace varsel::artwork
{

component::MultiRes picture (const char* name)
{
    const auto* data = zt::artwork::findPicture (name);
    if (data == nullptr)
        return {};

    return { juce::ImageCache::getFromMemory (data->normal, (int) data->normalSize),
             juce::ImageCache::getFromMemory (data->doubled, (int) data->doubledSize) };
}

std::array<component::MultiRes, 4> keyButton (const char* symbol)
{
    const juce::String base = juce::String ("key_") + symbol + "_";
    return { picture ((base + "normal").toRawUTF8()), picture ((base + "down").toRawUTF8()),
             picture ((base + "over").toRawUTF8()), picture ((base + "on").toRawUTF8()) };
}

juce::StringArray pictureNames()
{
    juce::StringArray names;
    for (size_t i = 0; i < zt::artwork::pictureCount(); ++i)
        names.add (zt::artwork::pictureAt (i).name);
    return names;
}

} // namespace varsel::artwork
