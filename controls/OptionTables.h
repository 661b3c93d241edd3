#pragma once

#include "controls/ComboBox.h"

// The fixed option tables of the program's selectors, built on first use.
namespace varsel::component
{

const std::vector<SelectorOption>& equalizerFilterTypeOptions();
const std::vector<SelectorOption>& ledBrightnessOptionsTandem2();
const std::vector<SelectorOption>& outputTargetOptionsTandem2();
const std::vector<SelectorOption>& ledBrightnessOptionsTandem6();
const std::vector<SelectorOption>& bufferSizeOptions();
const std::vector<SelectorOption>& masterTargetOptionsTandem6();
const std::vector<SelectorOption>& mixerSourceOptions();
const std::vector<SelectorOption>& sampleRateOptions();

// One stereo input pair of the driver, with the settings key of its user-given name.
struct InputPairName
{
    juce::int32 code;
    juce::String driverPairName;
    juce::String defaultName;
    juce::String channelNameKey;
};

const std::vector<InputPairName>& inputPairNames();

} // namespace varsel::component
