#include "Sliders.h"

#include "controls/BoundValue.h"
#include "controls/Layout.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

#include <cmath>

namespace varsel::component
{
namespace
{

// A vertical slider without a text box over the range, resting at its minimum.
void makeBareVertical (juce::Slider& slider, double minimum, double maximum)
{
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setRange (minimum, maximum, 0.0);
    slider.setValue (minimum, juce::dontSendNotification);
}

} // namespace

// ---- Slider --------------------------------------------------------------------------

Slider::Slider (std::vector<ref::IdentityPath> paths) : ref::ListeningPropertyBinder (std::move (paths)) {}

Slider::~Slider() = default;

ref::PropertyInterface* Slider::boundProperty() const
{
    return firstBound (*this);
}

void Slider::showBoundValue()
{
    if (auto* property = boundProperty())
        setValue ((double) property->getValueObject().getValue(), juce::dontSendNotification);
}

void Slider::valueChanged (juce::Value& value)
{
    if (ref::Registry::indexOf (*this, value) == 0)
        showBoundValue();
}

void Slider::valueChanged()
{
    auto* property = boundProperty();
    if (property == nullptr)
        return;

    auto& value = property->getValueObject();
    if ((double) value.getValue() != getValue() || value.getValue().isVoid())
        value = getValue();
}

double Slider::proportion() const
{
    const auto range = getRange();
    return (getValue() - range.getStart()) / (range.getEnd() - range.getStart());
}

juce::Rectangle<int> Slider::getSliderArea (juce::Rectangle<int> bounds)
{
    return bounds;
}

// ---- Knob ----------------------------------------------------------------------------

Knob::Knob (tooltips::TooltipRange range, std::vector<ref::IdentityPath> paths, MultiRes knobImage, double minimum,
            double maximum, float radius, float width, float start, float end, bool withLabels,
            const juce::Font& valueFont, std::function<ValueDisplay (double)> display, const juce::String& unitText)
    : Slider (std::move (paths)), tooltip (range), image (std::move (knobImage)), pointerRadius (radius),
      pointerWidth (width), startAngle (start), endAngle (end), valueDisplay (std::move (display))
{
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setRange (minimum, maximum, 0.0);
    // No one listens yet; a notification here would later write the minimum into a bound property.
    setValue (minimum, juce::dontSendNotification);
    pointerColour = findColour (ZTLookAndFeel::knobPointerColourId);

    if (! withLabels)
        return;

    const auto configure = [this] (juce::Label& label, const juce::Font& font, int textColourId) {
        label.setFont (font);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, findColour (textColourId));
        label.setColour (juce::Label::backgroundColourId, findColour (ZTLookAndFeel::transparentColourId));
        label.setMinimumHorizontalScale (1.0f);
        label.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    };

    valueLabel = std::make_unique<juce::Label>();
    configure (*valueLabel, valueFont, ZTLookAndFeel::textColourId);
    unitLabel = std::make_unique<juce::Label>();
    configure (*unitLabel, makeFont (13.0f), ZTLookAndFeel::knobValueTextColourId);
    unitLabel->setText (unitText, juce::dontSendNotification);
}

Knob::~Knob() = default;

void Knob::mouseEnter (const juce::MouseEvent& e)
{
    tooltips::TooltipDisplayComponent::showFor (this, tooltip);
    juce::Slider::mouseEnter (e);
}

void Knob::mouseExit (const juce::MouseEvent& e)
{
    tooltips::TooltipDisplayComponent::hideFor (this, tooltip);
    juce::Slider::mouseExit (e);
}

void Knob::updateLabels (double v)
{
    if (valueLabel == nullptr)
        return;

    if (valueDisplay)
    {
        const auto d = valueDisplay (v);
        valueLabel->setText (d.valueText, juce::dontSendNotification);
        if (d.unitText.isNotEmpty())
            unitLabel->setText (d.unitText, juce::dontSendNotification);
    }
    else
    {
        // Halves go to the even neighbour: 2.5 shows 2, 3.5 shows 4.
        valueLabel->setText (juce::String ((juce::int64) std::nearbyint (v)), juce::dontSendNotification);
    }
}

void Knob::valueChanged (juce::Value& value)
{
    Slider::valueChanged (value);
    if (auto* property = boundProperty())
        updateLabels ((double) property->getValueObject().getValue());
}

