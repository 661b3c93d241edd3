#pragma once

#include "params/TreeGroup.h"

#include <memory>

namespace VSL::Tandem2
{
class Tandem2Device;
}

namespace varsel::component::tandem2
{

// Builds the two-channel device tree over `device`: the root "Main" with its seven
// groups. Every value captures only the device pointer, which must outlive the tree.
std::unique_ptr<varsel::tree::Group> buildDeviceTree (VSL::Tandem2::Tandem2Device* device);

} // namespace varsel::component::tandem2
