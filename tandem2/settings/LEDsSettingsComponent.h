#pragma once

#include <controls/ComboBox.h>
#include <controls/DeviceRoot.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>

namespace varsel::component::tandem2
{

// A picked colour as the device stores it: the RGB value 0xRRGGBB; alpha is dropped.
juce::var colourToVar (juce::Colour colour);
// A stored 0xRRGGBB value as the opaque colour it stands for.
juce::Colour colourFromVar (const juce::var& value);

// The "LEDs" section of the settings window: brightness, the colours of the five LED
// groups and the reset of the colours. Paths resolve below the content's "HardwareBox".
class LEDsSettingsComponent : public Component, public DeviceRootReferrer
{
public:
    explicit LEDsSettingsComponent (DeviceRoot* root);
    ~LEDsSettingsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label brightnessLabel;
    ComboBox brightnessSelector;
    juce::Label colorsLabel;
    juce::Label iconsLabel;
    ColorButton iconsColorButton;
    juce::Label meteringLabel;
    ColorButton meteringColorButton;
    juce::Label muteLabel;
    ColorButton muteColorButton;
    juce::Label parameterLabel;
    ColorButton parameterColorButton;
    juce::Label gainReductionLabel;
    ColorButton gainReductionColorButton;
    VarselToggleButton resetColorsButton;
};

} // namespace varsel::component::tandem2
