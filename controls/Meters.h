#pragma once

#include "controls/Panels.h"

#include <params/Identity.h>

#include <functional>

namespace varsel::component
{

// A bar meter: an unlit picture with the lit picture revealed up to the level
// (upward), or from the top down to it (downward, for gain reduction).
class Meter : public Component, public ref::ListeningPropertyBinder
{
public:
    Meter (std::vector<ref::IdentityPath> paths, float minimum, float maximum, std::array<MultiRes, 2> images,
           std::function<float (Meter&)> valueFunction, bool downward);
    ~Meter() override;

    void paint (juce::Graphics&) override;
    void valueChanged (juce::Value&) override;

    // The lit part of the bar for the current level and size.
    juce::Rectangle<int> getLitArea() const;

    // Takes a new level and repaints only the rows between the old and the new edge of the
    // lit part; returns those rows (empty when the edge stays on the same row).
    juce::Rectangle<int> setLevel (float newLevel);

    float level;
    float minimum;
    float maximum;
    MultiRes unlitImage;
    MultiRes litImage;
    std::function<float (Meter&)> valueFunction;
    bool downward;
};

// A ring segment whose angle follows the level.
class RotaryMeter : public Component, public ref::ListeningPropertyBinder
{
public:
    RotaryMeter (ref::IdentityPath path, float minimum, float maximum, int colourId, float radius, float thickness,
                 float startAngle, float endAngle, bool fromEnd, float reference);
    ~RotaryMeter() override;

    void paint (juce::Graphics&) override;
    void valueChanged (juce::Value&) override;

    // The filled segment for the current level; empty when nothing is lit.
    juce::Path getSegment() const;

    // Takes a new level and repaints only the arc between the old and the new end of the
    // segment; returns that area (empty when nothing changes).
    juce::Rectangle<int> setLevel (float newLevel);

    float level;
    float minimum;
    float maximum;
    float reference;
    float radius;
    float thickness;
    juce::Colour colour;
    float startAngle;
    float endAngle;
    bool fromEnd;
};

// A small mark that lights while its clip flag is set; a click puts it out.
class ClipMark : public juce::Label, public ref::ListeningPropertyBinder
{
public:
    explicit ClipMark (ref::IdentityPath path);
    ~ClipMark() override;

    void setClipped (bool clipped);
    void mouseUp (const juce::MouseEvent&) override;
    void valueChanged (juce::Value&) override;

    bool clipped = false;
};

} // namespace varsel::component
