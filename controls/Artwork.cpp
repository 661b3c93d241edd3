#include "Artwork.h"

#include "controls/ArtworkData.h"

#include <cstring>
#include <vector>

namespace varsel::artwork
{
namespace
{

int decodings = 0;

juce::Image deferredPicture (const unsigned char* data, std::size_t size, int width, int height, bool opaque)
{
    return component::makeDeferredImage (opaque ? juce::Image::RGB : juce::Image::ARGB, width, height, [data, size, opaque]
    {
        ++decodings;
        auto image = juce::ImageFileFormat::loadFrom (data, size);
        return opaque && image.isValid() ? image.convertedToFormat (juce::Image::RGB) : image;
    });
}

// One set per picture, made on first request and then handed out as copies, which share its
// images and so their decoding.
std::vector<component::MultiRes>& sets()
{
    static std::vector<component::MultiRes> all (zt::artwork::pictureCount());
    return all;
}

const component::MultiRes* setAt (const char* name)
{
    for (size_t i = 0; i < zt::artwork::pictureCount(); ++i)
    {
        const auto& data = zt::artwork::pictureAt (i);
        if (std::strcmp (data.name, name) != 0)
            continue;
        auto& set = sets()[i];
        if (set.isEmpty())
            set = { deferredPicture (data.normal, data.normalSize, data.width, data.height, data.normalOpaque),
                    deferredPicture (data.doubled, data.doubledSize, data.width * 2, data.height * 2, data.doubledOpaque) };
        return &set;
    }
    return nullptr;
}

} // namespace

component::MultiRes picture (const char* name)
{
    const auto* set = setAt (name);
    return set != nullptr ? *set : component::MultiRes();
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

int decodedCount()
{
    return decodings;
}

bool isDecoded (const char* name, int resolution)
{
    const auto* set = setAt (name);
    return set != nullptr && resolution >= 0 && (size_t) resolution < set->images.size()
           && component::hasPixels (set->images[(size_t) resolution]);
}

void forgetDecodedPictures()
{
    for (auto& set : sets())
        set = {};
}

} // namespace varsel::artwork
