#pragma once

#include "params/Identity.h"
#include "params/TreeGroup.h"

#include <functional>

namespace varsel::ref
{

// Binds every binder in the component subtree of `root` against the device tree.
void bindComponentTree (Identity* root, tree::Group* rootGroup);

// Binds one identity: resolves its paths, binds each found property at its slot,
// then bindingsComplete, then valueChanged once per bound slot.
void bindIdentityToDeviceTree (Identity* identity, tree::Group* rootGroup);

// Calls the visitor for the component and, depth first, every component below it.
void forEachIdentityRecursive (juce::Component* component, const std::function<void (juce::Component*)>& visitor);

} // namespace varsel::ref
