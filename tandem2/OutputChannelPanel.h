#pragma once

#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>
#include <params/Identity.h>

#include <memory>

namespace varsel::component::tandem2
{

// One output strip of the two-channel screen (92 x 292): fader (speaker and headphone
// only), stereo meter, "MUTE" and the icon of the output.
class OutputChannelPanel : public NamedPanel, public ref::Identity
{
public:
    OutputChannelPanel (tooltips::TooltipRange tooltip, ref::IdentityPath path, juce::String title, MultiRes icon,
                        MultiRes background, juce::uint8 flag, int outputIndex);
    ~OutputChannelPanel() override;

    void resized() override;

    Picture levelScale;
    Button muteButton;
    VertSlider volumeFader;
    Meter leftMeter;
    Meter rightMeter;
    std::unique_ptr<Picture> outputIcon;
    int outputIndex;
};

} // namespace varsel::component::tandem2
