#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What the look-and-feel asks of the program's own widgets. The widgets live in a
// layer above the look-and-feel; they implement these small interfaces so that the
// drawing code can read their colours, fonts and icons without knowing their classes.
namespace varsel
{

// Per-state colours of a text button, each array in the order normal, highlighted, down, on.
struct TextButtonColourSet
{
    enum State { normal = 0, highlighted = 1, down = 2, on = 3 };

    float cornerSize = 3.0f;
    std::array<juce::Colour, 4> fill;
    std::array<juce::Colour, 4> outline;
    std::array<juce::Colour, 4> text;
};

// A text button that may carry its own font.
class FontCarryingButton
{
public:
    virtual ~FontCarryingButton() = default;
    // The button's own font, or null when it has none.
    virtual const juce::Font* getOwnFont() const = 0;
};

// A text button drawn from its own per-state colour set.
class ColourSetButton
{
public:
    virtual ~ColourSetButton() = default;
    virtual const TextButtonColourSet& getColourSet() const = 0;
};

// A combo box whose options may show an icon beside their text.
class IconComboBoxHooks
{
public:
    virtual ~IconComboBoxHooks() = default;
    virtual bool hasOptionIcons() const = 0;
    // The widest icon's logical width, 0 when there are none.
    virtual int getOptionIconWidth() const = 0;
    // Logical size of the icon of the option with this value; 0 x 0 when it has none.
    virtual juce::Point<int> getOptionIconSize (int optionValue) const = 0;
    virtual void drawOptionIcon (juce::Graphics& g, int optionValue, float scale, juce::Rectangle<float> area) const = 0;
};

// A slider that decides the part of its bounds its thumb travels along.
class SliderAreaProvider
{
public:
    virtual ~SliderAreaProvider() = default;
    virtual juce::Rectangle<int> getSliderArea (juce::Rectangle<int> bounds) = 0;
};

} // namespace varsel
