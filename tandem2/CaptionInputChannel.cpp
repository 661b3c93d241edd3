#include "tandem2/CaptionInputChannel.h"

#include "tandem2/Tandem2Artwork.h"
#include "tandem2/Tandem2Component.h"
#include "tandem2/wizard/AutoSetupWindow.h"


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

    // The wizard's opener shows the overlay, begins the measurement mode and binds it.
    screen->runGuarded ([this, screen] {
        tandem2::openAutoSetupWindow (screen->autoSetupWindow, this, screen);
    });
    autoSetupButton.setToggleState (false, juce::dontSendNotification);
}

} // namespace varsel::component::tandem2
