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

// Every picture of the program: the control library's and those each screen adds.
const std::vector<PictureRecipe>& allPictures();

// The pictures of each part of the program, one drawing file each.
void addProcessingPictures (std::vector<PictureRecipe>& list);
void addTandem6Pictures (std::vector<PictureRecipe>& list);
void addTandem6WizardPictures (std::vector<PictureRecipe>& list);
void addTandem2Pictures (std::vector<PictureRecipe>& list);
void addTandem2SettingsPictures (std::vector<PictureRecipe>& list);
void addUpdatePictures (std::vector<PictureRecipe>& list);
void addShellPictures (std::vector<PictureRecipe>& list);

} // namespace zt::artwork
