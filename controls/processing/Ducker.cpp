#include "Ducker.h"

#include "controls/processing/Dynamics.h"

#include <controls/Artwork.h>

#include <app/Fonts.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component
{

namespace
{

ref::IdentityPath rel (const juce::Identifier& id)
{
    return ref::IdentityPath (id, true);
}

float meterValue (Meter& meter, std::size_t slot)
{
    if (slot >= meter.bound.size() || meter.bound[slot] == nullptr)
        return 0.0f;
    return (float) (double) meter.bound[slot]->getValueObject().getValue();
}

Knob duckerKnob (ref::IdentityPath path, double minimum, double maximum, std::function<Knob::ValueDisplay (double)> display,
                 const juce::String& unit)
{
    return Knob (tooltips::TooltipRange::none, { std::move (path) }, processing::knobImage(), minimum, maximum, 33.0f, 2.7f,
                 -141.0f, 141.0f, true, makeFont (16.0f), std::move (display), unit);
}

struct KeyButtonRow
{
    const char* text;
    juce::uint8 mask;
};

// Two bits for each stereo source.
const KeyButtonRow keyButtonRows[] = { { "Input 1", 1 }, { "Input 2", 2 }, { "Aux in", 12 }, { "Mobile in", 48 } };

} // namespace

// ---- DuckerKnobsPanel ----------------------------------------------------------------

DuckerKnobsPanel::DuckerKnobsPanel (ref::IdentityPath thresholdPath, ref::IdentityPath reductionPath,
                                    ref::IdentityPath attackPath, ref::IdentityPath releasePath, double thresholdMin,
                                    double thresholdMax, double reductionMin, double reductionMax, double attackMin,
                                    double attackMax, double releaseMin, double releaseMax)
    : Panel (MultiRes(), false),
      threshold (duckerKnob (std::move (thresholdPath), thresholdMin, thresholdMax, nullptr, juce::translate ("dB"))),
      gainReduction (duckerKnob (std::move (reductionPath), reductionMin, reductionMax, nullptr, juce::translate ("dB"))),
      attack (duckerKnob (std::move (attackPath), attackMin, attackMax, timeDisplay, {})),
      release (duckerKnob (std::move (releasePath), releaseMin, releaseMax, timeDisplay, {}))
{
    const juce::String texts[] = { juce::translate ("Threshold"), juce::translate ("Gain reduction"), juce::translate ("Attack"),
                                   juce::translate ("Release") };
    for (std::size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setText (texts[i], juce::dontSendNotification);
        captions[i].setFont (makeFont (15.0f));
        captions[i].setJustificationType (juce::Justification::centred);
        addAndMakeVisible (captions[i]);
    }
    for (auto* knob : { &threshold, &gainReduction, &attack, &release })
        addAndMakeVisible (*knob);
}

DuckerKnobsPanel::~DuckerKnobsPanel() = default;

void DuckerKnobsPanel::resized()
{
    layoutKnobRow (*this, captions, { &threshold, &gainReduction, &attack, &release });
}

// ---- DuckerMeterPanel ----------------------------------------------------------------

DuckerMeterPanel::DuckerMeterPanel (ref::IdentityPath firstPath, std::vector<ref::IdentityPath> secondPaths,
                                    std::vector<ref::IdentityPath> thirdPaths, std::array<MultiRes, 2> firstImages,
                                    std::array<MultiRes, 2> secondImages, std::array<MultiRes, 2> thirdImages,
                                    LevelFunction secondFunction, LevelFunction thirdFunction, MultiRes firstScaleImage,
                                    MultiRes secondScaleImage, const juce::String& topCaption,
                                    const juce::String& firstCaption, const juce::String& thirdCaption,
                                    const juce::String& buttonsCaption, int channel,
                                    std::array<ref::IdentityPath, 4> buttonPaths)
    : Panel (MultiRes(), false),
      first ({ std::move (firstPath) }, -60.0f, 0.0f, std::move (firstImages), nullptr, false),
      second (std::move (secondPaths), -60.0f, 0.0f, std::move (secondImages), std::move (secondFunction), true),
      third (std::move (thirdPaths), -60.0f, 0.0f, std::move (thirdImages), std::move (thirdFunction), false),
      firstScale (std::move (firstScaleImage), true, doNotResize),
      secondScale (std::move (secondScaleImage), true, doNotResize)
{
    const juce::String texts[] = { topCaption, firstCaption, thirdCaption, buttonsCaption };
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i].setText (texts[i], juce::dontSendNotification);

    for (std::size_t i = 0; i < keyButtons.size(); ++i)
        keyButtons[i] = std::make_unique<VarselBitfieldButton> (std::vector<ref::IdentityPath> { std::move (buttonPaths[i]) },
                                                                keyButtonRows[i].mask, juce::String(), makeFont (13.0f));

    addAndMakeVisible (firstScale);
    addAndMakeVisible (secondScale);
    for (auto& label : labels)
        addAndMakeVisible (label);
    addAndMakeVisible (first);
    addAndMakeVisible (second);
    addAndMakeVisible (third);
    addAndMakeVisible (*keyButtons[input1]);
    addAndMakeVisible (*keyButtons[input2]);
    // A strip's own signal is never offered as its key source.
    if (channel != mobileInChannel)
        addAndMakeVisible (*keyButtons[mobileIn]);
    if (channel != auxInChannel)
        addAndMakeVisible (*keyButtons[auxIn]);

    for (auto& label : labels)
        label.setFont (makeFont (15.0f));
}

