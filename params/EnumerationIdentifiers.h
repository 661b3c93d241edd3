#pragma once

#include "params/DeviceValue.h"
#include "params/TreeIdentifiers.h"

#include "device/Tandem2Records.h"
#include "device/Tandem6Records.h"

// Each model enumeration has one identifier in the whole device tree; every
// parameter of that type bears it.
namespace dev
{

#define ZT_ENUMERATION_IDENTIFIER(EnumType, id)                      \
    template <>                                                     \
    struct EnumerationIdentifier<EnumType>                          \
    {                                                               \
        static const juce::Identifier& get() { return varsel::ids::id; } \
    };

ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::EqualizerFilterType, Type)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::AutoSetupStatus, CalibrationStatus)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::DuckerKeyMask, DuckerButtons)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::MixerSource, Source)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::MasterSliderMap, MasterSliderMap)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::LEDBrightness, LEDBrightness)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::MobileStatus, MobileStatus)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem6::APIv1::Input12Source, Input12Source)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem2::APIv1::AutosetupResult, AutoSetupResult)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem2::APIv1::NativeVolumeControlMapping, MasterSliderMap)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem2::APIv1::OutputSource, MixToSpeakers)
ZT_ENUMERATION_IDENTIFIER (VSL::Tandem2::APIv1::CustomButtonShortPress, CustomButton)

#undef ZT_ENUMERATION_IDENTIFIER

} // namespace dev
