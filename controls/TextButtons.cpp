#include "TextButtons.h"

#include "BoundValue.h"

#include <app/Fonts.h>

#include <juce_gui_extra/juce_gui_extra.h>
#include <app/ZTLookAndFeel.h>

namespace varsel::component
{
namespace
{

using L = ZTLookAndFeel;
constexpr int none = -1;
constexpr int accentAlpha80 = -2; // the accent colour with its alpha scaled by 0.8

// The colours of one style: fills, outlines and texts for normal, highlighted, down
// and on; `none` leaves a field as it was. The outline keeps its normal colour under
// the mouse and changes only while the button is pressed.
struct StyleColours
{
    int code;
    int fill[4];
    int outline[4];
    int text[4];
};

const StyleColours styles[] = {
    { 0,
      { L::buttonColourId, L::buttonHighlightedColourId, L::buttonDownColourId, none },
      { L::frameColourId, L::frameColourId, L::accentColourId, none },
      { L::textColourId, L::accentColourId, L::accentColourId, none } },
    { 1,
      { L::accentColourId, accentAlpha80, L::accentTranslucentColourId, none },
      { L::transparentColourId, L::transparentColourId, L::transparentColourId, none },
      { L::textOnAccentColourId, L::textOnAccentColourId, L::textOnAccentColourId, none } },
    { 2,
      { L::darkButtonColourId, L::darkButtonHighlightedColourId, L::darkButtonDownColourId, none },
      { L::accentColourId, L::accentColourId, L::accentColourId, none },
      { L::accentColourId, L::accentColourId, L::accentColourId, none } },
    { 3,
      { L::darkButtonColourId, L::darkButtonHighlightedColourId, L::darkButtonDownColourId, none },
      { L::textColourId, L::textColourId, L::textColourId, none },
      { L::textColourId, L::textColourId, L::textColourId, none } },
    { 4,
      { L::raisedBackgroundColourId, L::raisedBackgroundColourId, L::raisedBackgroundColourId, none },
      { L::panelBackgroundColourId, L::panelBackgroundColourId, L::panelBackgroundColourId, none },
      { L::panelBackgroundColourId, L::panelBackgroundColourId, L::panelBackgroundColourId, none } },
    { 5,
      { L::buttonColourId, L::buttonHighlightedColourId, L::buttonDownColourId, L::buttonHighlightedColourId },
      { L::frameColourId, L::frameColourId, L::blueAccentColourId, L::blueAccentColourId },
      { L::textColourId, L::blueAccentColourId, L::blueAccentColourId, L::blueAccentColourId } },
};

} // namespace

void TextButton::setFont (const juce::Font& newFont)
{
    font = std::make_unique<juce::Font> (newFont);
}

CustomTextButton::CustomTextButton()
{
    colours.cornerSize = 3.0f;
    colours.fill.fill (juce::Colours::black);
    colours.outline.fill (juce::Colours::white);
    colours.text.fill (juce::Colours::white);
}

CustomTextButton::~CustomTextButton() = default;

void CustomTextButton::setStyle (int code)
{
    const auto colourOf = [this] (int id) -> juce::Colour {
        if (id == accentAlpha80)
        {
            const auto accent = findColour (L::accentColourId);
            return accent.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (accent.getAlpha() * 0.8f)));
        }
        return findColour (id);
    };

    for (const auto& style : styles)
    {
        if (style.code != code)
            continue;
        for (size_t i = 0; i < 4; ++i)
        {
            if (style.fill[i] != none)
                colours.fill[i] = colourOf (style.fill[i]);
            if (style.outline[i] != none)
                colours.outline[i] = colourOf (style.outline[i]);
            if (style.text[i] != none)
                colours.text[i] = colourOf (style.text[i]);
        }
    }
    repaint();
}

VarselTextButton::VarselTextButton (int style, const juce::String& text, const juce::Font& font)
{
    setStyle (style);
    setButtonText (text);
    setFont (font);
}

VarselTextButton::~VarselTextButton() = default;

VarselToggleButton::VarselToggleButton (std::vector<ref::IdentityPath> paths, int style, const juce::String& text,
                                        const juce::Font& font)
    : VarselTextButton (style, text, font), ref::ListeningPropertyBinder (std::move (paths))
{
    setToggleable (true);
    setClickingTogglesState (true);
    setColour (juce::TextButton::buttonOnColourId, findColour (L::accentColourId));
}

VarselToggleButton::~VarselToggleButton() = default;

void VarselToggleButton::valueChanged (juce::Value& value)
{
    showBoundFlag (*this, value);
}

void VarselToggleButton::clicked()
{
    storeBoundFlag (*this, *this);
}

VarselBitfieldButton::VarselBitfieldButton (std::vector<ref::IdentityPath> paths, juce::uint8 bits,
                                            const juce::String& text, const juce::Font& font)
    : VarselToggleButton (std::move (paths), 5, text, font), mask (bits)
{
}

VarselBitfieldButton::~VarselBitfieldButton() = default;

void VarselBitfieldButton::valueChanged (juce::Value& value)
{
    const auto v = (juce::uint32) (int) value.getValue();
    setToggleState ((v & mask) != 0, juce::dontSendNotification);
}

void VarselBitfieldButton::clicked()
{
    auto* property = firstBound (*this);
    if (property == nullptr)
        return;

    auto& value = property->getValueObject();
    const auto v = (juce::uint32) (int) value.getValue();
    value = (int) (getToggleState() ? (v | mask) : (v & ~mask));
}

ColorButton::ColorButton (std::vector<ref::IdentityPath> paths, std::function<juce::Colour (const juce::var&)> toColour,
                          std::function<juce::var (juce::Colour)> toValue)
    : VarselTextButton (0, {}, makeFont (13.0f)), ref::ListeningPropertyBinder (std::move (paths)),
      valueToColour (std::move (toColour)), colourToValue (std::move (toValue))
{
}

ColorButton::~ColorButton() = default;

void ColorButton::valueChanged (juce::Value& value)
{
    if (valueToColour)
    {
        colour = valueToColour (value.getValue());
        repaint();
    }
}

void ColorButton::clicked()
{
    auto selector = std::make_unique<juce::ColourSelector> (juce::ColourSelector::showColourAtTop
                                                            | juce::ColourSelector::editableColour
                                                            | juce::ColourSelector::showSliders
                                                            | juce::ColourSelector::showColourspace);
    selector->setName ("Color");
    selector->setCurrentColour (colour);
    selector->addChangeListener (this);
    selector->setColour (juce::ColourSelector::backgroundColourId, juce::Colours::transparentBlack);
    selector->setSize (300, 400);
    juce::CallOutBox::launchAsynchronously (std::move (selector), getScreenBounds(), nullptr);
}

void ColorButton::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* selector = dynamic_cast<juce::ColourSelector*> (source);
    if (selector == nullptr)
        return;

    // The selector shows no alpha channel, so a chosen colour is always opaque.
    colour = selector->getCurrentColour().withAlpha ((juce::uint8) 0xFF);
    if (auto* property = firstBound (*this); property != nullptr && colourToValue)
        property->getValueObject() = colourToValue (colour);
    repaint();
}

void ColorButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);

    g.setColour (colour);
    g.fillRoundedRectangle (5.5f, 5.5f, juce::jmax ((float) getWidth() - 11.0f, 0.0f),
                            juce::jmax ((float) getHeight() - 11.0f, 0.0f), 1.7f);
}

} // namespace varsel::component
