#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Sizing of labels and text buttons to their text.
namespace varsel::component
{

// Width of the label's text plus its borders, at the rectangle's position and height.
void fitLabelWidth (juce::Label& label, juce::Rectangle<int> r);
// The label sized to its whole text (one line per "\n") at (x, y).
void fitLabelToText (juce::Label& label, int x, int y);
// The label sized to its text, vertically centred in r at a left indent.
void headerLabelLayout (juce::Label& label, juce::Rectangle<int> r, int indent);
// A 30-pixel-high button centred in r, at least minimumWidth of text space.
void centreTextButton (juce::TextButton& button, juce::Rectangle<int> r, int minimumWidth);
// The button right-aligned in r, at least 140 pixels of text space.
void layoutLabelText (juce::TextButton& button, juce::Rectangle<int> r);
// The button at the area's position and height, as wide as its text needs.
void fitTextButton (juce::TextButton& button, juce::Rectangle<int> area, int minimumWidth);
// The label as high as its font, vertically centred in the area.
void centreLabelIn (juce::Label& label, juce::Rectangle<int> area);
// The label as high as its font, at the top of the area.
void placeLabelAtTop (juce::Label& label, juce::Rectangle<int> area);

} // namespace varsel::component
