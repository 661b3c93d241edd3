#include "tandem2/OutputChannelPanel.h"

#include "tandem2/Tandem2Artwork.h"

#include <app/Fonts.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

struct OutputLook
{
    const char* icon;
    int x;
    int y;
};

// Icon and its place for loopback, speaker and headphone.
constexpr OutputLook outputLooks[] = { { "t2_icon_loopback", 30, 15 }, { "t2_icon_speaker", 31, 15 }, { "t2_icon_headphone", 36, 12 } };

std::array<MultiRes, 2> meterPictures()
{
    return { artwork::picture ("t2_meter_unlit"), artwork::picture ("t2_meter_lit") };
}

} // namespace

OutputChannelPanel::OutputChannelPanel (tooltips::TooltipRange tip, ref::IdentityPath path, juce::String title,
                                        MultiRes, MultiRes background, juce::uint8, int index)
    : NamedPanel (tip, title, false, ref::makeRelativePath (ids::Name), std::move (background)),
      ref::Identity (std::vector<ref::IdentityPath> { std::move (path) }),
      levelScale (artwork::picture ("t2_level_scale"), false, doNotResize),
      muteButton (tooltips::singleId (tip, 1), ref::makeRelativePath (ids::Mute), art::keySet ("t2_key55"), true, false,
                  juce::translate ("MUTE"), art::plainColours, makeFont (12.0f), 0),
      volumeFader (ref::makeRelativePath (ids::Volume), -60.0, 0.0,
                   { artwork::picture ("t2_fader_track"), artwork::picture ("t2_fader_track") }, artwork::picture ("t2_fader_fill"),
                   { artwork::picture ("t2_fader_thumb"), artwork::picture ("t2_fader_thumb"), artwork::picture ("t2_fader_thumb") },
                   nullptr, nullptr, nullptr),
      leftMeter (ref::makeRelativePath (ids::LeftLevel), -60.0f, 0.0f, meterPictures(), {}, false),
      rightMeter (ref::makeRelativePath (ids::RightLevel), -60.0f, 0.0f, meterPictures(), {}, false),
      outputIndex (juce::jlimit (0, 2, index))
{
    const auto& look = outputLooks[outputIndex];
    if (outputIndex == 0)
        outputIcon = std::make_unique<Picture> (tooltips::singleId (tip, 2), artwork::picture (look.icon), false, doNotResize);
    else
        outputIcon = std::make_unique<Picture> (artwork::picture (look.icon), false, doNotResize);

    // The loopback group has no level of its own to set.
    if (outputIndex != 0)
        addAndMakeVisible (volumeFader);
    for (juce::Component* c : std::initializer_list<juce::Component*> { outputIcon.get(), &levelScale, &muteButton, &leftMeter, &rightMeter })
        addAndMakeVisible (c);

    setSize (92, 292);
}

OutputChannelPanel::~OutputChannelPanel() = default;

void OutputChannelPanel::resized()
{
    NamedPanel::resized();
    muteButton.setBounds (19, 256, 55, 26);
    levelScale.setBounds (21, 50, 13, 196);
    leftMeter.setBounds (36, 48, 9, 198);
    rightMeter.setBounds (48, 48, 9, 198);
    volumeFader.setBounds (59, 47, 24, 198);
    const auto& look = outputLooks[outputIndex];
    outputIcon->setBounds (look.x, look.y, outputIcon->images.width, outputIcon->images.height);
}

} // namespace varsel::component::tandem2
