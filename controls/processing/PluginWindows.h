#pragma once

#include <controls/DeviceRoot.h>
#include <controls/Windows.h>

#include <params/Identity.h>

namespace varsel::component
{

// The secondary windows that host a processing panel. Each owns its panel; the strip
// that opens one keeps it in an OwningSafePointer and binds the panel's components to
// the device tree right after opening it.
class EqualizerPluginWindow : public PopupWindow
{
public:
    EqualizerPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root);
};

class CompressorPluginWindow : public PopupWindow
{
public:
    CompressorPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root);
};

class ExpanderPluginWindow : public PopupWindow
{
public:
    ExpanderPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root);
};

// `channel`: the common strip's number (1 aux in, 2 mobile in, 3 to 6 the output pairs).
class DuckerPluginWindow : public PopupWindow
{
public:
    DuckerPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root, int channel);
};

} // namespace varsel::component
