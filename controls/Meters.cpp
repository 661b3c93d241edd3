#include "Meters.h"

#include <app/ZTLookAndFeel.h>

#include <cstdlib>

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
    setLevel (valueFunction ? valueFunction (*this) : (float) (double) value.getValue());
}

juce::Rectangle<int> Meter::setLevel (float newLevel)
{
    // The bar is opaque and both pictures span it, so only the rows the edge of the lit
    // part crosses change.
    const auto edgeOf = [this] (const juce::Rectangle<int>& lit) { return downward ? lit.getBottom() : lit.getY(); };
    const int from = edgeOf (getLitArea());
    level = newLevel;
    const int to = edgeOf (getLitArea());
    if (from == to)
        return {};
    const juce::Rectangle<int> band (0, juce::jmin (from, to), getWidth(), std::abs (to - from));
    repaint (band);
    return band;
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
    float newLevel = (float) (double) value.getValue();
    if (reference != 0.0f)
        newLevel = reference - newLevel;
    if (newLevel != level)
        setLevel (newLevel);
}

juce::Rectangle<int> RotaryMeter::setLevel (float newLevel)
{
    const auto proportionOf = [this] (float l) {
        return maximum <= minimum ? 0.0f : (juce::jlimit (minimum, maximum, l) - minimum) / (maximum - minimum);
    };
    const float from = proportionOf (level), to = proportionOf (newLevel);
    juce::Rectangle<float> area;
    if (from == to)
        level = newLevel;
    else if (from > 0.0f && to > 0.0f)
    {
        // Both segments end on the ring; only the arc between the two ends changes.
        const float x = ((float) getWidth() - 2.0f * radius) / 2.0f;
        const float y = ((float) getHeight() - 2.0f * radius) / 2.0f;
        juce::Path arc;
        arc.addPieSegment (x, y, 2.0f * radius, 2.0f * radius, juce::degreesToRadians (startAngle + (endAngle - startAngle) * from),
                           juce::degreesToRadians (startAngle + (endAngle - startAngle) * to), 1.0f - thickness / radius);
        area = arc.getBounds();
    }
    else
    {
        const auto before = getSegment().getBounds();
        level = newLevel;
        const auto after = getSegment().getBounds();
        area = before.isEmpty() ? after : (after.isEmpty() ? before : before.getUnion (after));
    }
    level = newLevel;
    if (area.isEmpty())
        return {};
    // Antialiased edges reach into the next pixel.
    const auto band = area.getSmallestIntegerContainer().expanded (1);
    repaint (band);
    return band;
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
    if (isClipped == clipped && isColourSpecified (juce::Label::backgroundColourId))
        return;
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
