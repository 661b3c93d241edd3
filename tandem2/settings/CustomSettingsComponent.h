#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>

#include <device/Tandem2Records.h>

namespace varsel::component
{

// A round radio button for one value of an enumeration property.
template <typename Enum>
class EnumCircleRadioButton : public CircleRadioButton
{
public:
    EnumCircleRadioButton (std::vector<ref::IdentityPath> paths, Enum v)
        : CircleRadioButton (std::move (paths), static_cast<juce::uint32> (v))
    {
    }
};

} // namespace varsel::component

namespace varsel::component::tandem2
{

// The "Custom button" section of the settings window: what a short press on the
// device's custom button does, one radio button per choice, all on "CustomButton".
class CustomSettingsComponent : public Component, public DeviceRootReferrer
{
public:
    using ShortPress = VSL::Tandem2::APIv1::CustomButtonShortPress;
    using RadioButton = EnumCircleRadioButton<ShortPress>;

    explicit CustomSettingsComponent (DeviceRoot* root);
    ~CustomSettingsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label showAppLabel;
    RadioButton showAppButton;
    juce::Label micStylesLabel;
    RadioButton micStylesButton;
    juce::Label instrumentStylesLabel;
    RadioButton instrumentStylesButton;
    juce::Label toggleSpeakersLabel;
    RadioButton toggleSpeakersButton;
    juce::Label toggleSpeakersMicLabel;
    RadioButton toggleSpeakersMicButton;
    juce::Label dimLabel;
    RadioButton dimButton;
    juce::Label monoLabel;
    RadioButton monoButton;
    juce::Label brightnessToggleLabel;
    RadioButton brightnessToggleButton;
    juce::Label toggleSpeakersNote1;
    juce::Label toggleSpeakersNote2;
    juce::Label toggleSpeakersMicNote1;
    juce::Label toggleSpeakersMicNote2;
};

} // namespace varsel::component::tandem2
