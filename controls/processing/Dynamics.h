#pragma once

#include "controls/processing/PluginBase.h"
#include "controls/processing/ScrollingGraph.h"

namespace varsel::component
{

// What sets the compressor and expander panels apart; everything else they share.
struct DynamicsPanelSettings
{
    const juce::Identifier* block;
    juce::String title;
    const char* scopeName;
    double ratioMax;
    bool wholeRatio;
    bool decoupledRatio;
    double attackMax;
    double releaseMin;
    double releaseMax;
    std::vector<ref::IdentityPath> reductionPaths;
    PluginInOutMetersPanel::LevelFunction reductionFunction;
    const char* reductionLitImage;
    juce::String topCaption;
    juce::String inputCaption;
    const juce::Identifier* knobProperty;
    juce::String knobCaption;
    double knobMax;
    const juce::Identifier* thirdGraphValue;
    ScrollingGraph::Curve graphCurve;
    int traceColourId;
};

DynamicsPanelSettings compressorSettings();
DynamicsPanelSettings expanderSettings();

// The arrangement the compressor and expander panels share: frame, knob row, meter
// column, level graph and the threshold handle over the graph.
class DynamicsComponent : public PluginBaseComponent
{
public:
    DynamicsComponent (ref::Identity* owner, DeviceRoot* root, DynamicsPanelSettings settings);
    ~DynamicsComponent() override;

    void resized() override;

    PluginKnobsPanel knobsPanel;
    PluginInOutMetersPanel metersPanel;
    ScrollingGraph graph;
    InvisibleVertSlider thresholdHandle;
};

// Lays out a dynamics-style panel: meter column right, knob row below, graph and handle.
void layoutDynamicsPanel (PluginBaseComponent& panel, juce::Component& meters, juce::Component& knobs,
                          LevelGraphBase& graph, InvisibleVertSlider& handle);

class CompressorComponent : public DynamicsComponent
{
public:
    CompressorComponent (ref::Identity* owner, DeviceRoot* root);
    ~CompressorComponent() override;
};

class ExpanderComponent : public DynamicsComponent
{
public:
    ExpanderComponent (ref::Identity* owner, DeviceRoot* root);
    ~ExpanderComponent() override;
};

} // namespace varsel::component
