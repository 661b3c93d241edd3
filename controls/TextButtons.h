#pragma once

#include <app/WidgetHooks.h>
#include <params/Identity.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace varsel::component
{

// A text button that may carry its own font.
class TextButton : public juce::TextButton, public FontCarryingButton
{
public:
    using juce::TextButton::TextButton;

    void setFont (const juce::Font& font);
    const juce::Font* getOwnFont() const override { return font.get(); }

private:
    std::unique_ptr<juce::Font> font;
};

// A text button drawn from its own per-state colours.
class CustomTextButton : public TextButton, public ColourSetButton
{
public:
    CustomTextButton();
    ~CustomTextButton() override;

    // Style codes: 0 plain, 1 accent, 2 dark with accent, 3 dark with white, 4 flat, 5 blue toggle.
    void setStyle (int code);

    const TextButtonColourSet& getColourSet() const override { return colours; }

    TextButtonColourSet colours;
};

// The program's styled text button.
class VarselTextButton : public CustomTextButton
{
public:
    VarselTextButton (int style, const juce::String& text, const juce::Font& font);
    ~VarselTextButton() override;
};

// A styled text button mirroring a bool property.
class VarselToggleButton : public VarselTextButton, public ref::ListeningPropertyBinder
{
public:
    VarselToggleButton (std::vector<ref::IdentityPath> paths, int style, const juce::String& text, const juce::Font& font);
    ~VarselToggleButton() override;

    void clicked() override;
    void valueChanged (juce::Value&) override;
};

// A toggle button standing for some bits of an integer property: on while any is set.
class VarselBitfieldButton : public VarselToggleButton
{
public:
    VarselBitfieldButton (std::vector<ref::IdentityPath> paths, juce::uint8 mask, const juce::String& text,
                          const juce::Font& font);
    ~VarselBitfieldButton() override;

    void clicked() override;
    void valueChanged (juce::Value&) override;

    juce::uint32 mask;
};

// A button showing a colour property; a click opens a colour selector.
class ColorButton : public VarselTextButton, public ref::ListeningPropertyBinder, public juce::ChangeListener
{
public:
    ColorButton (std::vector<ref::IdentityPath> paths, std::function<juce::Colour (const juce::var&)> valueToColour,
                 std::function<juce::var (juce::Colour)> colourToValue);
    ~ColorButton() override;

    void clicked() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void valueChanged (juce::Value&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::Colour colour { juce::Colours::black };
    std::function<juce::Colour (const juce::var&)> valueToColour;
    std::function<juce::var (juce::Colour)> colourToValue;
};

} // namespace varsel::component
