#include "params/TreeIdentifiers.h"

namespace varsel::ids
{

// Defined in one translation unit, in this order, so they exist before any tree is built.
const juce::Identifier HardwareBox { "HardwareBox" };
const juce::Identifier SampleRate { "SampleRate" };
const juce::Identifier SoloSource { "SoloSource" };
const juce::Identifier BufferSize { "BufferSize" };
const juce::Identifier MasterSliderMap { "MasterSliderMap" };
const juce::Identifier LEDBrightness { "LEDBrightness" };
const juce::Identifier MobileStatus { "MobileStatus" };
const juce::Identifier Input12Source { "Input12Source" };
const juce::Identifier MobileStreamingMode { "MobileStreamingMode" };
const juce::Identifier Main { "Main" };
const juce::Identifier Input12StereoLinked { "Input12StereoLinked" };
const juce::Identifier Input1 { "Input1" };
const juce::Identifier Input2 { "Input2" };
const juce::Identifier Name { "Name" };
const juce::Identifier Volume { "Volume" };
const juce::Identifier Level { "Level" };
const juce::Identifier FaderMixA { "FaderMixA" };
const juce::Identifier FaderMixB { "FaderMixB" };
const juce::Identifier PhantomPower { "PhantomPower" };
const juce::Identifier HighPassFilter { "HighPassFilter" };
const juce::Identifier PhaseFlip { "PhaseFlip" };
const juce::Identifier StartGainCalibration { "StartGainCalibration" };
const juce::Identifier StartNoiseLevelCalibration { "StartNoiseLevelCalibration" };
const juce::Identifier Compressor { "Compressor" };
const juce::Identifier Active { "Active" };
const juce::Identifier Threshold { "Threshold" };
const juce::Identifier Ratio { "Ratio" };
const juce::Identifier Attack { "Attack" };
const juce::Identifier Release { "Release" };
const juce::Identifier Makeup { "Makeup" };
const juce::Identifier AutoMakeup { "AutoMakeup" };
const juce::Identifier Gain { "Gain" };
const juce::Identifier InLevel { "InLevel" };
const juce::Identifier Expander { "Expander" };
const juce::Identifier Reduction { "Reduction" };
const juce::Identifier Equalizer { "Equalizer" };
const juce::Identifier OutLevel { "OutLevel" };
const juce::Identifier Channel1 { "Channel1" };
const juce::Identifier Channel2 { "Channel2" };
const juce::Identifier Channel3 { "Channel3" };
const juce::Identifier Channel4 { "Channel4" };
const juce::Identifier Enabled { "Enabled" };
const juce::Identifier Frequency { "Frequency" };
const juce::Identifier Type { "Type" };
const juce::Identifier Q { "Q" };
const juce::Identifier Clipping { "Clipping" };
const juce::Identifier CalibrationStatus { "CalibrationStatus" };
const juce::Identifier MixAMute { "MixAMute" };
const juce::Identifier MixBMute { "MixBMute" };
const juce::Identifier MixABLinked { "MixABLinked" };
const juce::Identifier Mute { "Mute" };
const juce::Identifier AuxIn { "AuxIn" };
const juce::Identifier LeftLevel { "LeftLevel" };
const juce::Identifier RightLevel { "RightLevel" };
const juce::Identifier Connected { "Connected" };
const juce::Identifier Ducker { "Ducker" };
const juce::Identifier MobileIn { "MobileIn" };
const juce::Identifier Out12 { "Out12" };
const juce::Identifier Out34 { "Out34" };
const juce::Identifier Out56 { "Out56" };
const juce::Identifier Out78 { "Out78" };
const juce::Identifier MixerA { "MixerA" };
const juce::Identifier MixerB { "MixerB" };
const juce::Identifier Loopback { "Loopback" };
const juce::Identifier Source { "Source" };
const juce::Identifier Loopback2 { "Loopback2" };
const juce::Identifier Loopback3 { "Loopback3" };
const juce::Identifier Speakers { "Speakers" };
const juce::Identifier Headphone1 { "Headphone1" };
const juce::Identifier Headphone2 { "Headphone2" };
const juce::Identifier MobileOut { "MobileOut" };
const juce::Identifier DuckerActive { "DuckerActive" };
const juce::Identifier DuckerBitInput1 { "DuckerBitInput1" };
const juce::Identifier DuckerBitInput2 { "DuckerBitInput2" };
const juce::Identifier DuckerBitAuxIn { "DuckerBitAuxIn" };
const juce::Identifier DuckerBitMobileIn { "DuckerBitMobileIn" };
const juce::Identifier DuckerButtons { "DuckerButtons" };
const juce::Identifier ClipGain { "ClipGain" };
const juce::Identifier CleanPreampType { "CleanPreampType" };
const juce::Identifier WarmPreampType { "WarmPreampType" };
const juce::Identifier VividPreampType { "VividPreampType" };
const juce::Identifier Denoise { "Denoise" };
const juce::Identifier Compress { "Compress" };
const juce::Identifier AutoGain { "AutoGain" };
const juce::Identifier MainHeader { "MainHeader" };
const juce::Identifier Speaker { "Speaker" };
const juce::Identifier Headphone { "Headphone" };
const juce::Identifier Monitor { "Monitor" };
const juce::Identifier Microphone { "Microphone" };
const juce::Identifier Instrument { "Instrument" };
const juce::Identifier InputsCaption { "InputsCaption" };
const juce::Identifier Balance { "Balance" };
const juce::Identifier MonitorMicrophone { "MonitorMicrophone" };
const juce::Identifier MonitorInstrument { "MonitorInstrument" };
const juce::Identifier ExternalGainControl { "ExternalGainControl" };
const juce::Identifier MixToSpeakers { "MixToSpeakers" };
const juce::Identifier HighImpedanceHeadphone { "HighImpedanceHeadphone" };
const juce::Identifier HighVolumeSpeaker { "HighVolumeSpeaker" };
const juce::Identifier MobileStreaming { "MobileStreaming" };
const juce::Identifier MacOSStreaming { "MacOSStreaming" };
const juce::Identifier Icons { "Icons" };
const juce::Identifier Metering { "Metering" };
const juce::Identifier Parameter { "Parameter" };
const juce::Identifier GainReduction { "GainReduction" };
const juce::Identifier CustomButton { "CustomButton" };
const juce::Identifier Dim { "Dim" };
const juce::Identifier Mono { "Mono" };
const juce::Identifier AutoSetupProgress { "AutoSetupProgress" };
const juce::Identifier AutoSetupResult { "AutoSetupResult" };
const juce::Identifier FactoryReset { "FactoryReset" };
const juce::Identifier DenoiseMeasurement { "DenoiseMeasurement" };
const juce::Identifier AutoGainMicPlusInst { "AutoGainMicPlusInst" };
const juce::Identifier DenoiseMicPlusInst { "DenoiseMicPlusInst" };
const juce::Identifier ResetLedColors { "ResetLedColors" };

const std::array<const juce::Identifier*, count>& all()
{
    static const std::array<const juce::Identifier*, count> list {
        &HardwareBox,
        &SampleRate,
        &SoloSource,
        &BufferSize,
        &MasterSliderMap,
        &LEDBrightness,
        &MobileStatus,
        &Input12Source,
        &MobileStreamingMode,
        &Main,
        &Input12StereoLinked,
        &Input1,
        &Input2,
        &Name,
        &Volume,
        &Level,
        &FaderMixA,
        &FaderMixB,
        &PhantomPower,
        &HighPassFilter,
        &PhaseFlip,
        &StartGainCalibration,
        &StartNoiseLevelCalibration,
        &Compressor,
        &Active,
        &Threshold,
        &Ratio,
        &Attack,
        &Release,
        &Makeup,
        &AutoMakeup,
        &Gain,
        &InLevel,
        &Expander,
        &Reduction,
        &Equalizer,
        &OutLevel,
        &Channel1,
        &Channel2,
        &Channel3,
        &Channel4,
        &Enabled,
        &Frequency,
        &Type,
        &Q,
        &Clipping,
        &CalibrationStatus,
        &MixAMute,
        &MixBMute,
        &MixABLinked,
        &Mute,
        &AuxIn,
        &LeftLevel,
        &RightLevel,
        &Connected,
        &Ducker,
        &MobileIn,
        &Out12,
        &Out34,
        &Out56,
        &Out78,
        &MixerA,
        &MixerB,
        &Loopback,
        &Source,
        &Loopback2,
        &Loopback3,
        &Speakers,
        &Headphone1,
        &Headphone2,
        &MobileOut,
        &DuckerActive,
        &DuckerBitInput1,
        &DuckerBitInput2,
        &DuckerBitAuxIn,
        &DuckerBitMobileIn,
        &DuckerButtons,
        &ClipGain,
        &CleanPreampType,
        &WarmPreampType,
        &VividPreampType,
        &Denoise,
        &Compress,
        &AutoGain,
        &MainHeader,
        &Speaker,
        &Headphone,
        &Monitor,
        &Microphone,
        &Instrument,
        &InputsCaption,
        &Balance,
        &MonitorMicrophone,
        &MonitorInstrument,
        &ExternalGainControl,
        &MixToSpeakers,
        &HighImpedanceHeadphone,
        &HighVolumeSpeaker,
        &MobileStreaming,
        &MacOSStreaming,
        &Icons,
        &Metering,
        &Parameter,
        &GainReduction,
        &CustomButton,
        &Dim,
        &Mono,
        &AutoSetupProgress,
        &AutoSetupResult,
        &FactoryReset,
        &DenoiseMeasurement,
        &AutoGainMicPlusInst,
        &DenoiseMicPlusInst,
        &ResetLedColors,
    };
    return list;
}

} // namespace varsel::ids
