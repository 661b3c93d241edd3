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

juce::Font buttonFont (juce::TextButton& button, int height)
{
    return button.getLookAndFeel().getTextButtonFont (button, height);
}

} // namespace

void fitLabelWidth (juce::Label& label, juce::Rectangle<int> r)
{
    const auto border = label.getBorderSize();
    const int w = textWidth (label.getFont(), label.getText()) + border.getLeft() + border.getRight();
    label.setBounds (r.getX(), r.getY(), w, r.getHeight());
}

void fitLabelToText (juce::Label& label, int x, int y)
{
    const auto border = label.getBorderSize();
    const auto text = label.getText();
    const int lines = text.isEmpty() ? 0 : 1 + text.retainCharacters ("\n").length();
    const int w = textWidth (label.getFont(), text) + border.getLeft() + border.getRight();
    const int h = fontLineHeight (label) * lines + border.getTop() + border.getBottom();
    label.setBounds (x, y, w, h);
}

void headerLabelLayout (juce::Label& label, juce::Rectangle<int> r, int indent)
{
    const auto border = label.getBorderSize();
    const int w = textWidth (label.getFont(), label.getText()) + border.getLeft() + border.getRight();
    const int h = fontLineHeight (label) + border.getTop() + border.getBottom();
    label.setBounds (r.getX() + indent, r.getY() + r.getHeight() / 2 - h / 2, w, h);
}

void centreTextButton (juce::TextButton& button, juce::Rectangle<int> r, int minimumWidth)
{
    const auto font = buttonFont (button, 30);
    const int w = juce::jmax (textWidth (font, button.getButtonText()), minimumWidth) + 30 - juce::roundToInt (font.getHeight());
    button.setBounds (r.getX() + (r.getWidth() - w) / 2, r.getY() + (r.getHeight() - 30) / 2, w, 30);
}

void layoutLabelText (juce::TextButton& button, juce::Rectangle<int> r)
{
    const auto font = buttonFont (button, r.getHeight());
    const int w = juce::jmax (textWidth (font, button.getButtonText()), 140) + r.getHeight() - juce::roundToInt (font.getHeight());
    button.setBounds (r.getX() + r.getWidth() - w, r.getY(), w, r.getHeight());
}

void fitTextButton (juce::TextButton& button, juce::Rectangle<int> area, int minimumWidth)
{
    const auto font = buttonFont (button, area.getHeight());
    const int w = juce::jmax (textWidth (font, button.getButtonText()), minimumWidth) + area.getHeight()
                  - juce::roundToInt (font.getHeight());
    button.setBounds (area.getX(), area.getY(), w, area.getHeight());
}

void centreLabelIn (juce::Label& label, juce::Rectangle<int> area)
{
    const auto border = label.getBorderSize();
    const int h = fontLineHeight (label) + border.getTop() + border.getBottom();
    label.setBounds (area.getX(), area.getY() + (area.getHeight() - h) / 2, area.getWidth(), h);
}

void placeLabelAtTop (juce::Label& label, juce::Rectangle<int> area)
{
    const auto border = label.getBorderSize();
    const int h = fontLineHeight (label) + border.getTop() + border.getBottom();
    label.setBounds (area.getX(), area.getY(), area.getWidth(), h);
}

} // namespace varsel::component
