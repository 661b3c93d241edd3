#include "ScrollingGraph.h"

#include <app/ZTLookAndFeel.h>

#include <cmath>

namespace varsel::component
{

// ---- GraphHistory --------------------------------------------------------------------

GraphHistory::GraphHistory (float min, float max) : minimum (min), maximum (max)
{
    samples.reserve (capacity);
}

void GraphHistory::add (juce::uint32 timeMs, float value)
{
    if (samples.size() >= capacity)
        samples.resize (capacity - 1);
    samples.insert (samples.begin(), Sample { timeMs, value });
}

float GraphHistory::valueToY (float value, juce::Rectangle<float> area) const
{
    return area.getY() + area.getHeight() - (value - minimum) / (maximum - minimum) * area.getHeight();
}

float GraphHistory::buildPath (juce::Path& path, juce::Rectangle<float> area, juce::uint32 now)
{
    const float right = area.getRight(), left = area.getX();
    path.startNewSubPath (right, valueToY (samples.front().value, area));

    float x = right;
    std::size_t visited = 0;
    while (visited < samples.size() && x > left)
    {
        const auto& s = samples[visited];
        const juce::uint32 age = now - s.timeMs;
        x = juce::jmax (left, right - (float) age * pixelsPerMs);
        path.lineTo (x, valueToY (s.value, area));
        ++visited;
    }

    // What lies beyond the left edge is never drawn again.
    samples.resize (visited);
    return x;
}

void GraphHistory::draw (juce::Graphics& g, juce::Rectangle<float> area, juce::uint32 now, juce::Colour outline,
                         float thickness, bool filled, juce::Colour fill)
{
    if (samples.empty())
        return;

    juce::Path path;
    const float endX = buildPath (path, area, now);
    if (filled)
    {
        path.lineTo (endX, area.getBottom());
        path.lineTo (area.getRight(), area.getBottom());
        path.closeSubPath();
        g.setColour (fill);
        g.fillPath (path);
    }
    g.setColour (outline);
    g.strokePath (path, juce::PathStrokeType (thickness));
}

// ---- LevelGraphBase ------------------------------------------------------------------

namespace
{

// The value paths, then the threshold path unless it is one of them already.
std::vector<ref::IdentityPath> boundList (std::vector<ref::IdentityPath> values, const ref::IdentityPath& thresholdPath)
{
    if (std::find (values.begin(), values.end(), thresholdPath) == values.end())
        values.push_back (thresholdPath);
    return values;
}

int thresholdPosition (const std::vector<ref::IdentityPath>& list, const ref::IdentityPath& thresholdPath)
{
    const auto it = std::find (list.begin(), list.end(), thresholdPath);
    return it == list.end() ? -1 : (int) std::distance (list.begin(), it);
}

} // namespace

LevelGraphBase::LevelGraphBase (std::vector<ref::IdentityPath> valuePaths, const ref::IdentityPath& thresholdPath,
                                DeviceRoot* root, float min, float max, float thresholdMin, float thresholdMax)
    : ref::ListeningPropertyBinder (boundList (std::move (valuePaths), thresholdPath)),
      DeviceRootReferrer (root),
      clock ([] { return juce::Time::getMillisecondCounter(); }),
      minimum (min),
      maximum (max),
      thresholdMinimum (thresholdMin),
      thresholdMaximum (thresholdMax),
      threshold (thresholdMin)
{
    thresholdIndex = thresholdPosition (paths, thresholdPath);
    backgroundColour = findColour (ZTLookAndFeel::panelBackgroundColourId);
    thresholdColour = findColour (ZTLookAndFeel::graphMarkerColourId);
    setOpaque (true);

    if (deviceRoot != nullptr)
        deviceRoot->addTickListener (this);
}

LevelGraphBase::~LevelGraphBase()
{
    if (deviceRoot != nullptr)
        deviceRoot->removeTickListener (this);
}

float LevelGraphBase::boundValue (std::size_t slot) const
{
    if (slot >= bound.size() || bound[slot] == nullptr)
        return 0.0f;
    return (float) (double) bound[slot]->getValueObject().getValue();
}

bool LevelGraphBase::slotsBound (std::size_t count) const
{
    if (bound.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (bound[i] == nullptr)
            return false;
    return true;
}

void LevelGraphBase::tick()
{
    const juce::uint32 now = clock();
    const auto& history = timingHistory();
    const juce::uint32 age = history.samples.empty() ? now : now - history.samples.front().timeMs;

    if (sampleNow || age > idleSampleMs)
    {
        // Only a graph with every value it reads bound takes samples.
        if (! addSamples (now))
            return;
        sampleNow = false;
        repaint();
        return;
    }

    // The traces follow the clock: move them on while they can be seen, at the tick's rate.
    if (hasSamples() && isShowing())
        repaint();
}

void LevelGraphBase::valueChanged (juce::Value& value)
{
    const int i = ref::Registry::indexOf (*this, value);
    if (i >= 0 && i < 3)
        sampleNow = true;
    if (i >= 0 && i == thresholdIndex)
    {
        threshold = (float) (double) value.getValue();
        repaint();
    }
}

void LevelGraphBase::resized()
{
    repaint();
}

void LevelGraphBase::setThresholdHighlighted (bool highlighted)
{
    if (highlighted == thresholdHighlighted)
        return;
    thresholdHighlighted = highlighted;
    repaint();
}

int LevelGraphBase::thresholdRow() const
{
    const float h = (float) getHeight();
    return (int) std::nearbyint (h - (threshold - minimum) / (maximum - minimum) * h);
}

void LevelGraphBase::paintThreshold (juce::Graphics& g)
{
    if (thresholdIndex < 0)
        return;
    const float row = (float) thresholdRow();
    g.setColour (thresholdColour);
    g.drawLine (0.0f, row - 0.5f, (float) getWidth(), row - 0.5f, thresholdHighlighted ? 2.0f : 1.0f);
}

void LevelGraphBase::mapToArea (InvisibleVertSlider& handle) const
{
    const auto g = getBounds();
    const int tw = handle.thumbImage.width, th = handle.thumbImage.height;
    const auto rowOf = [&] (float v) {
        return (int) std::nearbyint ((float) g.getHeight() - (v - minimum) / (maximum - minimum) * (float) g.getHeight());
    };
    const int rowLow = rowOf (thresholdMinimum), rowHigh = rowOf (thresholdMaximum);
    handle.setBounds (g.getX() + g.getWidth() - tw / 2 - 50, g.getY() + rowHigh - th / 2, tw, rowLow - rowHigh + th);
}

// ---- ScrollingGraph ------------------------------------------------------------------

ScrollingGraph::ScrollingGraph (std::vector<ref::IdentityPath> valuePaths, const ref::IdentityPath& thresholdPath,
                                DeviceRoot* root, Curve traceCurve, float min, float max, float thresholdMin,
                                float thresholdMax, int traceColourId)
    : LevelGraphBase (std::move (valuePaths), thresholdPath, root, min, max, thresholdMin, thresholdMax),
      input (min, max),
      trace (min, max),
      inputColour (findColour (ZTLookAndFeel::accentColourId)),
      traceColour (findColour (traceColourId)),
      curve (std::move (traceCurve))
{
}

ScrollingGraph::~ScrollingGraph() = default;

bool ScrollingGraph::addSamples (juce::uint32 now)
{
    if (! slotsBound (3))
        return false;
    const float a = boundValue (0), b = boundValue (1), c = boundValue (2);
    input.add (now, a);
    trace.add (now, curve (a, b, c));
    return true;
}

void ScrollingGraph::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const auto now = clock();
    g.fillAll (backgroundColour);

    input.draw (g, area, now, inputColour, 1.5f, true, inputColour.interpolatedWith (backgroundColour, 0.75f));
    if (! trace.samples.empty())
    {
        juce::Path path;
        trace.buildPath (path, area, now);
        g.setColour (traceColour);
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }
    paintThreshold (g);
}

// ---- DuckerScrollingGraph ------------------------------------------------------------

DuckerScrollingGraph::DuckerScrollingGraph (std::vector<ref::IdentityPath> valuePaths, const ref::IdentityPath& thresholdPath,
                                            DeviceRoot* root, Curve2 second2, Curve3 third3, float min, float max,
                                            float thresholdMin, float thresholdMax)
    : LevelGraphBase (std::move (valuePaths), thresholdPath, root, min, max, thresholdMin, thresholdMax),
      key (min, max),
      second (min, max),
      third (min, max),
      keyColour (findColour (ZTLookAndFeel::blueAccentColourId)),
      secondColour (findColour (ZTLookAndFeel::orangeAccentColourId)),
      thirdColour (findColour (ZTLookAndFeel::accentColourId)),
      secondCurve (std::move (second2)),
      thirdCurve (std::move (third3))
{
}

DuckerScrollingGraph::~DuckerScrollingGraph() = default;

bool DuckerScrollingGraph::addSamples (juce::uint32 now)
{
    if (! slotsBound (4))
        return false;
    const float v0 = boundValue (0), v1 = boundValue (1), v2 = boundValue (2), v3 = boundValue (3);
    key.add (now, v0);
    second.add (now, secondCurve (v0, v1));
    third.add (now, thirdCurve (v1, v2, v3));
    return true;
}

void DuckerScrollingGraph::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const auto now = clock();
    g.fillAll (backgroundColour);

    third.draw (g, area, now, thirdColour, 1.5f, true, thirdColour.interpolatedWith (backgroundColour, 0.75f));
    key.draw (g, area, now, keyColour, 1.0f, false, {});
    second.draw (g, area, now, secondColour, 1.0f, false, {});
    paintThreshold (g);
}

} // namespace varsel::component
