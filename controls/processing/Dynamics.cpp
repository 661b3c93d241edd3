#include "Dynamics.h"

#include <controls/Artwork.h>

#include <app/ZTLookAndFeel.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component
{

namespace
{

ref::IdentityPath rel (const juce::Identifier& id)
{
    return ref::IdentityPath (id, true);
}

// The meter's bound value in the given slot as a float; 0 when the slot is not bound.
float meterValue (Meter& meter, std::size_t slot)
{
    if (slot >= meter.bound.size() || meter.bound[slot] == nullptr)
        return 0.0f;
    return (float) (double) meter.bound[slot]->getValueObject().getValue();
}

float sumOfFirstTwo (Meter& m)
{
    return meterValue (m, 0) + meterValue (m, 1);
}

} // namespace

DynamicsPanelSettings compressorSettings()
{
    return { &ids::Compressor,
             juce::translate ("Compressor"),
             "compressor",
             20.0,
             true,
             false,
             300.0,
             50.0,
             1000.0,
             { rel (ids::Gain), rel (ids::Makeup) },
             [] (Meter& m) { return meterValue (m, 0) - meterValue (m, 1); },
             "proc_meter_compressor_lit",
             juce::translate ("GR"),
             juce::translate ("Source"),
             &ids::Makeup,
             juce::translate ("Makeup gain"),
             20.0,
             &ids::Makeup,
             [] (float, float gain, float makeup) { return gain - makeup; },
             ZTLookAndFeel::orangeAccentColourId };
}

DynamicsPanelSettings expanderSettings()
{
    return { &ids::Expander,
             juce::translate ("Expander"),
             "expander",
             3.0,
             false,
             true,
             200.0,
             1.0,
             1000.0,
             { rel (ids::Gain) },
             nullptr,
             "proc_meter_expander_lit",
             juce::translate ("Expansion"),
             juce::translate ("In"),
             &ids::Reduction,
             juce::translate ("Maximum reduction"),
             60.0,
             &ids::Threshold,
             // Below the threshold the output is the input plus the expander's gain.
             [] (float in, float gain, float threshold) { return threshold > in ? in + gain : in; },
             ZTLookAndFeel::blueAccentColourId };
}

void layoutDynamicsPanel (PluginBaseComponent& panel, juce::Component& meters, juce::Component& knobs,
                          LevelGraphBase& graph, InvisibleVertSlider& handle)
{
    const int w = panel.getWidth(), h = panel.getHeight();
    const int top = juce::jmin (h, 54);
    int rest = h - top;
    rest -= juce::jmin (rest, 24);
    const int left = juce::jmin (w, 752);
    const int band = juce::jmin (rest, 377);

    meters.setBounds (left, top, w - left, rest);
    knobs.setBounds (0, top + band, left, rest - band);
    graph.setBounds (92, top + 37, 588, 315);
    graph.mapToArea (handle);
}

DynamicsComponent::DynamicsComponent (ref::Identity* owner, DeviceRoot* root, DynamicsPanelSettings s)
    : PluginBaseComponent (rel (*s.block), owner, root, rel (ids::Active), s.title,
                           { s.scopeName, {}, blockGroupPath (owner, *s.block) },
                           artwork::picture ("proc_background_dynamics")),
      knobsPanel (rel (ids::Threshold), rel (ids::Ratio), rel (ids::Attack), rel (ids::Release), -60.0, -1.0, 1.0, s.ratioMax,
                  s.wholeRatio, s.decoupledRatio, 1.0, s.attackMax, s.releaseMin, s.releaseMax),
      metersPanel (rel (ids::InLevel), s.reductionPaths, { rel (ids::InLevel), rel (ids::Gain) }, processing::levelMeterImages(),
                   { artwork::picture ("proc_meter_track"), artwork::picture (s.reductionLitImage) },
                   processing::levelMeterImages(), s.reductionFunction, sumOfFirstTwo, artwork::picture ("proc_scale_left"),
                   artwork::picture ("proc_scale_right"), s.topCaption, s.inputCaption, juce::translate ("Out"), s.knobCaption,
                   rel (*s.knobProperty), 0.0, s.knobMax, juce::translate ("dB")),
      graph ({ rel (ids::InLevel), rel (ids::Gain), rel (*s.thirdGraphValue) }, rel (ids::Threshold), root, s.graphCurve, -66.0f,
             0.0f, -60.0f, -1.0f, s.traceColourId),
      thresholdHandle ({ rel (ids::Threshold) }, -60.0, -1.0, [this] (bool dragging) { graph.setThresholdHighlighted (dragging); },
                       artwork::picture ("proc_threshold_thumb"))
{
    addAndMakeVisible (metersPanel);
    addAndMakeVisible (knobsPanel);
    addAndMakeVisible (graph);
    addAndMakeVisible (thresholdHandle);
    resized();
}

DynamicsComponent::~DynamicsComponent() = default;

void DynamicsComponent::resized()
{
    PluginBaseComponent::resized();
    layoutDynamicsPanel (*this, metersPanel, knobsPanel, graph, thresholdHandle);
}

CompressorComponent::CompressorComponent (ref::Identity* owner, DeviceRoot* root)
    : DynamicsComponent (owner, root, compressorSettings())
{
}

CompressorComponent::~CompressorComponent() = default;

ExpanderComponent::ExpanderComponent (ref::Identity* owner, DeviceRoot* root)
    : DynamicsComponent (owner, root, expanderSettings())
{
}

ExpanderComponent::~ExpanderComponent() = default;

} // namespace varsel::component
