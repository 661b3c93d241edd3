#pragma once

#include "device/DeviceIdentity.h"

#include <cstdint>
#include <vector>

// The USB identities of the maker's interfaces, shared by the whole program.
namespace VSL::UsbIds
{

inline constexpr uint16_t varselVendorId = 0x5A17;

// Every product of the maker: the hot-plug detector's and the firmware download's filter.
inline const std::vector<UsbId> anyProduct { { varselVendorId, 0xFFFF } };

// The six-channel model.
inline const std::vector<UsbId> tandem6 { { varselVendorId, 0x0005 }, { varselVendorId, 0x000B } };

// The six-channel model in its mobile-streaming mode.
inline const std::vector<UsbId> tandem6Mobile { { varselVendorId, 0x0006 } };

// The two-channel model.
inline const std::vector<UsbId> tandem2 { { varselVendorId, 0x0004 },
                                          { varselVendorId, 0x0002 },
                                          { varselVendorId, 0x000A } };

// The model lists in the order the device factory matches them.
inline const std::vector<const std::vector<UsbId>*> modelLists { &tandem6, &tandem6Mobile, &tandem2 };

} // namespace VSL::UsbIds
