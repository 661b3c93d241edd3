#include "app/program/VarselCustomConstrainer.h"

namespace varsel
{

void VarselCustomConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                                           bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    const auto proposedPosition = bounds.getPosition();
    const int frameWidth = frameBorder.getLeftAndRight();
    const int frameHeight = frameBorder.getTopAndBottom();
    bounds.setSize (bounds.getWidth() - frameWidth, bounds.getHeight() - frameHeight);
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, isStretchingTop, isStretchingLeft, isStretchingBottom,
                                                   isStretchingRight);
    bounds.setSize (bounds.getWidth() + frameWidth, bounds.getHeight() + frameHeight);
    bounds.setPosition (proposedPosition);
}

} // namespace varsel
