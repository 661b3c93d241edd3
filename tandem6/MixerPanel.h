#pragma once

#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>

namespace varsel::component::tandem6
{

// One master mix: the maximizer switch, its amount knob and two rings around the knob for
// the mix's input level and the maximizer's gain.
class MixerPanel : public NamedPanel, public ref::Identity
{
public:
    MixerPanel (tooltips::TooltipRange tooltip, const juce::Identifier& group, const juce::String& title);
    ~MixerPanel() override;

    void resized() override;

    Button maximizerSwitch;
    Knob maximizerKnob;
    RotaryMeter inputRing;
    RotaryMeter gainRing;
};

} // namespace varsel::component::tandem6
