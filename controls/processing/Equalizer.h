#pragma once

#include "controls/processing/PluginBase.h"
#include "controls/processing/ResponseGraph.h"

#include <controls/ComboBox.h>

namespace varsel::component
{

// Biquad coefficients normalised by a0.
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The coefficients of one equaliser band; a disabled band or an unknown type passes
// the signal unchanged.
BiquadCoefficients equalizerBandCoefficients (const ResponseGraph::Band& band, double sampleRate);

// The band's gain in dB at the frequency; never below the floor nor above +120 dB, so
// a notch right on the frequency and a shelf at its steepest stay finite.
double biquadMagnitudeDb (const BiquadCoefficients& c, double frequency, double sampleRate);

// Number of frequencies the equaliser's response is computed at, from 20 Hz to 20 kHz.
inline constexpr int equalizerCurvePoints = 256;
// The lowest gain one band can contribute, in dB.
inline constexpr double equalizerFloorDb = -120.0;

// The equaliser's response: the four bands' gains summed at 256 logarithmically spaced
// frequencies. Points that cannot be computed (no sample rate yet) are left out.
void computeEqualizerCurve (ResponseGraph::Curve& curve, const ResponseGraph::Parameters& parameters);

// One band's strip: on/off button, name and filter type.
class EqualizerBandPanel : public Component, public ref::Identity
{
public:
    EqualizerBandPanel (const juce::Identifier& band, const juce::String& title);
    ~EqualizerBandPanel() override;

    void resized() override;

    Button onOffButton;
    juce::Label titleLabel;
    ComboBox typeSelector;
};

// The four band strips side by side.
class EqualizerBandsPanel : public Panel
{
public:
    EqualizerBandsPanel();
    ~EqualizerBandsPanel() override;

    void resized() override;

    std::array<std::unique_ptr<EqualizerBandPanel>, 4> bands;
};

// The equaliser's input and output meters with its output gain knob.
class EqualizerInOutMetersPanel : public Panel
{
public:
    EqualizerInOutMetersPanel (ref::IdentityPath inputPath, ref::IdentityPath outputPath, const juce::String& inputCaption,
                               const juce::String& outputCaption, const juce::String& knobCaption, ref::IdentityPath knobPath,
                               double knobMin, double knobMax, const juce::String& knobUnit);
    ~EqualizerInOutMetersPanel() override;

    void resized() override;

    // Under the input meter, under the output meter, over the knob.
    std::array<juce::Label, 3> labels;
    Meter input;
    Meter output;
    Picture scale;
    Knob knob;
};

// The equaliser window's panel.
class EqualizerComponent : public PluginBaseComponent
{
public:
    EqualizerComponent (ref::Identity* owner, DeviceRoot* root);
    ~EqualizerComponent() override;

    void resized() override;

    EqualizerBandsPanel bandsPanel;
    EqualizerInOutMetersPanel inOutPanel;
    ResponseGraph graph;
};

} // namespace varsel::component
