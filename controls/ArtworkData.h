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
};

// The picture of that name, or null.
const PictureData* findPicture (const char* name);
std::size_t pictureCount();
const PictureData& pictureAt (std::size_t index);

} // namespace zt::artwork
