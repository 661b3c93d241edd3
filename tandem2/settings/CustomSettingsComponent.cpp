#include "CustomSettingsComponent.h"

#include "SettingsLabels.h"

#include <app/ZTLookAndFeel.h>
#include <params/ProgramStrings.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

using SP = CustomSettingsComponent::ShortPress;

std::vector<ref::IdentityPath> customButtonPath()
{
    return ref::makeRelativePath (ids::CustomButton);
}

juce::String note (const char* text)
{
    return constants::bullet + juce::translate (text);
}

} // namespace

CustomSettingsComponent::CustomSettingsComponent (DeviceRoot* root)
    : DeviceRootReferrer (root),
      showAppButton (customButtonPath(), SP::ShowApplication),
      micStylesButton (customButtonPath(), SP::ToggleMicPreampStyle),
      instrumentStylesButton (customButtonPath(), SP::ToggleInstrumentPreampStyle),
      toggleSpeakersButton (customButtonPath(), SP::ToggleHeadphoneSpeakers),
      toggleSpeakersMicButton (customButtonPath(), SP::ToggleHeadphoneMicSpeakers),
      dimButton (customButtonPath(), SP::DimOutputs),
      monoButton (customButtonPath(), SP::MonoStereoOutputs),
      brightnessToggleButton (customButtonPath(), SP::ToggleLedBrightness)
{
    const auto text = settingsColour (ZTLookAndFeel::textColourId);
    struct Choice
    {
        juce::Label& label;
        RadioButton& button;
        const char* caption;
    };
    const Choice choices[] = { { showAppLabel, showAppButton, "Show ZENTROP" },
                               { micStylesLabel, micStylesButton, "Toggle mic preamp styles" },
                               { instrumentStylesLabel, instrumentStylesButton, "Toggle instrument preamp styles" },
                               { toggleSpeakersLabel, toggleSpeakersButton, "Toggle" },
                               { toggleSpeakersMicLabel, toggleSpeakersMicButton, "Toggle" },
                               { dimLabel, dimButton, "Dim outputs" },
                               { monoLabel, monoButton, "Mono/stereo outputs" },
                               { brightnessToggleLabel, brightnessToggleButton, "Toggle brightness settings" } };
    for (const auto& choice : choices)
    {
        styleSettingsLabel (choice.label, juce::translate (choice.caption), text);
        addAndMakeVisible (choice.label);
        addAndMakeVisible (choice.button);
    }

    styleSettingsLabel (toggleSpeakersNote1, note ("  mute headphone, unmute speakers"), text);
    styleSettingsLabel (toggleSpeakersNote2, note ("  unmute headphone, mute speakers"), text);
    styleSettingsLabel (toggleSpeakersMicNote1, note ("  mute headphone and microphone, unmute speakers"), text);
    styleSettingsLabel (toggleSpeakersMicNote2, note ("  unmute headphone and microphone, mute speakers"), text);
    for (auto* n : { &toggleSpeakersNote1, &toggleSpeakersNote2, &toggleSpeakersMicNote1, &toggleSpeakersMicNote2 })
        addAndMakeVisible (n);

    setSize (400, 200);
}

CustomSettingsComponent::~CustomSettingsComponent() = default;

void CustomSettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void CustomSettingsComponent::resized()
{
    const int w = juce::jmax (0, getWidth() - 40);
    struct Row
    {
        int y;
        juce::Label* label;
        RadioButton* button;
    };
    const Row rows[] = { { 0, &showAppLabel, &showAppButton },
                         { 25, &micStylesLabel, &micStylesButton },
                         { 50, &instrumentStylesLabel, &instrumentStylesButton },
                         { 75, &toggleSpeakersLabel, &toggleSpeakersButton },
                         { 95, &toggleSpeakersNote1, nullptr },
                         { 110, &toggleSpeakersNote2, nullptr },
                         { 125, &toggleSpeakersMicLabel, &toggleSpeakersMicButton },
                         { 145, &toggleSpeakersMicNote1, nullptr },
                         { 160, &toggleSpeakersMicNote2, nullptr },
                         { 175, &dimLabel, &dimButton },
                         { 200, &monoLabel, &monoButton },
                         { 225, &brightnessToggleLabel, &brightnessToggleButton } };
    for (const auto& row : rows)
    {
        if (row.button == nullptr)
        {
            row.label->setBounds (35, row.y, w - 15, 15);
            continue;
        }
        row.label->setBounds (20, row.y, w - 26, 25);
        row.button->setBounds (20 + w - 26, row.y + (25 - 26) / 2, 26, 26);
    }
}

} // namespace varsel::component::tandem2
