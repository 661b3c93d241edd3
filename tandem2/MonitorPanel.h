#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>
#include <controls/Sliders.h>
#include <params/Identity.h>

#include <array>

namespace varsel::component::tandem2
{

// The monitor strip (165 x 292): direct-monitoring balance, monitored inputs, "Dim" and "Mono".
class MonitorPanel : public Panel, public ref::Identity, public DeviceRootReferrer
{
public:
    MonitorPanel (tooltips::TooltipRange tooltip, ref::IdentityPath path, const juce::String& title, DeviceRoot* root);
    ~MonitorPanel() override;

    void resized() override;

    Knob balanceKnob;
    Picture upperPicture;
    Picture lowerPicture;
    Button microphoneButton;
    Button instrumentButton;
    Button dimButton;
    Button monoButton;
    juce::Label titleLabel;
    std::array<juce::Label, 2> leftLabels;
    std::array<juce::Label, 2> rightLabels;
};

} // namespace varsel::component::tandem2
