#include "tandem2/CaptionInputChannel.h"

#include "tandem2/Tandem2Artwork.h"
#include "tandem2/Tandem2Component.h"
#include "tandem2/WizardOpening.h"


#include <app/Fonts.h>
#include <device/Tandem2Device.h>

namespace varsel::component::tandem2
{

CaptionInputChannel::CaptionInputChannel (tooltips::TooltipRange tip, ref::IdentityPath path, DeviceRoot* root,
                                          const juce::String& title, MultiRes caption,
                                          const std::array<MultiRes, 4>& buttonImages)
    : ChannelsCaption (title, std::move (caption)),
      ref::Identity (std::vector<ref::IdentityPath> { std::move (path) }),
      DeviceRootReferrer (root),
      autoSetupButton (tip, {}, buttonImages, true, false, juce::translate ("Autosetup"), art::plainColours,
                       makeBoldFont (13.0f), 0)
{
    addAndMakeVisible (autoSetupButton);
    autoSetupButton.onClick = [this] { openAutoSetupWindow(); };
}

CaptionInputChannel::~CaptionInputChannel() = default;

void CaptionInputChannel::resized()
{
    ChannelsCaption::resized();
    caption.setBounds (getLocalBounds());
    autoSetupButton.setBounds (14, 5, 77, 22);
}

void CaptionInputChannel::openAutoSetupWindow()
{
    auto* screen = asTandem2Component (deviceRoot);
    if (screen == nullptr)
        return;

    screen->showMeasurementOverlay (true, 2);
    screen->runGuarded ([this, screen] {
        screen->stopPolling();
        if (screen->device != nullptr)
            screen->device->triggers().record().command = static_cast<std::uint16_t> (4);
        screen->resumePolling();
        autoSetupButton.setToggleState (false, juce::dontSendNotification);
        openAutoSetupWizard (*screen, *this);
    });
}

} // namespace varsel::component::tandem2
