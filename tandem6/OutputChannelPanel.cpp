#include "tandem6/OutputChannelPanel.h"

#include "tandem6/StripParts.h"

#include <app/Fonts.h>
#include <controls/OptionTables.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{

OutputChannelPanel::OutputChannelPanel (tooltips::TooltipRange range, const juce::Identifier& group, MultiRes titlePicture,
                                        bool withMute)
    : NamedPanel (tooltips::idRange (range, 1, 3), artwork::picture ("t6_output_strip"), std::move (titlePicture)),
      ref::ListeningPropertyBinder (ref::IdentityPath (group, true)),
      tooltip (range),
      leftMeter (rel (ids::LeftLevel), -60.0f, 0.0f, meterPictures ("t6_output_meter"), {}, false),
      rightMeter (rel (ids::RightLevel), -60.0f, 0.0f, meterPictures ("t6_output_meter"), {}, false),
      scale (artwork::picture ("t6_output_scale"), true, doNotResize),
      divider (artwork::picture ("t6_output_divider"), true, doNotResize),
      fader (rel (ids::Volume), -60.0, 0.0, faderTracks ("150"), faderFill ("150"), faderThumbs(), nullptr, nullptr, nullptr),
      sourceSelector (rel (ids::Source), mixerSourceOptions())
{
    setOpaque (true);
    for (juce::Component* child : std::initializer_list<juce::Component*> { &sourceSelector, &divider, &scale, &fader, &leftMeter, &rightMeter })
        addAndMakeVisible (child);
    if (withMute)
    {
        muteSwitch = std::make_unique<Button> (tooltips::TooltipRange::none, rel (ids::Mute), switchPictures ("t6_output_mute"), true,
                                               false, juce::translate ("MUTE"), plainCaption(), makeFont (12.0f), 0);
        addAndMakeVisible (*muteSwitch);
    }
    setSize (102, 288);
}

OutputChannelPanel::~OutputChannelPanel() = default;

void OutputChannelPanel::setConnectionIndicator (ref::IdentityPath path, MultiRes picture)
{
    indicatorPicture = std::make_unique<Picture> (tooltips::singleId (tooltip, 3), std::move (picture), false, doNotResize);
    addAndMakeVisible (*indicatorPicture);
    const auto own = paths.empty() ? ref::IdentityPath() : paths.front();
    indicatorSlot = ref::Registry::add (*this, ref::resolvePath (own, path));
    connectedValue = 1;
    showConnectedState (0);
    resized();
}

void OutputChannelPanel::showConnectedState (int value)
{
    const bool shown = value == connectedValue;
    for (juce::Component* child : std::initializer_list<juce::Component*> { &leftMeter, &rightMeter, &scale, &divider, &fader, &sourceSelector })
        child->setVisible (shown);
    if (muteSwitch != nullptr)
        muteSwitch->setVisible (shown);
    if (indicatorPicture != nullptr)
        indicatorPicture->setVisible (! shown);
}

void OutputChannelPanel::valueChanged (juce::Value& value)
{
    if (indicatorSlot >= 0 && ref::Registry::indexOf (*this, value) == indicatorSlot)
        showConnectedState ((int) value.getValue());
}

void OutputChannelPanel::resized()
{
    NamedPanel::resized();
    const int w = getWidth(), h = getHeight();
    sourceSelector.setBounds (13, 39, juce::jmax (0, w - 17), 29);
    leftMeter.setBounds (40, 87, 9, 150);
    rightMeter.setBounds (50, 87, 9, 150);
    divider.setBounds (49, 87, 1, 150);
    scale.setBounds (25 + (9 - scale.images.width) / 2, 87 + (150 - scale.images.height) / 2, scale.images.width, scale.images.height);
    fader.setBounds (w - 29, 87, 20, 150);
    if (indicatorPicture != nullptr)
        indicatorPicture->setBounds (8, 33, juce::jmax (0, w - 16), juce::jmax (0, h - 66));
    if (muteSwitch != nullptr)
        muteSwitch->setBounds (26, h - 34, 55, 26);
}

} // namespace varsel::component::tandem6
