#include "params/Binding.h"

#include "params/TreeProperty.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::ref
{

void forEachIdentityRecursive (juce::Component* component, const std::function<void (juce::Component*)>& visitor)
{
    if (component == nullptr)
        return;
    visitor (component);
    for (int i = 0; i < component->getNumChildComponents(); ++i)
        forEachIdentityRecursive (component->getChildComponent (i), visitor);
}

void bindComponentTree (Identity* root, tree::Group* rootGroup)
{
    if (root == nullptr || rootGroup == nullptr)
        return;
    forEachIdentityRecursive (dynamic_cast<juce::Component*> (root), [rootGroup] (juce::Component* c) {
        if (auto* identity = dynamic_cast<Identity*> (c))
            bindIdentityToDeviceTree (identity, rootGroup);
    });
}

void bindIdentityToDeviceTree (Identity* identity, tree::Group* rootGroup)
{
    auto* binder = dynamic_cast<PropertyBinder*> (identity);
    if (binder == nullptr || rootGroup == nullptr)
        return;

    auto* enclosing = findParentIdentity (identity);
    const IdentityPath base = enclosing != nullptr ? getAbsolutePath (enclosing) : IdentityPath {};

    std::vector<tree::Property*> found;
    // The binder may add paths while binding; only those present now take part.
    const auto count = binder->paths.size();
    for (std::size_t slot = 0; slot < count; ++slot)
    {
        const auto full = resolvePath (base, binder->paths[slot]);
        if (auto* property = dynamic_cast<tree::Property*> (rootGroup->find (full.elements, 0)))
        {
            binder->bind (property, slot);
            found.push_back (property);
        }
    }

    binder->bindingsComplete();
    for (auto* property : found)
        binder->valueChanged (property->getValueObject());
}

} // namespace varsel::ref
