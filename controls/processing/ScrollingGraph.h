#pragma once

#include <controls/DeviceRoot.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>

#include <params/Identity.h>

#include <functional>
#include <vector>

namespace varsel::component
{

// One trace of a level graph: samples newest first, at most `capacity` of them.
class GraphHistory
{
public:
    struct Sample
    {
        juce::uint32 timeMs;
        float value;
    };

    static constexpr std::size_t capacity = 1000;
    // How fast the traces scroll, in pixels per millisecond.
    static constexpr float pixelsPerMs = 0.08f;

    GraphHistory (float minimum, float maximum);

    // Adds a sample as the newest, dropping the oldest when the history is full.
    void add (juce::uint32 timeMs, float value);

    float valueToY (float value, juce::Rectangle<float> area) const;

    // Traces the samples from the right edge leftwards as they lie at `now`, drops the
    // ones that have left the area (keeping the first past its left edge) and returns
    // the x where the trace ends. The history must not be empty.
    float buildPath (juce::Path& path, juce::Rectangle<float> area, juce::uint32 now);

    // Strokes the trace, optionally filled down to the bottom edge.
    void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::uint32 now, juce::Colour outline, float thickness,
               bool filled, juce::Colour fill);

    float minimum;
    float maximum;
    std::vector<Sample> samples;
};

// What both level graphs share: the bindings, the per-tick sampling rule, the threshold
// line and the handle placement. A graph is in its device root's tick list from
// construction to destruction.
class LevelGraphBase : public Component,
                       public ref::ListeningPropertyBinder,
                       public DeviceRootReferrer,
                       public Distributor::Listener
{
public:
    // Source of the millisecond clock the samples are stamped with.
    using Clock = std::function<juce::uint32()>;

    LevelGraphBase (std::vector<ref::IdentityPath> valuePaths, const ref::IdentityPath& thresholdPath, DeviceRoot* root,
                    float minimum, float maximum, float thresholdMinimum, float thresholdMaximum);
    ~LevelGraphBase() override;

    void tick() override;
    void valueChanged (juce::Value&) override;
    void resized() override;

    void setThresholdHighlighted (bool highlighted);
    // The row the threshold line is drawn at (its centre half a pixel above).
    int thresholdRow() const;
    // Places a threshold handle (a sibling of the graph) so that its thumb travels over
    // the threshold range on the graph's scale.
    void mapToArea (InvisibleVertSlider& handle) const;

    // A sample is taken at most this long after the previous one while nothing changes.
    static constexpr juce::uint32 idleSampleMs = 100;

    Clock clock;
    float minimum;
    float maximum;
    bool sampleNow = true;
    int thresholdIndex = -1;
    float thresholdMinimum;
    float thresholdMaximum;
    float threshold;
    bool thresholdHighlighted = false;
    juce::Colour backgroundColour;
    juce::Colour thresholdColour;

protected:
    // Reads the bound values and adds one sample to every history, stamped `now`;
    // false (and nothing added) unless every value it reads is bound.
    virtual bool addSamples (juce::uint32 now) = 0;
    virtual bool hasSamples() const = 0;
    virtual const GraphHistory& timingHistory() const = 0;

    // The bound value of slot i as a float; 0 when the slot is not bound.
    float boundValue (std::size_t slot) const;
    // Whether the first `count` slots are all bound.
    bool slotsBound (std::size_t count) const;
    void paintThreshold (juce::Graphics& g);
};

// The compressor's and expander's graph: the input level (filled) and one derived trace.
class ScrollingGraph : public LevelGraphBase
{
public:
    using Curve = std::function<float (float, float, float)>;

    ScrollingGraph (std::vector<ref::IdentityPath> valuePaths, const ref::IdentityPath& thresholdPath, DeviceRoot* root,
                    Curve curve, float minimum, float maximum, float thresholdMinimum, float thresholdMaximum,
                    int traceColourId);
    ~ScrollingGraph() override;

    void paint (juce::Graphics&) override;

    GraphHistory input;
    GraphHistory trace;
    juce::Colour inputColour;
    juce::Colour traceColour;
    Curve curve;

protected:
    bool addSamples (juce::uint32 now) override;
    bool hasSamples() const override { return ! input.samples.empty(); }
    const GraphHistory& timingHistory() const override { return input; }
};

// The ducker's graph: the key input, the ducker's gain and the ducked output (filled).
class DuckerScrollingGraph : public LevelGraphBase
{
public:
    using Curve2 = std::function<float (float, float)>;
    using Curve3 = std::function<float (float, float, float)>;

    DuckerScrollingGraph (std::vector<ref::IdentityPath> valuePaths, const ref::IdentityPath& thresholdPath, DeviceRoot* root,
                          Curve2 secondCurve, Curve3 thirdCurve, float minimum, float maximum, float thresholdMinimum,
                          float thresholdMaximum);
    ~DuckerScrollingGraph() override;

    void paint (juce::Graphics&) override;

    GraphHistory key;
    GraphHistory second;
    GraphHistory third;
    juce::Colour keyColour;
    juce::Colour secondColour;
    juce::Colour thirdColour;
    Curve2 secondCurve;
    Curve3 thirdCurve;

protected:
    bool addSamples (juce::uint32 now) override;
    bool hasSamples() const override { return ! key.samples.empty(); }
    const GraphHistory& timingHistory() const override { return key; }
};

} // namespace varsel::component
