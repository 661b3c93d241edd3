#include "LEDsSettingsComponent.h"

#include "SettingsLabels.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Layout.h>
#include <controls/OptionTables.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

juce::var colourToVar (juce::Colour colour)
{
    return (int) (colour.getARGB() & 0xFFFFFFu);
}

juce::Colour colourFromVar (const juce::var& value)
{
    return juce::Colour ((juce::uint32) (int) value | 0xFF000000u);
}

namespace
{

std::vector<ref::IdentityPath> path (const juce::Identifier& id)
{
    return ref::makeRelativePath (id);
}

} // namespace

LEDsSettingsComponent::LEDsSettingsComponent (DeviceRoot* root)
    : DeviceRootReferrer (root),
      brightnessSelector (path (ids::LEDBrightness), ledBrightnessOptionsTandem2()),
      iconsColorButton (path (ids::Icons), colourFromVar, colourToVar),
      meteringColorButton (path (ids::Metering), colourFromVar, colourToVar),
      muteColorButton (path (ids::Mute), colourFromVar, colourToVar),
      parameterColorButton (path (ids::Parameter), colourFromVar, colourToVar),
      gainReductionColorButton (path (ids::GainReduction), colourFromVar, colourToVar),
      resetColorsButton (path (ids::ResetLedColors), 0, {}, makeFont (13.0f))
{
    for (auto* c : std::initializer_list<juce::Component*> {
             &brightnessLabel, &brightnessSelector, &colorsLabel, &iconsLabel, &iconsColorButton, &meteringLabel,
             &meteringColorButton, &muteLabel, &muteColorButton, &parameterLabel, &parameterColorButton,
             &gainReductionLabel, &gainReductionColorButton, &resetColorsButton })
        addAndMakeVisible (c);

    const auto text = settingsColour (ZTLookAndFeel::textColourId);
    styleSettingsLabel (brightnessLabel, juce::translate ("LED brightness:"), text);
    styleSettingsLabel (colorsLabel, juce::translate ("LED colors:"), text);
    styleSettingsLabel (iconsLabel, juce::translate ("Icons"), text);
    styleSettingsLabel (meteringLabel, juce::translate ("Metering"), text);
    styleSettingsLabel (muteLabel, juce::translate ("Mute"), text);
    styleSettingsLabel (parameterLabel, juce::translate ("Parameter"), text);
    styleSettingsLabel (gainReductionLabel, juce::translate ("Gain reduction"), text);

    resetColorsButton.setFont (makeBoldFont (14.0f));
    resetColorsButton.setButtonText (juce::translate ("Reset LED colors"));

    setSize (400, 200);
}

LEDsSettingsComponent::~LEDsSettingsComponent() = default;

void LEDsSettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void LEDsSettingsComponent::resized()
{
    const int w = juce::jmax (0, getWidth() - 40);
    const int labelColumn = juce::jmin (260, w);

    brightnessLabel.setBounds (20, 0, labelColumn, 27);
    brightnessSelector.setBounds (20 + labelColumn, 0, w - labelColumn, 27);
    colorsLabel.setBounds (20, 37, w, 30);

    struct Row
    {
        juce::Label* label;
        ColorButton* button;
    };
    const Row rows[] = { { &iconsLabel, &iconsColorButton },
                         { &meteringLabel, &meteringColorButton },
                         { &muteLabel, &muteColorButton },
                         { &parameterLabel, &parameterColorButton },
                         { &gainReductionLabel, &gainReductionColorButton } };
    int y = 67;
    for (const auto& row : rows)
    {
        row.label->setBounds (20, y, w - 60, 30);
        row.button->setBounds (20 + w - 60, y + 2, 60, 26);
        y += 30;
    }

    layoutLabelText (resetColorsButton, { 20, 235, w, 30 });
}

} // namespace varsel::component::tandem2