DuckerMeterPanel::~DuckerMeterPanel() = default;

void DuckerMeterPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int top = juce::jmin (h, 20);
    int rest = h - top;
    const int ma = juce::jmin (rest, 340);
    rest -= ma;

    layoutMeterColumn (*this, { &first, &second, &third }, { &firstScale, &secondScale }, { &labels[0], &labels[1], &labels[2] }, ma);

    const int ka = juce::jmin (rest, 140);
    const int s = juce::jmin (ka, 20);
    meterLabelLayout (labels[3], { 0, h - ka + s, w, 0 });
    const int ch = juce::jmin (ka - s, 30);
    const int y1 = h - ka + s + ch;
    const int rh = juce::jmin (ka - s - ch, 30);

    for (std::size_t i = 0; i < keyButtons.size(); ++i)
        keyButtons[i]->setButtonText (keyButtonRows[i].text);
    keyButtons[input1]->setBounds (15, y1, 80, 25);
    keyButtons[auxIn]->setBounds (15, y1 + rh, 80, 25);
    keyButtons[input2]->setBounds (100, y1, 80, 25);
    keyButtons[mobileIn]->setBounds (100, y1 + rh, 80, 25);
}

// ---- DuckerComponent -----------------------------------------------------------------

DuckerComponent::DuckerComponent (ref::Identity* owner, DeviceRoot* root, int channel)
    : PluginBaseComponent (rel (ids::Ducker), owner, root, rel (ids::Active), juce::translate ("Ducker"),
                           { "ducker", {}, blockGroupPath (owner, ids::Ducker) },
                           artwork::picture ("proc_background_dynamics")),
      knobsPanel (rel (ids::Threshold), rel (ids::GainReduction), rel (ids::Attack), rel (ids::Release), -60.0, -1.0, 1.0, 30.0,
                  1.0, 1000.0, 10.0, 8000.0),
      metersPanel (rel (ids::InLevel), { rel (ids::Gain) }, { rel (ids::LeftLevel), rel (ids::RightLevel), rel (ids::Gain) },
                   processing::levelMeterImages(),
                   { artwork::picture ("proc_meter_track"), artwork::picture ("proc_meter_compressor_lit") },
                   processing::levelMeterImages(), [] (Meter& m) { return meterValue (m, 0); },
                   [] (Meter& m) { return (meterValue (m, 0) + meterValue (m, 1)) * 0.5f + meterValue (m, 2); },
                   artwork::picture ("proc_scale_left"), artwork::picture ("proc_scale_right"), juce::translate ("GR"),
                   juce::translate ("Source"), juce::translate ("Out"), juce::translate ("Source"), channel,
                   { rel (ids::DuckerButtons), rel (ids::DuckerButtons), rel (ids::DuckerButtons), rel (ids::DuckerButtons) }),
      graph ({ rel (ids::InLevel), rel (ids::Gain), rel (ids::LeftLevel), rel (ids::RightLevel) }, rel (ids::Threshold), root,
             [] (float, float gain) { return gain; },
             [] (float gain, float left, float right) { return gain + (left + right) / 2.0f; }, -66.0f, 0.0f, -60.0f, -1.0f),
      thresholdHandle ({ rel (ids::Threshold) }, -60.0, -1.0, [this] (bool dragging) { graph.setThresholdHighlighted (dragging); },
                       artwork::picture ("proc_threshold_thumb"))
{
    addAndMakeVisible (metersPanel);
    addAndMakeVisible (knobsPanel);
    addAndMakeVisible (graph);
    addAndMakeVisible (thresholdHandle);
    resized();
}

DuckerComponent::~DuckerComponent() = default;

void DuckerComponent::resized()
{
    PluginBaseComponent::resized();
    layoutDynamicsPanel (*this, metersPanel, knobsPanel, graph, thresholdHandle);
}

} // namespace varsel::component
