#pragma once

#include <controls/ComboBox.h>
#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>

namespace varsel::component::tandem2
{

// The "Audio" section of the settings window: the target of the system's volume
// controls, the buffer size and the device's audio switches. The streaming-mode switch
// restarts the device and so goes through the power-cycle window.
class AudioSettingsComponent : public Component, public DeviceRootReferrer
{
public:
    explicit AudioSettingsComponent (DeviceRoot* root);
    ~AudioSettingsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The streaming-mode switch was clicked (it has already flipped).
    void confirmStreamingModeChange();

    juce::Label volumeMappingLabel;
    ComboBox volumeMappingSelector;
    juce::Label bufferSizeLabel;
    ComboBox bufferSizeSelector;
    juce::Label gainLockLabel;
    CapsuleToggleButton gainLockSwitch;
    juce::Label mixToSpeakersLabel;
    CapsuleToggleButton mixToSpeakersSwitch;
    juce::Label headphoneModeLabel;
    CapsuleToggleButton headphoneModeSwitch;
    juce::Label speakerModeLabel;
    CapsuleToggleButton speakerModeSwitch;
    juce::Label mobileStreamingLabel;
    CapsuleToggleButton mobileStreamingSwitch;
    juce::Label macStreamingLabel;
    CapsuleToggleButton macStreamingSwitch;
    juce::Label gainLockNote;
    juce::Label mobileStreamingNote;
    juce::Label macStreamingNote1;
    juce::Label macStreamingNote2;
};

// The text of the power-cycle window for switching the streaming mode on or off.
juce::String streamingModeQuestion (bool turningOn);

} // namespace varsel::component::tandem2
