#include "Meters.h"

#include <app/ZTLookAndFeel.h>

namespace varsel::component
{

Meter::Meter (std::vector<ref::IdentityPath> paths, float min, float max, std::array<MultiRes, 2> images,
              std::function<float (Meter&)> function, bool isDownward)
    : ref::ListeningPropertyBinder (std::move (paths)), level (min), minimum (min), maximum (max),
      unlitImage (std::move (images[0])), litImage (std::move (images[1])), valueFunction (std::move (function)),
      downward (isDownward)
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
}

Meter::~Meter() = default;

void Meter::valueChanged (juce::Value& value)
{
    level = valueFunction ? valueFunction (*this) : (float) (double) value.getValue();
    repaint();
}

juce::Rectangle<int> Meter::getLitArea() const
{
    const int W = getWidth(), H = getHeight();
    if (maximum <= minimum)
        return downward ? juce::Rectangle<int> (0, 0, W, 0) : juce::Rectangle<int> (0, H, W, 0);
    const float v = juce::jlimit (minimum, maximum, level);
    const float p = (v - minimum) / (maximum - minimum);
    const int e = (int) ((1.0f - p) * (float) H);

    if (downward)
        return { 0, 0, W, e };
    const int y = juce::jmin (e, H);
    return { 0, y, W, H - y };
}

void Meter::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = getLocalBounds().toFloat();

    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    unlitImage.draw (g, scale, bounds, stretchToFit);

    if (const auto lit = getLitArea(); lit.getHeight() > 0)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (lit);
        litImage.draw (g, scale, bounds, stretchToFit);
    }
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
}

RotaryMeter::RotaryMeter (ref::IdentityPath path, float min, float max, int colourId, float ringRadius,
                          float ringThickness, float start, float end, bool startFromEnd, float referenceLevel)
    : ref::ListeningPropertyBinder (std::move (path)), level (min), minimum (min), maximum (max),
      reference (referenceLevel), radius (ringRadius), thickness (ringThickness), colour (findColour (colourId)),
      startAngle (start), endAngle (end), fromEnd (startFromEnd)
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

RotaryMeter::~RotaryMeter() = default;

void RotaryMeter::valueChanged (juce::Value& value)
{
    level = (float) (double) value.getValue();
    if (reference != 0.0f)
        level = reference - level;
    repaint();
}

juce::Path RotaryMeter::getSegment() const
{
    juce::Path segment;
    if (maximum <= minimum)
        return segment;

    const float v = juce::jlimit (minimum, maximum, level);
    const float p = (v - minimum) / (maximum - minimum);
    if (p <= 0.0f)
        return segment;

    const float levelAngle = startAngle + (endAngle - startAngle) * p;
    const float from = fromEnd ? endAngle : startAngle;
    const float x = ((float) getWidth() - 2.0f * radius) / 2.0f;
    const float y = ((float) getHeight() - 2.0f * radius) / 2.0f;
    segment.addPieSegment (x, y, 2.0f * radius, 2.0f * radius, juce::degreesToRadians (from),
                           juce::degreesToRadians (levelAngle), 1.0f - thickness / radius);
    return segment;
}

void RotaryMeter::paint (juce::Graphics& g)
{
    const auto segment = getSegment();
    if (segment.isEmpty())
        return;
    g.setColour (colour);
    g.fillPath (segment);
}

ClipMark::ClipMark (ref::IdentityPath path) : ref::ListeningPropertyBinder (std::move (path))
{
    setOpaque (true);
    setClipped (false);
}

ClipMark::~ClipMark() = default;

void ClipMark::setClipped (bool isClipped)
{
    clipped = isClipped;
    setColour (juce::Label::backgroundColourId,
               findColour (clipped ? ZTLookAndFeel::clipOnColourId : ZTLookAndFeel::clipOffColourId));
    repaint();
}

void ClipMark::valueChanged (juce::Value& value)
{
    // The framework label listens to its text value through the same override.
    if (value.refersToSameSourceAs (getTextValue()))
    {
        juce::Label::valueChanged (value);
        return;
    }
    setClipped ((bool) value.getValue());
}

void ClipMark::mouseUp (const juce::MouseEvent& e)
{
    if (! isEditableOnSingleClick() && isEnabled() && getLocalBounds().contains (e.getPosition()) && ! e.mouseWasDraggedSinceMouseDown()
        && ! e.mods.isPopupMenu())
        setClipped (false);
    juce::Label::mouseUp (e);
}

} // namespace varsel::component
