#include "PluginWindows.h"

#include "controls/processing/Ducker.h"
#include "controls/processing/Dynamics.h"
#include "controls/processing/Equalizer.h"

namespace varsel::component
{

EqualizerPluginWindow::EqualizerPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root)
    : PopupWindow (juce::translate ("Equalizer") + " - " + stripTitle, std::make_unique<EqualizerComponent> (owner, root), true)
{
}

CompressorPluginWindow::CompressorPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root)
    : PopupWindow (juce::translate ("Compressor") + " - " + stripTitle, std::make_unique<CompressorComponent> (owner, root), true)
{
}

ExpanderPluginWindow::ExpanderPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root)
    : PopupWindow (juce::translate ("Expander") + " - " + stripTitle, std::make_unique<ExpanderComponent> (owner, root), true)
{
}

DuckerPluginWindow::DuckerPluginWindow (const juce::String& stripTitle, ref::Identity* owner, DeviceRoot* root, int channel)
    : PopupWindow (juce::translate ("Ducker") + " - " + stripTitle, std::make_unique<DuckerComponent> (owner, root, channel), true)
{
}

} // namespace varsel::component
