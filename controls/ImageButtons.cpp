#include "ImageButtons.h"

#include "BoundValue.h"

#include <app/ZTLookAndFeel.h>

namespace varsel::component
{
namespace
{

// Index of the image set (or caption colour) for the state: down (or on without an
// on entry), on, over, normal; an absent entry falls through to the next rule.
template <typename IsPresent>
int chooseStateEntry (bool on, bool highlighted, bool down, IsPresent isPresent)
{
    using B = Button;
    if ((down || (on && ! isPresent (B::onImage))) && isPresent (B::downImage))
        return B::downImage;
    if (on && isPresent (B::onImage))
        return B::onImage;
    if (highlighted && isPresent (B::overImage))
        return B::overImage;
    return B::normalImage;
}

} // namespace

Button::Button (tooltips::TooltipRange range, std::vector<ref::IdentityPath> paths, const std::array<MultiRes, 4>& imageSets,
                bool toggles, bool invert, const juce::String& text, const std::array<int, 4>& colours,
                const juce::Font& font, int indent)
    : juce::Button ({}), ref::ListeningPropertyBinder (std::move (paths)), tooltip (range), images (imageSets),
      caption (text), captionColours (colours), captionFont (font), captionIndent (indent), inverted (invert)
{
    setToggleable (toggles);
    setClickingTogglesState (toggles);
}

Button::~Button() = default;

void Button::mouseEnter (const juce::MouseEvent& e)
{
    tooltips::TooltipDisplayComponent::showFor (this, tooltip);
    juce::Button::mouseEnter (e);
}

void Button::mouseExit (const juce::MouseEvent& e)
{
    tooltips::TooltipDisplayComponent::hideFor (this, tooltip);
    juce::Button::mouseExit (e);
}

void Button::valueChanged (juce::Value& value)
{
    showBoundFlag (*this, value, inverted);
}

void Button::clicked()
{
    storeBoundFlag (*this, *this, inverted);
}

void Button::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const bool on = getToggleState();

    const int imageIndex = chooseStateEntry (on, highlighted, down, [this] (int i) { return ! images[(size_t) i].isEmpty(); });
    images[(size_t) imageIndex].draw (g, scale, snapToPixelGrid (getLocalBounds().toFloat(), scale), stretchToFit);

    if (caption.isEmpty())
        return;

    const int colourIndex = chooseStateEntry (on, highlighted, down, [this] (int i) {
        return captionColours[(size_t) i] != ZTLookAndFeel::transparentColourId;
    });
    g.setColour (findColour (captionColours[(size_t) colourIndex]));
    g.setFont (captionFont);

    const float x = (float) juce::jmin (getWidth(), captionIndent);
    const juce::Rectangle<float> area (x, 0.0f, (float) getWidth() - x, (float) getHeight());
    g.drawText (caption, area, captionIndent <= 0 ? juce::Justification::centred : juce::Justification::centredLeft, false);
}

CapsuleToggleButton::CapsuleToggleButton (std::vector<ref::IdentityPath> paths)
    : juce::Button ({}), ref::ListeningPropertyBinder (std::move (paths))
{
    setToggleable (true);
    setClickingTogglesState (true);
}

CapsuleToggleButton::~CapsuleToggleButton() = default;

void CapsuleToggleButton::valueChanged (juce::Value& value)
{
    showBoundFlag (*this, value);
}

void CapsuleToggleButton::clicked()
{
    storeBoundFlag (*this, *this);
}

void CapsuleToggleButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float r = h / 2.0f;
    const bool on = getToggleState();

    if (on)
    {
        g.setColour (findColour (ZTLookAndFeel::capsuleOnColourId));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, r);
    }
    else
    {
        juce::Path outline;
        outline.addRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), r, r,
                                     true, true, true, true);
        g.setColour (findColour (ZTLookAndFeel::capsuleOutlineColourId));
        g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved));
    }

    const int thumbColour = down ? ZTLookAndFeel::capsuleThumbDownColourId
                                 : ZTLookAndFeel::capsuleThumbColourId + (highlighted ? 1 : 0);
    g.setColour (findColour (thumbColour));

    const float side = juce::jmin (w, h);
    const float d = juce::jmax (side - 2.0f, 0.0f);
    const float x = on ? w - side + 1.0f : 1.0f;
    g.fillEllipse (x, 1.0f, d, juce::jmax (h - 2.0f, 0.0f));
}

CircleRadioButton::CircleRadioButton (std::vector<ref::IdentityPath> paths, juce::uint32 optionValue)
    : juce::Button ({}), ref::ListeningPropertyBinder (std::move (paths)), value (optionValue)
{
    setToggleable (true);
    setClickingTogglesState (false);
}

CircleRadioButton::~CircleRadioButton() = default;

void CircleRadioButton::valueChanged (juce::Value& changed)
{
    const bool state = (int) changed.getValue() == (int) value;
    if (state != getToggleState())
        setToggleState (state, juce::dontSendNotification);
}

void CircleRadioButton::clicked()
{
    auto* property = firstBound (*this);
    if (property == nullptr)
        return;

    property->getValueObject() = (int) value;
    setToggleState (true, juce::dontSendNotification);
}

void CircleRadioButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float W = juce::jmax ((float) getWidth() - 6.0f, 0.0f);
    const float H = juce::jmax ((float) getHeight() - 6.0f, 0.0f);
    const float r = juce::jmin (W, H) / 2.0f;
    const float D = 2.0f * r;
    const float x = (W - D) / 2.0f + 3.0f, y = (H - D) / 2.0f + 3.0f;
    const bool on = getToggleState();

    if (on)
    {
        g.setColour (findColour (ZTLookAndFeel::radioFillColourId));
        g.fillRoundedRectangle (x, y, D, D, r);
    }

    juce::Path ring;
    ring.addRoundedRectangle (x + 1.0f, y + 1.0f, juce::jmax (D - 2.0f, 0.0f), juce::jmax (D - 2.0f, 0.0f), r, r,
                              true, true, true, true);
    g.setColour (findColour (ZTLookAndFeel::radioRingColourId));
    g.strokePath (ring, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved));

    if (on)
    {
        const int dotColour = down ? ZTLookAndFeel::radioDotDownColourId
                                   : ZTLookAndFeel::radioDotColourId + (highlighted ? 1 : 0);
        g.setColour (findColour (dotColour));
        g.fillRoundedRectangle (x + 4.0f, y + 4.0f, juce::jmax (D - 8.0f, 0.0f), juce::jmax (D - 8.0f, 0.0f), r - 4.0f);
    }
}

} // namespace varsel::component
