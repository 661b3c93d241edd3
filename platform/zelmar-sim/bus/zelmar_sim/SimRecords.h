#pragma once

// The units' memory records as the simulated firmware sees them: ids, sizes and the byte
// offsets of the fields the firmware acts on. Little-endian, fields may be unaligned.

#include "zelmar_sim/SimBus.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zsim
{

inline void putU16 (std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t> (value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t> (value >> 8);
}
inline void putI16 (std::vector<std::uint8_t>& bytes, std::size_t at, int value) { putU16 (bytes, at, static_cast<std::uint16_t> (value)); }
inline std::uint16_t getU16 (const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t> (bytes[at] | bytes[at + 1] << 8);
}
inline std::int16_t getI16 (const std::vector<std::uint8_t>& bytes, std::size_t at) { return static_cast<std::int16_t> (getU16 (bytes, at)); }
inline void putU32 (std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t> (value >> (8 * i));
}
inline std::uint32_t getU32 (const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t (bytes[at + 3]) << 24;
}

// API-identification record: same id and layout on both models, selector 0.
inline constexpr std::uint8_t apiRecordId = 10;
inline constexpr std::size_t apiRecordSize = 64;
inline constexpr std::uint8_t deviceApiVersion = 1;

namespace t6
{
inline constexpr std::uint8_t settingsId = 0, statusId = 1, mixerId = 2, versionId = 10, eventId = 12, dspId = 13, levelsId = 17;
inline constexpr std::size_t settingsSize = 128, statusSize = 64, mixerSize = 128, versionSize = 128, eventSize = 64, dspSize = 256,
                             levelsSize = 192;

inline constexpr std::size_t settingsOutVolume = 0, settingsOutMute = 10, settingsInVolume = 15, settingsInMute = 29,
                             settingsBufferSize = 61;
inline constexpr std::size_t mixerMixAFader = 0, mixerMixBFader = 14, mixerMapping = 31;

inline constexpr std::size_t statusAux = 0, statusMobile = 6, statusAutosetup = 13;
inline constexpr std::size_t versionFirmware = 49;

inline constexpr std::size_t levelsOut = 12, levelsCompressor = 40, levelsEqualizer = 80, levelsIn = 88, levelsAux = 92,
                             levelsMobile = 96, levelsPlayback = 112, levelsClip = 132;
inline constexpr std::size_t levelsExpander = 32, levelsDucker = 48, levelsMaximizer = 72, levelsLoopback1 = 100, levelsLoopback2 = 140,
                             levelsLoopback3 = 144;

inline constexpr std::uint8_t calibrationNone = 0, calibrationGain = 1, calibrationNoise = 2;
inline constexpr std::uint8_t autosetupDone = 1, autosetupNoSignal = 241;
} // namespace t6

namespace t2
{
inline constexpr std::uint8_t settingsId = 0, statusId = 2, versionId = 3, triggersId = 4;
inline constexpr std::size_t settingsSize = 128, statusSize = 64, versionSize = 64, triggersSize = 64;

inline constexpr std::size_t micGain = 0, micMute = 2, micPreampStyle = 6, micExpander = 7, micExpanderThr = 8, micCompressor = 9, instGain = 10,
                             instMute = 12, instPreampStyle = 15, instExpander = 16, instExpanderThr = 17, instCompressor = 18, loopbackMute = 19, speakerVolume = 20,
                             speakerMute = 22, speakerSource = 23, headphoneVolume = 27, headphoneMute = 29, headphoneDim = 32,
                             headphoneMono = 33, monitorDirectSource = 34, ledBrightness = 37, ledColours = 38, customShort = 53,
                             nativeVolMapping = 59, bufferSize = 68, sampleRateCode = 70;

inline constexpr std::size_t statusMicLevel = 0, statusMicGain = 2, statusInstLevel = 9, statusInstGain = 11, statusLoopback = 18,
                             statusSpeaker = 22, statusHeadphone = 26, statusAutosetupFlags = 35, statusAutosetupProgress = 36,
                             statusAutosetupActive = 37, statusButtonEvents = 38, statusMicClips = 46, statusInstClips = 48;

// Icons, mute, values, metering, gain reduction: red, green, blue each.
inline constexpr std::uint8_t defaultLedColours[15] = { 255, 255, 255, 255, 0, 0, 0, 160, 255, 0, 255, 0, 255, 128, 0 };

namespace command
{
inline constexpr std::uint16_t autoGainMic = 1, autoGainInst = 2, autoGainBoth = 3, measurementMode = 4, endMeasurement = 5,
                               denoiseMic = 6, denoiseInst = 7, denoiseBoth = 8, resetLeds = 259, enterMacStreaming = 260,
                               leaveMacStreaming = 261, resetToFactory = 262;
}
} // namespace t2

// Payload size of a record the unit stores, 0 for records it does not store.
inline std::size_t recordSize (Model model, std::uint8_t id)
{
    if (model == Model::tandem6)
        return id == t6::settingsId ? t6::settingsSize : id == t6::mixerId ? t6::mixerSize : id == t6::dspId ? t6::dspSize : 0;
    if (model == Model::tandem2)
        return id == t2::settingsId ? t2::settingsSize : 0;
    return 0;
}

} // namespace zsim
