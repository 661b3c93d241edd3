#include "Layout.h"

#include <cmath>

namespace varsel::component
{
namespace
{

int textWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

int fontLineHeight (const juce::Label& label)
{
    return (int) std::ceil (label.getFont().getHeight());
}

// The label's text width plus its left and right borders.
int labelTextWidth (const juce::Label& label)
{
    return textWidth (label.getFont(), label.getText()) + label.getBorderSize().getLeftAndRight();
}

// The label's font height plus its top and bottom borders.
int labelLineHeight (const juce::Label& label)
{
    return fontLineHeight (label) + label.getBorderSize().getTopAndBottom();
}

// The width a text button of that height needs for its text, or at least minimumWidth of text space.
int textButtonWidth (juce::TextButton& button, int height, int minimumWidth)
{
    const auto font = button.getLookAndFeel().getTextButtonFont (button, height);
    return juce::jmax (textWidth (font, button.getButtonText()), minimumWidth) + height - juce::roundToInt (font.getHeight());
}

} // namespace

void fitLabelWidth (juce::Label& label, juce::Rectangle<int> r)
{
    label.setBounds (r.getX(), r.getY(), labelTextWidth (label), r.getHeight());
}

void fitLabelToText (juce::Label& label, int x, int y)
{
    const auto text = label.getText();
    const int lines = text.isEmpty() ? 0 : 1 + text.retainCharacters ("\n").length();
    const int h = fontLineHeight (label) * lines + label.getBorderSize().getTopAndBottom();
    label.setBounds (x, y, labelTextWidth (label), h);
}

void headerLabelLayout (juce::Label& label, juce::Rectangle<int> r, int indent)
{
    const int h = labelLineHeight (label);
    label.setBounds (r.getX() + indent, r.getY() + r.getHeight() / 2 - h / 2, labelTextWidth (label), h);
}

void centreTextButton (juce::TextButton& button, juce::Rectangle<int> r, int minimumWidth)
{
    const int w = textButtonWidth (button, 30, minimumWidth);
    button.setBounds (r.getX() + (r.getWidth() - w) / 2, r.getY() + (r.getHeight() - 30) / 2, w, 30);
}

void layoutLabelText (juce::TextButton& button, juce::Rectangle<int> r)
{
    const int w = textButtonWidth (button, r.getHeight(), 140);
    button.setBounds (r.getX() + r.getWidth() - w, r.getY(), w, r.getHeight());
}

void fitTextButton (juce::TextButton& button, juce::Rectangle<int> area, int minimumWidth)
{
    button.setBounds (area.getX(), area.getY(), textButtonWidth (button, area.getHeight(), minimumWidth), area.getHeight());
}

void centreLabelIn (juce::Label& label, juce::Rectangle<int> area)
{
    const int h = labelLineHeight (label);
    label.setBounds (area.getX(), area.getY() + (area.getHeight() - h) / 2, area.getWidth(), h);
}

void placeLabelAtTop (juce::Label& label, juce::Rectangle<int> area)
{
    label.setBounds (area.getX(), area.getY(), area.getWidth(), labelLineHeight (label));
}

} // namespace varsel::component
