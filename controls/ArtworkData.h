#pragma once

#include <cstddef>

// The PNG data of every picture, generated at build time by the artwork generator.
namespace zt::artwork
{

struct PictureData
{
    const char* name;
    int width;
    int height;
    const unsigned char* normal;
    std::size_t normalSize;
    const unsigned char* doubled;
    std::size_t doubledSize;
    // True when all four corner pixels of that resolution are fully opaque, so the picture is
    // kept without alpha once decoded; known here so that it is known before decoding.
    bool normalOpaque;
    bool doubledOpaque;
};

// The picture of that name, or null.
const PictureData* findPicture (const char* name);
std::size_t pictureCount();
const PictureData& pictureAt (std::size_t index);

} // namespace zt::artwork
