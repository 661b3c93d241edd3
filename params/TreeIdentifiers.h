#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The names of every group and property of the device trees, shared by the tree
// builders and the controls that bind to them. Made once at start-up; equal texts
// give the same pooled identifier.
namespace varsel::ids
{

extern const juce::Identifier HardwareBox;
extern const juce::Identifier SampleRate;
extern const juce::Identifier SoloSource;
extern const juce::Identifier BufferSize;
extern const juce::Identifier MasterSliderMap;
extern const juce::Identifier LEDBrightness;
extern const juce::Identifier MobileStatus;
extern const juce::Identifier Input12Source;
extern const juce::Identifier MobileStreamingMode;
extern const juce::Identifier Main;
extern const juce::Identifier Input12StereoLinked;
extern const juce::Identifier Input1;
extern const juce::Identifier Input2;
extern const juce::Identifier Name;
extern const juce::Identifier Volume;
extern const juce::Identifier Level;
extern const juce::Identifier FaderMixA;
extern const juce::Identifier FaderMixB;
extern const juce::Identifier PhantomPower;
extern const juce::Identifier HighPassFilter;
extern const juce::Identifier PhaseFlip;
extern const juce::Identifier StartGainCalibration;
extern const juce::Identifier StartNoiseLevelCalibration;
extern const juce::Identifier Compressor;
extern const juce::Identifier Active;
extern const juce::Identifier Threshold;
extern const juce::Identifier Ratio;
extern const juce::Identifier Attack;
extern const juce::Identifier Release;
extern const juce::Identifier Makeup;
extern const juce::Identifier AutoMakeup;
extern const juce::Identifier Gain;
extern const juce::Identifier InLevel;
extern const juce::Identifier Expander;
extern const juce::Identifier Reduction;
extern const juce::Identifier Equalizer;
extern const juce::Identifier OutLevel;
extern const juce::Identifier Channel1;
extern const juce::Identifier Channel2;
extern const juce::Identifier Channel3;
extern const juce::Identifier Channel4;
extern const juce::Identifier Enabled;
extern const juce::Identifier Frequency;
extern const juce::Identifier Type;
extern const juce::Identifier Q;
extern const juce::Identifier Clipping;
extern const juce::Identifier CalibrationStatus;
extern const juce::Identifier MixAMute;
extern const juce::Identifier MixBMute;
extern const juce::Identifier MixABLinked;
extern const juce::Identifier Mute;
extern const juce::Identifier AuxIn;
extern const juce::Identifier LeftLevel;
extern const juce::Identifier RightLevel;
extern const juce::Identifier Connected;
extern const juce::Identifier Ducker;
extern const juce::Identifier MobileIn;
extern const juce::Identifier Out12;
extern const juce::Identifier Out34;
extern const juce::Identifier Out56;
extern const juce::Identifier Out78;
extern const juce::Identifier MixerA;
extern const juce::Identifier MixerB;
extern const juce::Identifier Loopback;
extern const juce::Identifier Source;
extern const juce::Identifier Loopback2;
extern const juce::Identifier Loopback3;
extern const juce::Identifier Speakers;
extern const juce::Identifier Headphone1;
extern const juce::Identifier Headphone2;
extern const juce::Identifier MobileOut;
extern const juce::Identifier DuckerActive;
extern const juce::Identifier DuckerBitInput1;
extern const juce::Identifier DuckerBitInput2;
extern const juce::Identifier DuckerBitAuxIn;
extern const juce::Identifier DuckerBitMobileIn;
extern const juce::Identifier DuckerButtons;
extern const juce::Identifier ClipGain;
extern const juce::Identifier CleanPreampType;
extern const juce::Identifier WarmPreampType;
extern const juce::Identifier VividPreampType;
extern const juce::Identifier Denoise;
extern const juce::Identifier Compress;
extern const juce::Identifier AutoGain;
extern const juce::Identifier MainHeader;
extern const juce::Identifier Speaker;
extern const juce::Identifier Headphone;
extern const juce::Identifier Monitor;
extern const juce::Identifier Microphone;
extern const juce::Identifier Instrument;
extern const juce::Identifier InputsCaption;
extern const juce::Identifier Balance;
extern const juce::Identifier MonitorMicrophone;
extern const juce::Identifier MonitorInstrument;
extern const juce::Identifier ExternalGainControl;
extern const juce::Identifier MixToSpeakers;
extern const juce::Identifier HighImpedanceHeadphone;
extern const juce::Identifier HighVolumeSpeaker;
extern const juce::Identifier MobileStreaming;
extern const juce::Identifier MacOSStreaming;
extern const juce::Identifier Icons;
extern const juce::Identifier Metering;
extern const juce::Identifier Parameter;
extern const juce::Identifier GainReduction;
extern const juce::Identifier CustomButton;
extern const juce::Identifier Dim;
extern const juce::Identifier Mono;
extern const juce::Identifier AutoSetupProgress;
extern const juce::Identifier AutoSetupResult;
extern const juce::Identifier FactoryReset;
extern const juce::Identifier DenoiseMeasurement;
extern const juce::Identifier AutoGainMicPlusInst;
extern const juce::Identifier DenoiseMicPlusInst;
extern const juce::Identifier ResetLedColors;

// Number of device-tree identifiers.
inline constexpr std::size_t count = 114;

// All device-tree identifiers in the order they are made.
const std::array<const juce::Identifier*, count>& all();

} // namespace varsel::ids
