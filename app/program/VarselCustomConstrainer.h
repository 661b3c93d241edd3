#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel
{

// Applies the size limits and the aspect ratio to the window's client area: the native
// frame is taken off before the check and put back after it, and the position stays.
class VarselCustomConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit VarselCustomConstrainer (juce::BorderSize<int> frame = {}) : frameBorder (frame) {}

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                      bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight) override;

    juce::BorderSize<int> getFrameBorder() const { return frameBorder; }

private:
    juce::BorderSize<int> frameBorder;
};

} // namespace varsel
