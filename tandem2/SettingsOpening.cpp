#include "tandem2/SettingsOpening.h"

#include "tandem2/MainHeaderPanel.h"

#include <params/Binding.h>

#if __has_include("tandem2/settings/SettingsWindow.h")
#include "tandem2/settings/SettingsWindow.h"
#define ZT_T2_HAS_SETTINGS 1
#endif

namespace varsel::component::tandem2
{

juce::Component* openTandem2SettingsWindow ([[maybe_unused]] MainHeaderPanel& header)
{
#ifdef ZT_T2_HAS_SETTINGS
    auto* parentIdentity = dynamic_cast<ref::Identity*> (header.getParentComponent());
    auto content = std::make_unique<SettingsComponent> (parentIdentity, header.getDeviceRoot(), header.tourCallback);
    auto* contentComponent = content.get();
    auto* window = new SettingsWindow (juce::translate ("Settings"), std::move (content));
    if (auto* root = header.getDeviceRoot(); root != nullptr && root->getDeviceTree().root != nullptr)
        ref::forEachIdentityRecursive (contentComponent, [root] (juce::Component* c) {
            if (auto* identity = dynamic_cast<ref::Identity*> (c))
                ref::bindIdentityToDeviceTree (identity, root->getDeviceTree().root.get());
        });
    return window;
#else
    return nullptr;
#endif
}

} // namespace varsel::component::tandem2
