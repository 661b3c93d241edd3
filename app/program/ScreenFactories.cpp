#include "app/program/ScreenFactories.h"

#include "app/program/PlaceholderScreen.h"
#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "tandem6/Tandem6Component.h"

namespace varsel::program
{

namespace
{

juce::String serialOf (VSL::VarselDevice& device)
{
    const auto info = device.getDeviceInfo();
    return info ? juce::String (info->serialNumber) : juce::String();
}

} // namespace

std::unique_ptr<juce::Component> createTandem6Screen (VSL::Tandem6::Tandem6Device& device, bool applicationMode)
{
    return std::make_unique<component::tandem6::Tandem6Component> (&device, applicationMode);
}

std::unique_ptr<juce::Component> createTandem2Screen (VSL::Tandem2::Tandem2Device& device, bool applicationMode)
{
    juce::ignoreUnused (applicationMode);
    return std::make_unique<PlaceholderScreen> ("TANDEM 2", serialOf (device), 773, 396);
}

} // namespace varsel::program
