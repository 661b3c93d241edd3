#pragma once

#include "controls/processing/PluginBase.h"
#include "controls/processing/ScrollingGraph.h"

#include <controls/TextButtons.h>

namespace varsel::component
{

// The ducker's knob row: threshold, gain reduction, attack and release.
class DuckerKnobsPanel : public Panel
{
public:
    DuckerKnobsPanel (ref::IdentityPath thresholdPath, ref::IdentityPath reductionPath, ref::IdentityPath attackPath,
                      ref::IdentityPath releasePath, double thresholdMin, double thresholdMax, double reductionMin,
                      double reductionMax, double attackMin, double attackMax, double releaseMin, double releaseMax);
    ~DuckerKnobsPanel() override;

    void resized() override;

    std::array<juce::Label, 4> captions;
    Knob threshold;
    Knob gainReduction;
    Knob attack;
    Knob release;
};

// The ducker's meter column with the key-source buttons in place of a knob.
class DuckerMeterPanel : public Panel
{
public:
    using LevelFunction = std::function<float (Meter&)>;

    // Key sources, in the order of their buttons.
    enum KeySource { input1 = 0, input2 = 1, auxIn = 2, mobileIn = 3 };
    // The channel numbers of the common strips whose own signal is a key source.
    static constexpr int auxInChannel = 1;
    static constexpr int mobileInChannel = 2;

    DuckerMeterPanel (ref::IdentityPath firstPath, std::vector<ref::IdentityPath> secondPaths,
                      std::vector<ref::IdentityPath> thirdPaths, std::array<MultiRes, 2> firstImages,
                      std::array<MultiRes, 2> secondImages, std::array<MultiRes, 2> thirdImages,
                      LevelFunction secondFunction, LevelFunction thirdFunction, MultiRes firstScale, MultiRes secondScale,
                      const juce::String& topCaption, const juce::String& firstCaption, const juce::String& thirdCaption,
                      const juce::String& buttonsCaption, int channel, std::array<ref::IdentityPath, 4> buttonPaths);
    ~DuckerMeterPanel() override;

    void resized() override;

    // Top caption, under the first meter, under the third meter, over the buttons.
    std::array<juce::Label, 4> labels;
    Meter first;
    Meter second;
    Meter third;
    Picture firstScale;
    Picture secondScale;
    // "Input 1", "Input 2", "Aux in", "Mobile in".
    std::array<std::unique_ptr<VarselBitfieldButton>, 4> keyButtons;
};

// The ducker window's panel; `channel` is the opening common strip's number and decides
// which key sources are offered.
class DuckerComponent : public PluginBaseComponent
{
public:
    DuckerComponent (ref::Identity* owner, DeviceRoot* root, int channel);
    ~DuckerComponent() override;

    void resized() override;

    DuckerKnobsPanel knobsPanel;
    DuckerMeterPanel metersPanel;
    DuckerScrollingGraph graph;
    InvisibleVertSlider thresholdHandle;
};

} // namespace varsel::component
