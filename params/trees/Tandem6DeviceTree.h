#pragma once

#include "params/TreeGroup.h"

#include <memory>

namespace VSL::Tandem6
{
class Tandem6Device;
}

namespace varsel::component::tandem6
{

// Builds the six-channel device tree over `device`: the root "Main" with every group
// and value of the interface. Every value captures only a pointer to the device, which
// must outlive the tree.
std::unique_ptr<varsel::tree::Group> buildDeviceTree (VSL::Tandem6::Tandem6Device& device);

} // namespace varsel::component::tandem6
