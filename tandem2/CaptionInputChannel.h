#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>
#include <params/Identity.h>

namespace varsel::component::tandem2
{

// The caption "Inputs" over the two input strips, with the "Autosetup" button that
// opens the auto-setup wizard.
class CaptionInputChannel : public ChannelsCaption, public ref::Identity, public DeviceRootReferrer
{
public:
    CaptionInputChannel (tooltips::TooltipRange tooltip, ref::IdentityPath path, DeviceRoot* root,
                         const juce::String& title, MultiRes caption, const std::array<MultiRes, 4>& buttonImages);
    ~CaptionInputChannel() override;

    void resized() override;
    void openAutoSetupWindow();

    Button autoSetupButton;
};

} // namespace varsel::component::tandem2
