#include "tandem6/MixerPanel.h"

#include "tandem6/StripParts.h"

#include <app/Fonts.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{

MixerPanel::MixerPanel (tooltips::TooltipRange tooltip, const juce::Identifier& group, const juce::String& title)
    : NamedPanel (tooltips::TooltipRange::none, title, true, ref::makeRelativePath (ids::Name), artwork::picture ("t6_mixer")),
      ref::Identity (group),
      maximizerSwitch (tooltips::singleId (tooltip, 2), rel (ids::Enabled), keyPictures ("t6_maximizer"), true, false,
                       juce::translate ("Maximizer"), accentCaption(), makeFont (12.0f), 0),
      maximizerKnob (tooltips::singleId (tooltip, 3), rel (ids::Volume), artwork::picture ("t6_maximizer_knob"), 0.0, 10.0, 27.0f,
                     2.7f, -141.0f, 141.0f, false, makeFont (13.0f), {}, {}),
      inputRing (ref::IdentityPath (ids::InLevel, true), -60.0f, 0.0f, ZTLookAndFeel::accentColourId, 35.5f, 3.0f, -141.0f, 141.0f,
                 false, 0.0f),
      gainRing (ref::IdentityPath (ids::Gain, true), -60.0f, 0.0f, ZTLookAndFeel::orangeAccentColourId, 40.5f, 3.0f, -141.0f,
                141.0f, true, 0.0f)
{
    setOpaque (true);
    addAndMakeVisible (maximizerSwitch);
    addAndMakeVisible (maximizerKnob);
    addAndMakeVisible (inputRing);
    addAndMakeVisible (gainRing);
    // The rings only show levels; the knob under them takes the mouse.
    inputRing.setInterceptsMouseClicks (false, false);
    gainRing.setInterceptsMouseClicks (false, false);
    setSize (157, 288);
}

MixerPanel::~MixerPanel() = default;

void MixerPanel::resized()
{
    NamedPanel::resized();
    const int w = getWidth(), h = getHeight();
    maximizerSwitch.setBounds ((w - 139) / 2, juce::jmin (39, h), 139, 21);
    const auto& picture = maximizerKnob.image;
    const auto knob = juce::Rectangle<int> ((w - picture.width) / 2, 39 + juce::jmin (48, h - 39), picture.width, picture.height);
    maximizerKnob.setBounds (knob);
    inputRing.setBounds (knob);
    gainRing.setBounds (knob);
}

} // namespace varsel::component::tandem6
