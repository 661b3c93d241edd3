#pragma once

#include "params/TreeGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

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

// Replaces `state` with every byte of `device` that the values of its tree read: two equal
// states give equal values throughout the tree.
void collectTreeState (VSL::Tandem6::Tandem6Device& device, std::vector<std::uint8_t>& state);

} // namespace varsel::component::tandem6