void Knob::paint (juce::Graphics& g)
{
    image.draw (g, g.getInternalContext().getPhysicalPixelScaleFactor(), getLocalBounds().toFloat(), doNotResize);

    const float angle = juce::degreesToRadians (startAngle + (endAngle - startAngle) * (float) proportion());

    const float cx = (float) getWidth() / 2.0f, cy = (float) getHeight() / 2.0f;
    juce::Path pointer;
    pointer.addRoundedRectangle (cx - pointerWidth / 2.0f, cy - pointerRadius, pointerWidth, pointerLength, pointerWidth / 2.0f);
    g.setColour (pointerColour);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle, cx, cy));
}

void Knob::resized()
{
    if (valueLabel != nullptr)
        centreLabelIn (*valueLabel, getLocalBounds());
    if (unitLabel != nullptr)
        placeLabelAtTop (*unitLabel, { 0, getHeight() / 2 + 12, getWidth(), getHeight() });
}

// ---- HackyKnob -----------------------------------------------------------------------

HackyKnob::HackyKnob (tooltips::TooltipRange range, std::vector<ref::IdentityPath> paths, MultiRes knobImage,
                      double minimum, double maximum, float radius, float width, float start, float end,
                      const juce::Font& valueFont, std::function<ValueDisplay (double)> display,
                      const juce::String& unitText)
    : Knob (range, std::move (paths), std::move (knobImage), minimum, maximum, radius, width, start, end, true,
            valueFont, std::move (display), unitText)
{
}

HackyKnob::~HackyKnob()
{
    removeListener (this);
}

void HackyKnob::bind (ref::PropertyInterface* property, std::size_t slot)
{
    Knob::bind (property, slot);
    if (decoupled && slot == 0)
    {
        removeListener (this);
        addListener (this);
    }
}

void HackyKnob::sliderValueChanged (juce::Slider*)
{
    if (decoupled)
        updateLabels (getValue());
}

void HackyKnob::sliderDragStarted (juce::Slider*)
{
    dragging = true;
}

void HackyKnob::sliderDragEnded (juce::Slider*)
{
    startTimer (holdMs);
}

void HackyKnob::timerCallback()
{
    stopTimer();
    dragging = false;

    // Values dropped during the hold are not sent again: show what the property holds now,
    // which for an int property may differ from where the user let go.
    if (decoupled)
        if (auto* property = boundProperty())
        {
            showBoundValue();
            updateLabels ((double) property->getValueObject().getValue());
        }
}

void HackyKnob::valueChanged (juce::Value& value)
{
    if (decoupled && ref::Registry::indexOf (*this, value) == 0)
    {
        if (dragging)
            return;
        setValue ((double) value.getValue(), juce::dontSendNotification);
        updateLabels ((double) value.getValue());
        return;
    }
    Knob::valueChanged (value);
}

// ---- VertSlider ----------------------------------------------------------------------

VertSlider::VertSlider (std::vector<ref::IdentityPath> paths, double minimum, double maximum,
                        const std::array<MultiRes, 2>& tracks, MultiRes fill, const std::array<MultiRes, 3>& thumbs,
                        VertSlider* partnerFader, juce::Button* link, const bool* flag)
    : Slider (std::move (paths)), changeFlag (flag), trackImages (tracks), fillImage (std::move (fill)),
      thumbImages (thumbs), partner (partnerFader), linkButton (link)
{
    makeBareVertical (*this, minimum, maximum);
}

VertSlider::~VertSlider() = default;

void VertSlider::bindEnabled (ref::IdentityPath path)
{
    enableSlot = appendSlot (*this, std::move (path));
    enableInverted = true;
}

juce::var VertSlider::slotValue (int slot) const
{
    if (slot < (int) bound.size() && bound[(size_t) slot] != nullptr)
        return bound[(size_t) slot]->getValueObject().getValue();
    return {};
}

bool VertSlider::isLinked() const
{
    return partner != nullptr && linkButton != nullptr && paths.size() >= 3;
}

void VertSlider::valueChanged (juce::Value& value)
{
    const int i = ref::Registry::indexOf (*this, value);
    if (i == ownLevelSlot)
        showBoundValue();

    if (isLinked())
    {
        const bool levelMovedUnlinked = (i == ownLevelSlot || i == partnerLevelSlot) && ! (bool) slotValue (linkFlagSlot);
        if (i == linkFlagSlot || levelMovedUnlinked || (changeFlag != nullptr && *changeFlag))
            linkOffset = (double) slotValue (partnerLevelSlot) - (double) slotValue (ownLevelSlot);
    }

    enabledValueChanged (value);
}

