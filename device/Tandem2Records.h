#pragma once

#include "device/FieldInfo.h"
#include "device/Message.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace VSL::Tandem2
{

// Marker base tying a message to the two-channel model.
struct Message
{
};

namespace APIv1
{

// One-shot command codes of `iface_triggers_t::command`.
enum class TriggerCommand : uint16_t
{
    None = 0,
    AutoGainMicrophone = 1,
    AutoGainInstrument = 2,
    AutoGainBoth = 3,
    EndMeasurement = 5,
    DenoiseMicrophone = 6,
    DenoiseInstrument = 7,
    DenoiseBoth = 8,
    ResetLeds = 259,
    EnterMacStreamingMode = 260,
    LeaveMacStreamingMode = 261,
    ResetToFactory = 262
};

// Outcome of a measurement, from `status/autosetup/flags`.
enum class AutosetupResult : uint8_t
{
    Passed = 0,
    Failed = 1,
    PassedWithWarning = 2
};

// Action of a short press on the custom button.
enum class CustomButtonShortPress : uint8_t
{
    ShowApplication = 0,
    ToggleHeadphoneSpeakers = 1,
    ToggleHeadphoneMicSpeakers = 2,
    DimOutputs = 8,
    MonoStereoOutputs = 9,
    ToggleMicPreampStyle = 12,
    ToggleInstrumentPreampStyle = 13,
    ToggleLedBrightness = 14
};

// Output driven by the computer's volume control.
enum class NativeVolumeControlMapping : uint8_t
{
    None = 0,
    Speakers = 1,
    Headphones = 2
};

// Whether the input/playback mix applies to the speaker output.
enum class OutputSource : uint8_t
{
    Direct = 0,
    Mix = 1
};

#pragma pack(push, 1)

// Microphone channel settings.
struct mic_settings_t
{
    int16_t gain;
    uint8_t mute;
    uint8_t hpf_enabled;
    uint8_t clipguard_enabled;
    uint8_t phantom_enabled;
    uint8_t preamp_style;
    uint8_t expander_enabled;
    int8_t expander_thr;
    uint8_t compressor_enabled;
};
static_assert(sizeof(mic_settings_t) == 10);

// Instrument channel settings.
struct inst_settings_t
{
    int16_t gain;
    uint8_t mute;
    uint8_t hpf_enabled;
    uint8_t clipguard_enabled;
    uint8_t preamp_style;
    uint8_t expander_enabled;
    int8_t expander_thr;
    uint8_t compressor_enabled;
};
static_assert(sizeof(inst_settings_t) == 9);

// Everything the user can change (id 0, 128 bytes).
struct iface_settings_t
{
    mic_settings_t mic;
    inst_settings_t inst;
    struct loopback_t
    {
        uint8_t mute;
    } loopback;
    struct speaker_t
    {
        int16_t volume;
        uint8_t mute;
        uint8_t source;
        uint8_t hg_mode_enabled;
        uint8_t dim_enabled;
        uint8_t mono_switch_enabled;
    } speaker;
    struct headphone_t
    {
        int16_t volume;
        uint8_t mute;
        uint8_t source;
        uint8_t hi_mode_enabled;
        uint8_t dim_enabled;
        uint8_t mono_switch_enabled;
    } headphone;
    struct monitor_t
    {
        uint8_t direct_source;
        int16_t balance;
    } monitor;
    struct led_t
    {
        uint8_t brightness;
        struct color_t
        {
            uint8_t icons[3];
            uint8_t mute[3];
            uint8_t values[3];
            uint8_t metering[3];
            uint8_t gr[3];
        } color;
    } led;
    struct touch_t
    {
        uint8_t custom_short;
        uint8_t custom_long;
        uint8_t sensitivity;
    } touch;
    struct general_t
    {
        uint8_t icon_select;
        uint8_t gain_lock;
        uint8_t gr_enabled;
        uint8_t native_vol_mapping;
        struct metronome_t
        {
            uint8_t numerator;
            uint8_t denominator;
            uint8_t tempo;
        } metronome;
        uint32_t timer_value;
        uint8_t mic_inst_mix_enabled;
    } general;
    struct gui_persistent_t
    {
        uint16_t buffer_size;
        uint8_t sample_rate_code;
    } gui_persistent;
    uint8_t unused71[57];
};
static_assert(sizeof(iface_settings_t) == 128);
static_assert(offsetof(iface_settings_t, inst) == 10);
static_assert(offsetof(iface_settings_t, loopback) == 19);
static_assert(offsetof(iface_settings_t, speaker) == 20);
static_assert(offsetof(iface_settings_t, headphone) == 27);
static_assert(offsetof(iface_settings_t, monitor) == 34);
static_assert(offsetof(iface_settings_t, monitor.balance) == 35);
static_assert(offsetof(iface_settings_t, led) == 37);
static_assert(offsetof(iface_settings_t, led.color.gr) == 50);
static_assert(offsetof(iface_settings_t, touch) == 53);
static_assert(offsetof(iface_settings_t, general) == 56);
static_assert(offsetof(iface_settings_t, general.metronome) == 60);
static_assert(offsetof(iface_settings_t, general.timer_value) == 63);
static_assert(offsetof(iface_settings_t, general.mic_inst_mix_enabled) == 67);
static_assert(offsetof(iface_settings_t, gui_persistent) == 68);
static_assert(offsetof(iface_settings_t, gui_persistent.sample_rate_code) == 70);
static_assert(offsetof(iface_settings_t, unused71) == 71);

// A running measurement's state.
struct autosetup_status_t
{
    uint8_t flags;    // bits 6 and 5 give the AutosetupResult
    uint8_t progress; // 0 to 100
    uint8_t active;   // 1 while a measurement runs
};

// Status and meters (id 2, 64 bytes, read only); levels are dB with 8 fraction bits.
struct iface_status_t
{
    int16_t mic_level;
    uint8_t mic_gain;
    uint8_t unused3[6];
    int16_t inst_level;
    uint8_t inst_gain;
    uint8_t unused12[6];
    int16_t loopback_left;
    int16_t loopback_right;
    int16_t speaker_left;
    int16_t speaker_right;
    int16_t headphone_left;
    int16_t headphone_right;
    uint8_t unused30[5];
    autosetup_status_t autosetup;
    uint8_t custom_button_events;
    uint8_t unused39[7];
    uint16_t mic_clip_count;
    uint16_t inst_clip_count;
    uint8_t unused50[14];
};
static_assert(sizeof(iface_status_t) == 64);
static_assert(offsetof(iface_status_t, mic_gain) == 2);
static_assert(offsetof(iface_status_t, inst_level) == 9);
static_assert(offsetof(iface_status_t, inst_gain) == 11);
static_assert(offsetof(iface_status_t, loopback_left) == 18);
static_assert(offsetof(iface_status_t, speaker_left) == 22);
static_assert(offsetof(iface_status_t, headphone_left) == 26);
static_assert(offsetof(iface_status_t, headphone_right) == 28);
static_assert(offsetof(iface_status_t, autosetup) == 35);
static_assert(offsetof(iface_status_t, autosetup.progress) == 36);
static_assert(offsetof(iface_status_t, autosetup.active) == 37);
static_assert(offsetof(iface_status_t, custom_button_events) == 38);
static_assert(offsetof(iface_status_t, mic_clip_count) == 46);
static_assert(offsetof(iface_status_t, inst_clip_count) == 48);

// Version record (id 3, 64 bytes, read only); held, never interpreted.
struct iface_version_t
{
    uint8_t unused0[64];
};
static_assert(sizeof(iface_version_t) == 64);

// One-shot commands (id 4, 64 bytes, write only).
struct iface_triggers_t
{
    uint16_t command; // a TriggerCommand; 0 = nothing to send
    uint8_t unused2[62];
};
static_assert(sizeof(iface_triggers_t) == 64);

#pragma pack(pop)

// The measurement result encoded in `status/autosetup/flags`.
constexpr AutosetupResult autosetupResultFromFlags(uint8_t flags)
{
    if (flags & 0x40)
        return AutosetupResult::Passed;
    if (flags & 0x20)
        return AutosetupResult::PassedWithWarning;
    return AutosetupResult::Failed;
}

// Identifier, direction and API version of each two-channel record.
template <typename T>
struct Meta;

template <> struct Meta<iface_settings_t> : MetaOf<0, true, true> {};
template <> struct Meta<iface_status_t> : MetaOf<2, true, false> {};
template <> struct Meta<iface_version_t> : MetaOf<3, true, false> {};
template <> struct Meta<iface_triggers_t> : MetaOf<4, false, true> {};

// A two-channel message carrying record T.
template <typename T>
class Message : public ::VSL::Tandem2::Message, public PackedStructMessage<T, Meta<T>>
{
};

// Field table walked by the merge of the two-channel sync.
extern const std::array<FieldInfo, 62> settingsFieldTable;

} // namespace APIv1
} // namespace VSL::Tandem2
