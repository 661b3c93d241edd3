#include "tandem2/MonitorPanel.h"

#include "tandem2/Tandem2Artwork.h"

#include <app/Fonts.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

Button monitorKey (tooltips::TooltipRange tip, const juce::Identifier& property, const juce::String& pictures,
                   const juce::String& text)
{
    return Button (tip, ref::makeRelativePath (property), art::keySet (pictures), true, false, text, art::plainColours,
                   makeFont (12.0f), 0);
}

} // namespace

MonitorPanel::MonitorPanel (tooltips::TooltipRange tip, ref::IdentityPath path, const juce::String&, DeviceRoot* root)
    : Panel (artwork::picture ("t2_strip_monitor"), false),
      ref::Identity (std::vector<ref::IdentityPath> { std::move (path) }),
      DeviceRootReferrer (root),
      balanceKnob (tooltips::singleId (tip, 2), ref::makeRelativePath (ids::Balance), artwork::picture ("t2_knob_balance"),
                   -100.0, 0.0, 35.0f, 2.5f, -141.0f, 141.0f, false, makeFont (13.0f), {}, {}),
      upperPicture (artwork::picture ("t2_icon_monitor"), false, doNotResize),
      lowerPicture (artwork::picture ("t2_icon_mix"), false, doNotResize),
      microphoneButton (monitorKey (tooltips::singleId (tip, 4), ids::MonitorMicrophone, "t2_key_monitor_mic", {})),
      instrumentButton (monitorKey (tooltips::singleId (tip, 5), ids::MonitorInstrument, "t2_key_monitor_inst", {})),
      dimButton (monitorKey (tooltips::singleId (tip, 6), ids::Dim, "t2_key55", juce::translate ("Dim"))),
      monoButton (monitorKey (tooltips::singleId (tip, 7), ids::Mono, "t2_key55", juce::translate ("Mono")))
{
    const auto style = [this] (juce::Label& label, const char* text) {
        label.setText (juce::translate (text), juce::dontSendNotification);
        label.setFont (makeFont (12.0f));
        label.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::secondaryTextColourId));
        label.setJustificationType (juce::Justification::centred);
        label.setBorderSize ({});
        label.setMinimumHorizontalScale (1.0f);
        addAndMakeVisible (label);
    };
    style (titleLabel, "Input / playback");
    style (leftLabels[0], "Direct");
    style (leftLabels[1], "input signal");
    style (rightLabels[0], "Computer");
    style (rightLabels[1], "audio");
    titleLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));

    for (juce::Component* c : std::initializer_list<juce::Component*> { &balanceKnob, &upperPicture, &lowerPicture,
                                                                         &microphoneButton, &instrumentButton, &dimButton, &monoButton })
        addAndMakeVisible (c);
}

MonitorPanel::~MonitorPanel() = default;

void MonitorPanel::resized()
{
    upperPicture.setBounds (68, 14, 28, 24);
    titleLabel.setBounds (40, 46, 100, 20);
    balanceKnob.setBounds (26, 77, 112, 110);
    leftLabels[0].setBounds (26, 195, 40, 14);
    leftLabels[1].setBounds (13, 208, 70, 14);
    rightLabels[0].setBounds (89, 195, 60, 14);
    rightLabels[1].setBounds (100, 208, 40, 14);
    instrumentButton.setBounds (21, 224, 23, 22);
    microphoneButton.setBounds (48, 224, 23, 22);
    lowerPicture.setBounds (102, 224, 31, 20);
    dimButton.setBounds (25, 256, 55, 26);
    const auto& first = monoButton.images[0];
    const juce::Rectangle<int> box (85, 256, 55, 26);
    monoButton.setBounds (first.isEmpty() ? box : juce::Rectangle<int> (first.width, first.height).withCentre (box.getCentre()));
}

} // namespace varsel::component::tandem2
