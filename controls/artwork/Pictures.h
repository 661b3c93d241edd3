#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <string>
#include <vector>

namespace zt::artwork
{

// One picture: its name, logical size and how to draw it in logical coordinates.
struct PictureRecipe
{
    std::string name;
    int width;
    int height;
    std::function<void (juce::Graphics&, float w, float h)> draw;
};

// Every picture of the control library.
const std::vector<PictureRecipe>& allPictures();

} // namespace zt::artwork
