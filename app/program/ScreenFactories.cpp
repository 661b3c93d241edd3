#include "app/program/ScreenFactories.h"

#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "tandem2/Tandem2Component.h"
#include "tandem6/Tandem6Component.h"

namespace varsel::program
{

std::unique_ptr<juce::Component> createTandem6Screen (VSL::Tandem6::Tandem6Device& device, bool applicationMode)
{
    return std::make_unique<component::tandem6::Tandem6Component> (&device, applicationMode);
}

std::unique_ptr<juce::Component> createTandem2Screen (VSL::Tandem2::Tandem2Device& device, bool applicationMode)
{
    return std::make_unique<component::tandem2::Tandem2Component> (&device, applicationMode);
}

} // namespace varsel::program
