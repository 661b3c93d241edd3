#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace varsel::component
{

// Placements the program draws pictures with.
enum PicturePlacement
{
    stretchToFit = juce::RectanglePlacement::stretchToFit,     // 64
    doNotResize = juce::RectanglePlacement::doNotResize        // 768
};

// A picture at normal and double resolution; the double one is drawn on displays
// scaled by 1.1 or more.
class MultiRes
{
public:
    MultiRes() = default;
    MultiRes (std::initializer_list<juce::Image> list);
    explicit MultiRes (const std::vector<juce::Image>& list);

    // Stores the image at index 0 (normal) or 1 (double); other indices and null images are ignored.
    void setImage (const juce::Image& image, int index);

    void draw (juce::Graphics& g, float scale, juce::Rectangle<float> area, int placement) const;

    bool isEmpty() const;

    std::vector<juce::Image> images;
    int width = 0;
    int height = 0;
};

// An image whose pixels are made when something first reads, draws or copies them; its size and
// pixel format are known without making them. The maker runs once for all copies of the image;
// a maker that gives no image of that size gives a transparent (or black) one. A MultiRes keeps
// such an image as it is, so its maker should give it in its final format.
juce::Image makeDeferredImage (juce::Image::PixelFormat format, int width, int height, std::function<juce::Image()> maker);

// False only for a deferred image whose pixels have not been made yet.
bool hasPixels (const juce::Image& image);

// The rectangle shrunk inward to whole physical pixels at the given scale.
juce::Rectangle<float> snapToPixelGrid (juce::Rectangle<float> r, float scale);

} // namespace varsel::component
