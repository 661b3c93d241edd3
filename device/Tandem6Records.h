#pragma once

#include "device/FieldInfo.h"
#include "device/Message.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace VSL::Tandem6
{

// Marker base tying a message to the six-channel model.
struct Message
{
};

namespace APIv1
{

// Filter type of an equaliser band.
enum class EqualizerFilterType : uint8_t
{
    LowShelf = 0,
    HighShelf = 1,
    Peak = 2,
    LowCut = 3,
    HighCut = 4,
    Notch = 5
};

// Source fed to a hardware output or loopback.
enum class MixerSource : int8_t
{
    MixA = 0,
    MixB = 1,
    Input1 = 2,
    Input2 = 3,
    Input12 = 4,
    AuxIn = 5,
    MobileIn = 6,
    Out12 = 7,
    Out34 = 8,
    Out56 = 9,
    Out78 = 10
};

// Output driven by the computer's own volume control (there is no value 3).
enum class MasterSliderMap : uint8_t
{
    None = 0,
    Speakers = 1,
    Headphone1 = 2,
    Headphone2 = 4
};

// Brightness of the interface's LEDs.
enum class LEDBrightness : uint8_t
{
    Medium = 0,
    Low = 1,
    High = 2
};

// What the computer receives on its input channels 1/2.
enum class Input12Source : int8_t
{
    Inputs12 = 0,
    AuxIn = 1,
    MobileIn = 2,
    Loopback1 = 3,
    MixA = 4,
    MixB = 5,
    Loopback2 = 6,
    Loopback3 = 7
};

// Key sources that trigger a ducker (bit mask; bits 6 and 7 carry no source).
enum class DuckerKeyMask : uint8_t
{
    None = 0x00,
    Input1 = 0x01,
    Input2 = 0x02,
    AuxIn = 0x0C,
    MobileIn = 0x30
};

// Calibration state of an input.
enum class AutoSetupStatus : uint8_t
{
    Finished = 1,
    NoSignal = 241
};

// State of the mobile-device connection.
enum class MobileStatus : uint8_t
{
    Active = 1
};

#pragma pack(push, 1)

// General settings: levels, mutes, phantom power, processing switches (id 0, 128 bytes).
struct iface_settings_t
{
    struct gen_t
    {
        int16_t out_volumes[5];
        int8_t out_mutes[5];
        int16_t in_volumes[7];
        int8_t in_mutes[7];
        int8_t phantom_power[2];
        uint8_t master_slider_map;
    } gen;
    struct dsp_t
    {
        int8_t in_filters[2];
        int8_t in_invert[2];
        int8_t in_expander[2];
        int8_t in_compressor[2];
        int8_t in_limiter[2];
        int8_t in_equalizer[2];
        int8_t ducker[6];
        uint8_t unused57;
        int8_t mixA_maximizer;
        int8_t mixB_maximizer;
    } dsp;
    struct ex_t
    {
        uint8_t led_brightness;
        uint16_t buffer_size;
        uint8_t ui_selected_symbol;
        int16_t loopback_volumes[2];
        int8_t loopback_mutes[2];
    } ex;
    uint8_t unused70[58];
};
static_assert(sizeof(iface_settings_t) == 128);
static_assert(offsetof(iface_settings_t, gen.out_mutes) == 10);
static_assert(offsetof(iface_settings_t, gen.in_volumes) == 15);
static_assert(offsetof(iface_settings_t, gen.in_mutes) == 29);
static_assert(offsetof(iface_settings_t, gen.phantom_power) == 36);
static_assert(offsetof(iface_settings_t, gen.master_slider_map) == 38);
static_assert(offsetof(iface_settings_t, dsp.in_filters) == 39);
static_assert(offsetof(iface_settings_t, dsp.in_equalizer) == 49);
static_assert(offsetof(iface_settings_t, dsp.ducker) == 51);
static_assert(offsetof(iface_settings_t, dsp.mixA_maximizer) == 58);
static_assert(offsetof(iface_settings_t, ex.led_brightness) == 60);
static_assert(offsetof(iface_settings_t, ex.buffer_size) == 61);
static_assert(offsetof(iface_settings_t, ex.loopback_volumes) == 64);
static_assert(offsetof(iface_settings_t, ex.loopback_mutes) == 68);
static_assert(offsetof(iface_settings_t, unused70) == 70);

// The two internal mixes, output routing and linking (id 2, 128 bytes).
struct iface_mixer_t
{
    int16_t MIXA_faders[7];
    int16_t MIXB_faders[7];
    int16_t MIXA_out78_fader;
    int8_t MIXA_out78_mute;
    int8_t mixer_mapping[8];
    int16_t MIXB_out78_fader;
    int8_t MIXB_out78_mute;
    int8_t out78_faders_unlinked;
    int8_t MIXA_mutes[7];
    int8_t MIXB_mutes[7];
    int8_t faders_unlinked[7];
    int8_t in12_stereolink_enabled;
    int8_t faders_rel_linked;
    int8_t in12_monomix_enabled;
    uint8_t in12_mapping;
    uint8_t unused68[60];
};
static_assert(sizeof(iface_mixer_t) == 128);
static_assert(offsetof(iface_mixer_t, MIXB_faders) == 14);
static_assert(offsetof(iface_mixer_t, MIXA_out78_fader) == 28);
static_assert(offsetof(iface_mixer_t, MIXA_out78_mute) == 30);
static_assert(offsetof(iface_mixer_t, mixer_mapping) == 31);
static_assert(offsetof(iface_mixer_t, MIXB_out78_fader) == 39);
static_assert(offsetof(iface_mixer_t, MIXB_out78_mute) == 41);
static_assert(offsetof(iface_mixer_t, out78_faders_unlinked) == 42);
static_assert(offsetof(iface_mixer_t, MIXA_mutes) == 43);
static_assert(offsetof(iface_mixer_t, MIXB_mutes) == 50);
static_assert(offsetof(iface_mixer_t, faders_unlinked) == 57);
static_assert(offsetof(iface_mixer_t, in12_stereolink_enabled) == 64);
static_assert(offsetof(iface_mixer_t, in12_mapping) == 67);

// One equaliser band.
struct eq_band_t
{
    uint8_t enable;
    uint8_t type;
    uint16_t freq_hz;
    int16_t gain_db;
    int16_t Q;
};
static_assert(sizeof(eq_band_t) == 8);

// Equaliser of one input.
struct eq_tweak_t
{
    eq_band_t eq[4];
    int16_t gain;
};
static_assert(sizeof(eq_tweak_t) == 34);

// Expander of one input.
struct expander_tweak_t
{
    uint8_t ratio[2];
    int16_t thrdb[2];
    int16_t max_attenuation_db;
    uint16_t attack_ms;
    uint16_t release_ms;
    uint16_t peak_attack_ms;
    uint16_t peak_release_ms;
};
static_assert(sizeof(expander_tweak_t) == 16);

// Compressor of one input.
struct compressor_tweak_t
{
    int16_t ratio;
    int16_t thrdb;
    int16_t makeupdb;
    uint16_t attack_ms;
    uint16_t release_ms;
    uint16_t peak_attack_ms;
    uint16_t peak_release_ms;
};
static_assert(sizeof(compressor_tweak_t) == 14);

// Maximizer of one mix.
struct maximizer_tweak_t
{
    int8_t lookahead_enable;
    int16_t thrdb;
    int16_t targetdb;
    uint16_t attack_ms;
    uint16_t release_ms;
    uint16_t peak_attack_us;
    uint16_t peak_release_ms;
};
static_assert(sizeof(maximizer_tweak_t) == 13);

// One ducker.
struct ducker_tweak_t
{
    uint8_t key_mapping;
    int16_t thrdb;
    int16_t max_attenuation_db;
    uint16_t attack_ms;
    uint16_t release_ms;
};
static_assert(sizeof(ducker_tweak_t) == 9);

// Parameters of the signal processing (id 13, 256 bytes).
struct iface_dsp_tweaking_t
{
    eq_tweak_t eqtweak[2];
    expander_tweak_t etweak[2];
    uint8_t unused100[28];
    compressor_tweak_t ctweak[2];
    maximizer_tweak_t mixA_mtweak;
    maximizer_tweak_t mixB_mtweak;
    ducker_tweak_t dtweak[6];
    uint8_t unused236[20];
};
static_assert(sizeof(iface_dsp_tweaking_t) == 256);
static_assert(offsetof(iface_dsp_tweaking_t, eqtweak[1]) == 34);
static_assert(offsetof(iface_dsp_tweaking_t, etweak) == 68);
static_assert(offsetof(iface_dsp_tweaking_t, etweak[1]) == 84);
static_assert(offsetof(iface_dsp_tweaking_t, unused100) == 100);
static_assert(offsetof(iface_dsp_tweaking_t, ctweak) == 128);
static_assert(offsetof(iface_dsp_tweaking_t, ctweak[1]) == 142);
static_assert(offsetof(iface_dsp_tweaking_t, mixA_mtweak) == 156);
static_assert(offsetof(iface_dsp_tweaking_t, mixA_mtweak.thrdb) == 157);
static_assert(offsetof(iface_dsp_tweaking_t, mixB_mtweak) == 169);
static_assert(offsetof(iface_dsp_tweaking_t, dtweak) == 182);
static_assert(offsetof(iface_dsp_tweaking_t, dtweak[3].thrdb) == 210);
static_assert(offsetof(iface_dsp_tweaking_t, unused236) == 236);

// One-shot commands to the processing (id 12, 64 bytes, write only).
struct iface_dsp_event_t
{
    uint8_t calibration[2]; // per input: 0 none, 1 gain calibration, 2 noise-level calibration
    uint8_t unused2[62];
};
static_assert(sizeof(iface_dsp_event_t) == 64);

// Calibration commands of `iface_dsp_event_t::calibration`.
inline constexpr uint8_t calibrationNone = 0;
inline constexpr uint8_t calibrationGain = 1;
inline constexpr uint8_t calibrationNoiseLevel = 2;

// Aux plug, mobile connection and calibration state (id 1, 64 bytes, read only).
struct iface_status_t
{
    int8_t aux_in_connected;
    uint8_t unused1[5];
    uint8_t mobile_status;
    uint8_t unused7[6];
    uint8_t autosetup_status[2];
    uint8_t unused15[49];
};
static_assert(sizeof(iface_status_t) == 64);
static_assert(offsetof(iface_status_t, mobile_status) == 6);
static_assert(offsetof(iface_status_t, autosetup_status) == 13);

// Firmware version (id 10, 128 bytes, read only).
struct iface_version_t
{
    uint8_t unused0[49];
    uint8_t fw_major;
    uint8_t fw_minor;
    uint8_t fw_patch;
    uint8_t unused52[76];
};
static_assert(sizeof(iface_version_t) == 128);
static_assert(offsetof(iface_version_t, fw_major) == 49);

// A left/right pair of levels.
struct stereo_level_t
{
    int16_t left;
    int16_t right;
};

// Input level and gain of a processor.
struct processor_level_t
{
    int16_t in;
    int16_t gain;
};

// Level before and after an equaliser.
struct equalizer_level_t
{
    int16_t in;
    int16_t out;
};

// Meters (id 17, 192 bytes, read only); every level is dB with 8 fraction bits.
struct iface_levels_t
{
    uint8_t unused0[12];
    stereo_level_t out[5];
    processor_level_t expander[2];
    processor_level_t compressor[2];
    processor_level_t ducker[6];
    processor_level_t mixA_maximizer;
    processor_level_t mixB_maximizer;
    equalizer_level_t equalizer[2];
    int16_t in[2];
    stereo_level_t aux_in;
    stereo_level_t mobile_in;
    stereo_level_t loopback1;
    uint8_t unused104[8];
    stereo_level_t playback[4];
    uint8_t unused128[4];
    uint32_t clip[2];
    stereo_level_t loopback2;
    stereo_level_t loopback3;
    uint8_t unused148[44];
};
static_assert(sizeof(iface_levels_t) == 192);
static_assert(offsetof(iface_levels_t, out) == 12);
static_assert(offsetof(iface_levels_t, expander) == 32);
static_assert(offsetof(iface_levels_t, compressor) == 40);
static_assert(offsetof(iface_levels_t, ducker) == 48);
static_assert(offsetof(iface_levels_t, mixA_maximizer) == 72);
static_assert(offsetof(iface_levels_t, mixB_maximizer) == 76);
static_assert(offsetof(iface_levels_t, equalizer) == 80);
static_assert(offsetof(iface_levels_t, in) == 88);
static_assert(offsetof(iface_levels_t, aux_in) == 92);
static_assert(offsetof(iface_levels_t, mobile_in) == 96);
static_assert(offsetof(iface_levels_t, loopback1) == 100);
static_assert(offsetof(iface_levels_t, playback) == 112);
static_assert(offsetof(iface_levels_t, clip) == 132);
static_assert(offsetof(iface_levels_t, loopback2) == 140);
static_assert(offsetof(iface_levels_t, loopback3) == 144);

#pragma pack(pop)

// Identifier, direction and API version of each six-channel record.
template <typename T>
struct Meta;

template <> struct Meta<iface_settings_t> : MetaOf<0, true, true> {};
template <> struct Meta<iface_status_t> : MetaOf<1, true, false> {};
template <> struct Meta<iface_mixer_t> : MetaOf<2, true, true> {};
template <> struct Meta<iface_version_t> : MetaOf<10, true, false> {};
template <> struct Meta<iface_dsp_event_t> : MetaOf<12, false, true> {};
template <> struct Meta<iface_dsp_tweaking_t> : MetaOf<13, true, true> {};
template <> struct Meta<iface_levels_t> : MetaOf<17, true, false> {};

// A six-channel message carrying record T.
template <typename T>
class Message : public ::VSL::Tandem6::Message, public PackedStructMessage<T, Meta<T>>
{
};

// Field tables walked by the merge of the six-channel sync.
extern const std::array<FieldInfo, 55> settingsFieldTable;
extern const std::array<FieldInfo, 52> mixerFieldTable;
extern const std::array<FieldInfo, 146> dspTweakingFieldTable;

} // namespace APIv1
} // namespace VSL::Tandem6
