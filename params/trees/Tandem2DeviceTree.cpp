#include "params/trees/Tandem2DeviceTree.h"

#include "device/Tandem2Device.h"
#include "device/Tandem2Records.h"
#include "params/TreeIdentifiers.h"
#include "params/trees/FieldAccess.h"
#include "params/trees/TreeBuilding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace varsel::component::tandem2
{
namespace
{

using namespace varsel::devicetree;
using VSL::Tandem2::Tandem2Device;
namespace api = VSL::Tandem2::APIv1;
namespace ids = varsel::ids;

// The records of a two-channel device, as the field accessors see them.
struct Records
{
    using Device = Tandem2Device;

    enum class Rec : std::uint8_t
    {
        Settings,
        Status, // device copy = the last reading, previous copy = the reading before it
        Triggers // one copy, the pending command
    };

    static const std::uint8_t* bytes (Device& d, Rec r, Copy c) noexcept
    {
        switch (r)
        {
            case Rec::Settings: return copyBytes (d.settings(), c);
            case Rec::Status: return c == Copy::Previous ? d.previousStatus().data() : d.status().data();
            case Rec::Triggers: return d.triggers().data();
        }
        return d.status().data();
    }

    static std::uint8_t* desired (Device& d, Rec r) noexcept
    {
        switch (r)
        {
            case Rec::Settings: return d.settings().desired.data();
            case Rec::Triggers: return d.triggers().data();
            case Rec::Status: break;
        }
        return nullptr;
    }

    static constexpr bool writable (Rec r) { return r != Rec::Status; }
};

using Rec = Records::Rec;
using F2 = Field<Rec>;
using Acc = Accessors<Records>;
using FA = FieldAccess<Records>;

constexpr F2 settings (std::size_t offset) { return { Rec::Settings, static_cast<std::uint16_t> (offset) }; }
constexpr F2 status (std::size_t offset) { return { Rec::Status, static_cast<std::uint16_t> (offset) }; }
constexpr F2 command = { Rec::Triggers, static_cast<std::uint16_t> (offsetof (api::iface_triggers_t, command)) };

using S = api::iface_settings_t;
using St = api::iface_status_t;

// ---------------------------------------------------------------------------------------
// Values of their own kind

// Gain and output volumes: Q8.8 decibels limited to the control's range before encoding,
// so a value far outside it cannot wrap around into the range.
template <F2 f>
dev::Value<double> micGain (Tandem2Device* d) { return Acc::decibels<f, 0, 18432> (d); }
template <F2 f>
dev::Value<double> instrumentGain (Tandem2Device* d) { return Acc::decibels<f, 0, 15360> (d); }
template <F2 f>
dev::Value<double> outputVolume (Tandem2Device* d) { return Acc::decibels<f, -15360, 0> (d); }

// One preamp style of an input: on while the style byte holds it; switching it on selects
// it, switching it off leaves the style as it is.
template <F2 f, std::uint8_t Style>
dev::Value<bool> preampStyle (Tandem2Device* d)
{
    return { [d] { return FA::read<std::uint8_t> (d, f) == Style; },
             [d] (bool on) {
                 if (on)
                     FA::writeDesired<f> (d, Style);
             },
             [d] { return FA::changed (d, f, 1); } };
}

// The measurement result, decoded from the status flags.
dev::Value<api::AutosetupResult> autosetupResult (Tandem2Device* d)
{
    static constexpr F2 flags = status (offsetof (St, autosetup) + offsetof (api::autosetup_status_t, flags));
    return { [d] { return api::autosetupResultFromFlags (FA::read<std::uint8_t> (d, flags)); }, {}, {} };
}

// An LED colour 0xRRGGBB over three bytes, red first.
template <F2 f>
dev::Value<int> colour (Tandem2Device* d)
{
    static_assert (Records::writable (f.rec));
    return { [d] { return static_cast<int> (dev::readUInt24BE (Records::bytes (*d, f.rec, Copy::Device) + f.offset)); },
             [d] (int v) { dev::writeUInt24BE (static_cast<std::uint32_t> (v), Records::desired (*d, f.rec) + f.offset); },
             [d] { return FA::changed (d, f, 3); } };
}

// LED brightness in percent; limited to 0..100 before it is stored.
dev::Value<int> ledBrightness (Tandem2Device* d)
{
    static constexpr F2 f = settings (offsetof (S, led.brightness));
    return { [d] { return static_cast<int> (FA::read<std::uint8_t> (d, f)); },
             [d] (int v) { FA::writeDesired<f> (d, static_cast<std::uint8_t> (std::clamp (v, 0, 100))); },
             [d] { return FA::changed (d, f, 1); } };
}

// One way of the direct monitor: (on-state, off-state) pairs of the direct-source byte,
// which holds 0 (instrument only), 1 (microphone only) or 2 (both).
using SourcePairs = std::array<std::pair<std::uint8_t, std::uint8_t>, 2>;
constexpr SourcePairs microphonePairs { { { 2, 0 }, { 1, 0 } } };
constexpr SourcePairs instrumentPairs { { { 2, 1 }, { 0, 1 } } };

template <const SourcePairs& Pairs>
dev::Value<bool> directMonitor (Tandem2Device* d)
{
    static constexpr F2 f = settings (offsetof (S, monitor.direct_source));
    return { [d] {
                const auto s = FA::read<std::uint8_t> (d, f);
                return std::any_of (Pairs.begin(), Pairs.end(), [s] (const auto& p) { return p.first == s; });
            },
             [d] (bool on) {
                 // The other switch may have been written since the last sync (a preset
                 // writes both): start from what is already asked for, not from the device.
                 const auto s = FA::read<std::uint8_t> (d, f, Copy::Desired);
                 // Writing the state a switch already has changes nothing: without this,
                 // switching the instrument on while it is the only source would add the
                 // microphone. A byte outside the pairs is still replaced.
                 const bool isOn = std::any_of (Pairs.begin(), Pairs.end(), [s] (const auto& p) { return p.first == s; });
                 const bool isOff = std::any_of (Pairs.begin(), Pairs.end(), [s] (const auto& p) { return p.second == s; });
                 if ((on && isOn) || (! on && isOff))
                     return;
                 // Switching on starts from a pair whose off-state is the current one,
                 // switching off from a pair whose on-state is; so the source never
                 // becomes neither input.
                 const auto match = std::find_if (Pairs.begin(), Pairs.end(), [s, on] (const auto& p) {
                     return (on ? p.second : p.first) == s;
                 });
                 const auto& pair = match != Pairs.end() ? *match : Pairs.front();
                 FA::writeDesired<f> (d, on ? pair.first : pair.second);
             },
             {} };
}

template <api::TriggerCommand Code>
dev::Value<void> trigger (Tandem2Device* d)
{
    return Acc::action<command, std::uint16_t, static_cast<std::uint16_t> (Code)> (d);
}

// Flags of this model are unsigned bytes: any non-zero value is on.
template <F2 f>
dev::Value<bool> flag (Tandem2Device* d) { return Acc::flag<f, std::uint8_t> (d); }

// ---------------------------------------------------------------------------------------
// Group tables

constexpr F2 autosetupProgress = status (offsetof (St, autosetup) + offsetof (api::autosetup_status_t, progress));

std::vector<dev::ValueEntry> microphoneValues (Tandem2Device* d)
{
    static constexpr F2 style = settings (offsetof (S, mic.preamp_style));
    return entries (
        entry (ids::Volume, micGain<settings (offsetof (S, mic.gain))> (d)),
        entry (ids::Level, Acc::meter<status (offsetof (St, mic_level))> (d)),
        entry (ids::PhantomPower, flag<settings (offsetof (S, mic.phantom_enabled))> (d)),
        entry (ids::HighPassFilter, flag<settings (offsetof (S, mic.hpf_enabled))> (d)),
        entry (ids::ClipGain, flag<settings (offsetof (S, mic.clipguard_enabled))> (d)),
        entry (ids::Mute, flag<settings (offsetof (S, mic.mute))> (d)),
        entry (ids::Gain, Acc::readOnlyNumber<status (offsetof (St, mic_gain))> (d)),
        entry (ids::CleanPreampType, preampStyle<style, 0> (d)),
        entry (ids::WarmPreampType, preampStyle<style, 1> (d)),
        entry (ids::VividPreampType, preampStyle<style, 2> (d)),
        entry (ids::Denoise, flag<settings (offsetof (S, mic.expander_enabled))> (d)),
        entry (ids::Compress, flag<settings (offsetof (S, mic.compressor_enabled))> (d)),
        entry (ids::AutoSetupProgress, Acc::readOnlyNumber<autosetupProgress> (d)),
        entry (ids::AutoSetupResult, autosetupResult (d)),
        entry (ids::Clipping, Acc::counterChanged<status (offsetof (St, mic_clip_count)), std::uint16_t> (d)),
        entry (ids::AutoGain, trigger<api::TriggerCommand::AutoGainMicrophone> (d)),
        entry (ids::DenoiseMeasurement, trigger<api::TriggerCommand::DenoiseMicrophone> (d)),
        entry (ids::AutoGainMicPlusInst, trigger<api::TriggerCommand::AutoGainBoth> (d)),
        entry (ids::DenoiseMicPlusInst, trigger<api::TriggerCommand::DenoiseBoth> (d)));
}

std::vector<dev::ValueEntry> instrumentValues (Tandem2Device* d)
{
    static constexpr F2 style = settings (offsetof (S, inst.preamp_style));
    return entries (
        entry (ids::Volume, instrumentGain<settings (offsetof (S, inst.gain))> (d)),
        entry (ids::Level, Acc::meter<status (offsetof (St, inst_level))> (d)),
        entry (ids::HighPassFilter, flag<settings (offsetof (S, inst.hpf_enabled))> (d)),
        entry (ids::ClipGain, flag<settings (offsetof (S, inst.clipguard_enabled))> (d)),
        entry (ids::Mute, flag<settings (offsetof (S, inst.mute))> (d)),
        entry (ids::Gain, Acc::readOnlyNumber<status (offsetof (St, inst_gain))> (d)),
        entry (ids::CleanPreampType, preampStyle<style, 0> (d)),
        entry (ids::WarmPreampType, preampStyle<style, 1> (d)),
        entry (ids::VividPreampType, preampStyle<style, 2> (d)),
        entry (ids::Denoise, flag<settings (offsetof (S, inst.expander_enabled))> (d)),
        entry (ids::Compress, flag<settings (offsetof (S, inst.compressor_enabled))> (d)),
        entry (ids::AutoSetupProgress, Acc::readOnlyNumber<autosetupProgress> (d)),
        entry (ids::AutoSetupResult, autosetupResult (d)),
        entry (ids::Clipping, Acc::counterChanged<status (offsetof (St, inst_clip_count)), std::uint16_t> (d)),
        entry (ids::AutoGain, trigger<api::TriggerCommand::AutoGainInstrument> (d)),
        entry (ids::DenoiseMeasurement, trigger<api::TriggerCommand::DenoiseInstrument> (d)));
}

std::vector<dev::ValueEntry> loopbackValues (Tandem2Device* d)
{
    return entries (
        entry (ids::LeftLevel, Acc::meter<status (offsetof (St, loopback_left))> (d)),
        entry (ids::RightLevel, Acc::meter<status (offsetof (St, loopback_right))> (d)),
        entry (ids::Mute, flag<settings (offsetof (S, loopback.mute))> (d)));
}

std::vector<dev::ValueEntry> speakerValues (Tandem2Device* d)
{
    return entries (
        entry (ids::Volume, outputVolume<settings (offsetof (S, speaker.volume))> (d)),
        entry (ids::LeftLevel, Acc::meter<status (offsetof (St, speaker_left))> (d)),
        entry (ids::RightLevel, Acc::meter<status (offsetof (St, speaker_right))> (d)),
        entry (ids::Mute, flag<settings (offsetof (S, speaker.mute))> (d)));
}

std::vector<dev::ValueEntry> headphoneValues (Tandem2Device* d)
{
    return entries (
        entry (ids::Volume, outputVolume<settings (offsetof (S, headphone.volume))> (d)),
        entry (ids::LeftLevel, Acc::meter<status (offsetof (St, headphone_left))> (d)),
        entry (ids::RightLevel, Acc::meter<status (offsetof (St, headphone_right))> (d)),
        entry (ids::Mute, flag<settings (offsetof (S, headphone.mute))> (d)));
}

std::vector<dev::ValueEntry> monitorValues (Tandem2Device* d)
{
    return entries (
        entry (ids::Balance, Acc::negatedDecibels<settings (offsetof (S, monitor.balance))> (d)),
        entry (ids::Dim, Acc::switchValue<settings (offsetof (S, headphone.dim_enabled))> (d)),
        entry (ids::Mono, Acc::switchValue<settings (offsetof (S, headphone.mono_switch_enabled))> (d)),
        entry (ids::MonitorMicrophone, directMonitor<microphonePairs> (d)),
        entry (ids::MonitorInstrument, directMonitor<instrumentPairs> (d)));
}

std::vector<dev::ValueEntry> hardwareBoxValues (Tandem2Device* d)
{
    return entries (
        entry (ids::BufferSize, Acc::bufferSize<settings (offsetof (S, gui_persistent.buffer_size))> (d)),
        entry (ids::MasterSliderMap, Acc::enumeration<settings (offsetof (S, general.native_vol_mapping)), api::NativeVolumeControlMapping> (d)),
        entry (ids::ExternalGainControl, flag<settings (offsetof (S, general.gain_lock))> (d)),
        entry (ids::MixToSpeakers, Acc::enumeration<settings (offsetof (S, speaker.source)), api::OutputSource> (d)),
        entry (ids::HighImpedanceHeadphone, flag<settings (offsetof (S, headphone.hi_mode_enabled))> (d)),
        entry (ids::HighVolumeSpeaker, flag<settings (offsetof (S, speaker.hg_mode_enabled))> (d)),
        entry (ids::MobileStreaming, flag<settings (offsetof (S, general.mic_inst_mix_enabled))> (d)),
        entry (ids::Icons, colour<settings (offsetof (S, led.color.icons))> (d)),
        entry (ids::Metering, colour<settings (offsetof (S, led.color.metering))> (d)),
        entry (ids::Mute, colour<settings (offsetof (S, led.color.mute))> (d)),
        entry (ids::Parameter, colour<settings (offsetof (S, led.color.values))> (d)),
        entry (ids::GainReduction, colour<settings (offsetof (S, led.color.gr))> (d)),
        entry (ids::LEDBrightness, ledBrightness (d)),
        entry (ids::CustomButton, Acc::enumeration<settings (offsetof (S, touch.custom_short)), api::CustomButtonShortPress> (d)),
        entry (ids::SampleRate, Acc::sampleRate (d)),
        entry (ids::FactoryReset, trigger<api::TriggerCommand::ResetToFactory> (d)),
        entry (ids::ResetLedColors, trigger<api::TriggerCommand::ResetLeds> (d)));
}

} // namespace

std::unique_ptr<varsel::tree::Group> buildDeviceTree (Tandem2Device* d)
{
    auto microphone = makeGroup (ids::Microphone, microphoneValues (d));
    auto instrument = makeGroup (ids::Instrument, instrumentValues (d));
    auto loopback = makeGroup (ids::Loopback, loopbackValues (d));
    auto speaker = makeGroup (ids::Speaker, speakerValues (d));
    auto headphone = makeGroup (ids::Headphone, headphoneValues (d));
    auto monitor = makeGroup (ids::Monitor, monitorValues (d));
    auto hardwareBox = makeGroup (ids::HardwareBox, hardwareBoxValues (d));
    return makeGroup (ids::Main, {}, std::move (microphone), std::move (instrument), std::move (loopback),
                      std::move (speaker), std::move (headphone), std::move (monitor), std::move (hardwareBox));
}

} // namespace varsel::component::tandem2
