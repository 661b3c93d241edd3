#pragma once

#include "app/ModelScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::program
{

// A screen that only names the attached unit, shown for a model whose screen is not built in.
class PlaceholderScreen : public juce::Component, public ModelScreen
{
public:
    PlaceholderScreen (juce::String unitName, juce::String serial, int naturalWidth, int naturalHeight);

    void paint (juce::Graphics& g) override;
    void stopPolling() override {}

private:
    juce::String unitName, serial;
};

} // namespace varsel::program