void VertSlider::enabledValueChanged (juce::Value& value)
{
    if (enableSlot < 0 || ref::Registry::indexOf (*this, value) != enableSlot)
        return;
    const bool b = (bool) value.getValue();
    setEnabled (enableInverted ? ! b : b);
}

void VertSlider::valueChanged()
{
    Slider::valueChanged();

    // A fader moved by its partner does not move the partner back: at a limit the two
    // would otherwise push each other away from where the user put them.
    if (followingPartner || partner == nullptr || linkButton == nullptr || ! linkButton->getToggleState())
        return;

    const auto range = getRange();
    const double target = juce::jlimit (range.getStart(), range.getEnd(), getValue() + linkOffset);
    if (partner->getValue() != target)
    {
        partner->followingPartner = true;
        partner->setValue (target, juce::sendNotificationSync);
        partner->followingPartner = false;
    }
}

int VertSlider::thumbTop() const
{
    const int H = getHeight();
    const int thumbH = thumbImages[0].height;
    return H - juce::roundToInt ((H - thumbH) * proportion()) - thumbH;
}

void VertSlider::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int W = getWidth(), H = getHeight();
    const int trackW = trackImages[0].width;
    const int trackX = (W - trackW) / 2;
    const int thumbH = thumbImages[0].height;
    const double p = proportion();
    const int top = thumbTop();
    const int centre = top + thumbH / 2;
    const auto trackArea = snapToPixelGrid (juce::Rectangle<int> (trackX, 0, trackW, H).toFloat(), scale);

    if (isEnabled())
    {
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (0, 0, W, centre);
            trackImages[0].draw (g, scale, trackArea, stretchToFit);
        }
        if (p > 0.0)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (0, centre, W, H - centre);
            fillImage.draw (g, scale, trackArea, stretchToFit);
        }
    }
    else
    {
        const auto& disabledTrack = trackImages[1].isEmpty() ? trackImages[0] : trackImages[1];
        disabledTrack.draw (g, scale, trackArea, stretchToFit);
    }

    const MultiRes* thumb = &thumbImages[0];
    if (! isEnabled() && ! thumbImages[2].isEmpty())
        thumb = &thumbImages[2];
    else if (isMouseButtonDown() && ! thumbImages[1].isEmpty())
        thumb = &thumbImages[1];
    thumb->draw (g, scale, juce::Rectangle<int> (0, top, W, thumbH).toFloat(), doNotResize);
}

void VertSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);

    if (! e.mods.isCommandDown())
        return;

    const int top = thumbTop();
    if (e.x > 0 && e.x < getWidth() && e.y > top && e.y < top + thumbImages[0].height)
        setValue (0.0, juce::sendNotificationSync);
}

// ---- InvisibleVertSlider -------------------------------------------------------------

InvisibleVertSlider::InvisibleVertSlider (std::vector<ref::IdentityPath> paths, double minimum, double maximum,
                                          std::function<void (bool)> callback, MultiRes thumb)
    : Slider (std::move (paths)), thumbImage (std::move (thumb)), dragCallback (std::move (callback))
{
    makeBareVertical (*this, minimum, maximum);
}

InvisibleVertSlider::~InvisibleVertSlider() = default;

juce::Rectangle<int> InvisibleVertSlider::getSliderArea (juce::Rectangle<int> bounds)
{
    const int thumbH = thumbImage.height;
    return { bounds.getX(), bounds.getY() + thumbH / 2, bounds.getWidth(), bounds.getHeight() - thumbH };
}

juce::Rectangle<int> InvisibleVertSlider::getThumbRectangle() const
{
    const int H = getHeight(), thumbH = thumbImage.height;
    return { 0, (H - thumbH) - juce::roundToInt (proportion() * (H - thumbH)) - 1, getWidth(), thumbH };
}

void InvisibleVertSlider::paint (juce::Graphics& g)
{
    thumbImage.draw (g, g.getInternalContext().getPhysicalPixelScaleFactor(), getThumbRectangle().toFloat(), doNotResize);
}

void InvisibleVertSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! getThumbRectangle().contains (e.getPosition()))
        return;

    juce::Slider::mouseDown (e);
    dragging = true;
    if (dragCallback)
        dragCallback (true);
}

void InvisibleVertSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Only a drag that started on the thumb moves the value.
    if (dragging)
        juce::Slider::mouseDrag (e);
}

void InvisibleVertSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    if (! dragging)
        return;
    dragging = false;
    if (dragCallback)
        dragCallback (false);
}

} // namespace varsel::component
