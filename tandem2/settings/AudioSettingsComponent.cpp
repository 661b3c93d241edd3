#include "AudioSettingsComponent.h"

#include "SettingsLabels.h"
#include "Tandem2WindowHost.h"

#include <app/ZTLookAndFeel.h>
#include <controls/OptionTables.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

std::vector<ref::IdentityPath> path (const juce::Identifier& id)
{
    return ref::makeRelativePath (id);
}

} // namespace

juce::String streamingModeQuestion (bool turningOn)
{
    return juce::StringArray { juce::translate (turningOn ? "Turning on macOS streaming mode" : "Turning off macOS streaming mode"),
                               juce::translate ("will restart your VARSEL USB device."),
                               juce::translate ("All current settings will be preserved."),
                               juce::translate ("Do you want to continue?") }
        .joinIntoString ("\n");
}

AudioSettingsComponent::AudioSettingsComponent (DeviceRoot* root)
    : DeviceRootReferrer (root),
      volumeMappingSelector (path (ids::MasterSliderMap), outputTargetOptionsTandem2()),
      bufferSizeSelector (path (ids::BufferSize), bufferSizeOptions()),
      gainLockSwitch (path (ids::ExternalGainControl)),
      mixToSpeakersSwitch (path (ids::MixToSpeakers)),
      headphoneModeSwitch (path (ids::HighImpedanceHeadphone)),
      speakerModeSwitch (path (ids::HighVolumeSpeaker)),
      mobileStreamingSwitch (path (ids::MobileStreaming)),
      macStreamingSwitch ({})
{
    for (auto* c : std::initializer_list<juce::Component*> {
             &volumeMappingLabel, &volumeMappingSelector, &bufferSizeLabel, &bufferSizeSelector, &gainLockLabel,
             &gainLockSwitch, &mixToSpeakersLabel, &mixToSpeakersSwitch, &headphoneModeLabel, &headphoneModeSwitch,
             &speakerModeLabel, &speakerModeSwitch, &mobileStreamingLabel, &mobileStreamingSwitch, &macStreamingLabel,
             &macStreamingSwitch, &gainLockNote, &mobileStreamingNote, &macStreamingNote1, &macStreamingNote2 })
        addAndMakeVisible (c);

    const auto text = settingsColour (ZTLookAndFeel::textColourId);
    const auto grey = settingsColour (ZTLookAndFeel::secondaryTextColourId);
    styleSettingsLabel (volumeMappingLabel, juce::translate ("Map native volume controls to:"), text);
    styleSettingsLabel (bufferSizeLabel, juce::translate ("Buffer size:"), text);
    styleSettingsLabel (gainLockLabel, juce::translate ("Gain lock"), text);
    styleSettingsLabel (mixToSpeakersLabel, juce::translate ("Input/playback mix applies to speakers"), text);
    styleSettingsLabel (headphoneModeLabel, juce::translate ("High impedance headphone mode"), text);
    styleSettingsLabel (speakerModeLabel, juce::translate ("High volume speaker mode"), text);
    styleSettingsLabel (mobileStreamingLabel, juce::translate ("Mobile streaming mode"), text);
    styleSettingsLabel (macStreamingLabel, juce::translate ("macOS streaming mode"), text);
    styleSettingsLabel (gainLockNote, juce::translate ("(Blocks external software from changing your gain)"), grey);
    styleSettingsLabel (mobileStreamingNote, juce::translate ("(Microphone and instrument mix to software input 1/2)"), grey);
    styleSettingsLabel (macStreamingNote1, juce::translate ("(Send loopback to software input 1/2, microphone and"), grey);
    styleSettingsLabel (macStreamingNote2, juce::translate ("instrument to software input 3/4)"), grey);

    auto* host = findWindowHost (root);
    macStreamingSwitch.setToggleState (host != nullptr && host->getDeviceMode() != 0, juce::dontSendNotification);
    macStreamingSwitch.onClick = [this] { confirmStreamingModeChange(); };

    setSize (400, 200);
}

AudioSettingsComponent::~AudioSettingsComponent() = default;

void AudioSettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void AudioSettingsComponent::confirmStreamingModeChange()
{
    auto* host = findWindowHost (getDeviceRoot());
    const int mode = host != nullptr ? host->getDeviceMode() : 0;
    const bool turningOn = mode == 0 && macStreamingSwitch.getToggleState();

    // The switch shows the mode the device is in; only the device's return in the other
    // mode (a new screen) changes it.
    macStreamingSwitch.setToggleState (! turningOn, juce::dontSendNotification);
    if (host != nullptr)
        host->openPowerCycleWindow (turningOn ? 1 : 0, streamingModeQuestion (turningOn), {});
}

void AudioSettingsComponent::resized()
{
    const int w = juce::jmax (0, getWidth() - 40);
    const int labelColumn = juce::jmin (260, w);

    volumeMappingLabel.setBounds (20, 0, labelColumn, 27);
    volumeMappingSelector.setBounds (20 + labelColumn, 0, w - labelColumn, 27);
    bufferSizeLabel.setBounds (20, 44, labelColumn, 27);
    bufferSizeSelector.setBounds (20 + labelColumn, 44, w - labelColumn, 27);

    struct Row
    {
        int y, height;
        juce::Label* label;
        CapsuleToggleButton* toggle;
    };
    const Row rows[] = { { 101, 15, &gainLockLabel, &gainLockSwitch },
                         { 116, 15, &gainLockNote, nullptr },
                         { 141, 15, &mixToSpeakersLabel, &mixToSpeakersSwitch },
                         { 161, 30, &headphoneModeLabel, &headphoneModeSwitch },
                         { 191, 25, &speakerModeLabel, &speakerModeSwitch },
                         { 221, 15, &mobileStreamingLabel, &mobileStreamingSwitch },
                         { 236, 15, &mobileStreamingNote, nullptr },
                         { 261, 15, &macStreamingLabel, &macStreamingSwitch },
                         { 276, 15, &macStreamingNote1, nullptr },
                         { 291, 15, &macStreamingNote2, nullptr } };
    for (const auto& row : rows)
    {
        if (row.toggle == nullptr)
        {
            row.label->setBounds (20, row.y, w, row.height);
            continue;
        }
        row.label->setBounds (20, row.y, w - 34, row.height);
        row.toggle->setBounds (20 + w - 34, row.y + (row.height - 18) / 2, 34, 18);
    }
}

} // namespace varsel::component::tandem2
