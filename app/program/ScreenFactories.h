#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace VSL::Tandem6
{
class Tandem6Device;
}
namespace VSL::Tandem2
{
class Tandem2Device;
}

// The two model screens as the window content makes them. Each returned component sets its
// own natural size (six-channel 1304 x 730, two-channel 773 x 396) and derives from
// varsel::ModelScreen (app/ModelScreen.h) so the content can stop its polling. The device
// stays owned by the content's device list while the screen lives. Exceptions from the
// screen's construction (a USB error in its first full sync) pass to the caller.
namespace varsel::program
{

// The six-channel screen of a TANDEM 6.
std::unique_ptr<juce::Component> createTandem6Screen (VSL::Tandem6::Tandem6Device& device, bool applicationMode);

// The two-channel screen of a TANDEM 2.
std::unique_ptr<juce::Component> createTandem2Screen (VSL::Tandem2::Tandem2Device& device, bool applicationMode);

} // namespace varsel::program
