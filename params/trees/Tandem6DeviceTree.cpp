#include "params/trees/Tandem6DeviceTree.h"

#include "device/Tandem6Device.h"
#include "device/Tandem6Records.h"
#include "params/TreeIdentifiers.h"
#include "params/trees/FieldAccess.h"
#include "params/trees/TreeBuilding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace varsel::component::tandem6
{
namespace
{

using namespace varsel::devicetree;
using VSL::Tandem6::Tandem6Device;
namespace api = VSL::Tandem6::APIv1;
namespace ids = varsel::ids;

// The records of a six-channel device, as the field accessors see them.
struct Records
{
    using Device = Tandem6Device;

    enum class Rec : std::uint8_t
    {
        Settings,
        Mixer,
        DspTweaking,
        Levels, // device copy = current reading, previous copy = the reading before it
        Status, // one copy
        DspEvent // one copy, the pending commands
    };

    static const std::uint8_t* bytes (Device& d, Rec r, Copy c) noexcept
    {
        switch (r)
        {
            case Rec::Settings: return copyBytes (d.settings(), c);
            case Rec::Mixer: return copyBytes (d.mixer(), c);
            case Rec::DspTweaking: return copyBytes (d.dspTweaking(), c);
            case Rec::Levels: return c == Copy::Previous ? d.previousLevels().data() : d.levels().data();
            case Rec::Status: return d.status().data();
            case Rec::DspEvent: return d.dspEvent().data();
        }
        return d.status().data();
    }

    static std::uint8_t* desired (Device& d, Rec r) noexcept
    {
        switch (r)
        {
            case Rec::Settings: return d.settings().desired.data();
            case Rec::Mixer: return d.mixer().desired.data();
            case Rec::DspTweaking: return d.dspTweaking().desired.data();
            case Rec::DspEvent: return d.dspEvent().data();
            case Rec::Levels:
            case Rec::Status: break;
        }
        return nullptr;
    }

    static constexpr bool writable (Rec r) { return r != Rec::Levels && r != Rec::Status; }
};

using Rec = Records::Rec;
using F6 = Field<Rec>;
using Acc = Accessors<Records>;
using FA = FieldAccess<Records>;

constexpr F6 settings (std::size_t offset) { return { Rec::Settings, static_cast<std::uint16_t> (offset) }; }
constexpr F6 mixer (std::size_t offset) { return { Rec::Mixer, static_cast<std::uint16_t> (offset) }; }
constexpr F6 dsp (std::size_t offset) { return { Rec::DspTweaking, static_cast<std::uint16_t> (offset) }; }
constexpr F6 levels (std::size_t offset) { return { Rec::Levels, static_cast<std::uint16_t> (offset) }; }
constexpr F6 status (std::size_t offset) { return { Rec::Status, static_cast<std::uint16_t> (offset) }; }
constexpr F6 dspEvent (std::size_t offset) { return { Rec::DspEvent, static_cast<std::uint16_t> (offset) }; }

using S = api::iface_settings_t;
using M = api::iface_mixer_t;
using T = api::iface_dsp_tweaking_t;
using L = api::iface_levels_t;
using St = api::iface_status_t;
using Ev = api::iface_dsp_event_t;

// ---------------------------------------------------------------------------------------
// Values of their own kind

// The expander's largest attenuation, always stored as a magnitude.
template <F6 f>
dev::Value<double> magnitudeDecibels (Tandem6Device* d)
{
    return { [d] { return dev::decodeDecibels (FA::read<std::int16_t> (d, f)); },
             [d] (double v) {
                 // Saturating the magnitude (rather than negating the 16-bit number) keeps
                 // -128 dB from wrapping into a negative field.
                 if (! std::isnan (v))
                     FA::writeDesired<f> (d, dev::saturate<std::int16_t> (std::fabs (v) * 256.0));
             },
             [d] { return FA::changed (d, f, 2); } };
}

// The maximizer amount, 0 to 10: half the distance in dB by which the threshold lies
// below the target. Written through the threshold and the bus's maximizer switch.
template <std::size_t Block, std::size_t Switch>
dev::Value<double> maximizerAmount (Tandem6Device* d)
{
    static constexpr F6 threshold = dsp (Block + offsetof (api::maximizer_tweak_t, thrdb));
    static constexpr F6 target = dsp (Block + offsetof (api::maximizer_tweak_t, targetdb));
    static constexpr F6 onOff = settings (Switch);
    static_assert (target.offset == threshold.offset + 2, "the changed test spans both levels");

    return { [d] {
                const int distance = FA::read<std::int16_t> (d, target) - FA::read<std::int16_t> (d, threshold);
                return std::clamp (distance / 256.0, 0.0, 20.0) * 10.0 / 20.0;
            },
             [d] (double amount) {
                 if (! (amount >= 0.0 && amount <= 10.0))
                     return;
                 if (amount == 0.0)
                     FA::writeDesired<onOff> (d, std::int8_t { 0 });
                 // Saturated, so a target near the bottom of the range cannot wrap the
                 // threshold around to the top.
                 const auto below = static_cast<int> (amount * 20.0 / 10.0 * 256.0);
                 const auto newThreshold = FA::read<std::int16_t> (d, target) - below;
                 FA::writeDesired<threshold> (d, dev::saturateInt<std::int16_t> (newThreshold));
                 if (amount > 0.0)
                     FA::writeDesired<onOff> (d, std::int8_t { 1 });
             },
             [d] { return FA::changed (d, threshold, 4); } };
}

// The compressor's automatic make-up gain of input I. The flag lives in the device object,
// which computes the make-up gain at once from the device copy when it is turned on.
template <int I>
dev::Value<bool> autoMakeup (Tandem6Device* d)
{
    return { [d] { return d->isAutoMakeup (I); }, [d] (bool on) { d->setAutoMakeup (I, on); }, {} };
}

// ---------------------------------------------------------------------------------------
// Group tables

template <int I>
std::vector<dev::ValueEntry> compressorValues (Tandem6Device* d)
{
    constexpr std::size_t c = offsetof (T, ctweak) + I * sizeof (api::compressor_tweak_t);
    constexpr std::size_t meter = offsetof (L, compressor) + I * sizeof (api::processor_level_t);
    using C = api::compressor_tweak_t;
    return entries (
        entry (ids::Active, Acc::flag<settings (offsetof (S, dsp.in_compressor) + I)> (d)),
        entry (ids::Threshold, Acc::decibels<dsp (c + offsetof (C, thrdb))> (d)),
        entry (ids::Ratio, Acc::fixed88<dsp (c + offsetof (C, ratio))> (d)),
        entry (ids::Attack, Acc::integer<dsp (c + offsetof (C, attack_ms)), std::uint16_t> (d)),
        entry (ids::Release, Acc::integer<dsp (c + offsetof (C, release_ms)), std::uint16_t> (d)),
        entry (ids::Makeup, Acc::decibels<dsp (c + offsetof (C, makeupdb))> (d)),
        entry (ids::AutoMakeup, autoMakeup<I> (d)),
        entry (ids::Gain, Acc::level<levels (meter + offsetof (api::processor_level_t, gain))> (d)),
        entry (ids::InLevel, Acc::level<levels (meter + offsetof (api::processor_level_t, in))> (d)));
}

template <int I>
std::vector<dev::ValueEntry> expanderValues (Tandem6Device* d)
{
    constexpr std::size_t e = offsetof (T, etweak) + I * sizeof (api::expander_tweak_t);
    constexpr std::size_t meter = offsetof (L, expander) + I * sizeof (api::processor_level_t);
    using E = api::expander_tweak_t;
    return entries (
        entry (ids::Active, Acc::flag<settings (offsetof (S, dsp.in_expander) + I)> (d)),
        entry (ids::Threshold, Acc::decibels<dsp (e + offsetof (E, thrdb))> (d)),
        entry (ids::Ratio, Acc::integer<dsp (e + offsetof (E, ratio)), std::uint8_t> (d)),
        entry (ids::Reduction, magnitudeDecibels<dsp (e + offsetof (E, max_attenuation_db))> (d)),
        entry (ids::Attack, Acc::integer<dsp (e + offsetof (E, attack_ms)), std::uint16_t> (d)),
        entry (ids::Release, Acc::integer<dsp (e + offsetof (E, release_ms)), std::uint16_t> (d)),
        entry (ids::Gain, Acc::level<levels (meter + offsetof (api::processor_level_t, gain))> (d)),
        entry (ids::InLevel, Acc::level<levels (meter + offsetof (api::processor_level_t, in))> (d)));
}

template <int I>
std::vector<dev::ValueEntry> equalizerValues (Tandem6Device* d)
{
    constexpr std::size_t meter = offsetof (L, equalizer) + I * sizeof (api::equalizer_level_t);
    return entries (
        entry (ids::Active, Acc::flag<settings (offsetof (S, dsp.in_equalizer) + I)> (d)),
        entry (ids::Gain, Acc::decibels<dsp (offsetof (T, eqtweak) + I * sizeof (api::eq_tweak_t) + offsetof (api::eq_tweak_t, gain))> (d)),
        entry (ids::InLevel, Acc::level<levels (meter + offsetof (api::equalizer_level_t, in))> (d)),
        entry (ids::OutLevel, Acc::level<levels (meter + offsetof (api::equalizer_level_t, out))> (d)));
}

template <int I, int B>
std::vector<dev::ValueEntry> bandValues (Tandem6Device* d)
{
    constexpr std::size_t b = offsetof (T, eqtweak) + I * sizeof (api::eq_tweak_t) + B * sizeof (api::eq_band_t);
    using Band = api::eq_band_t;
    return entries (
        // The only flag of the tree over an unsigned byte: any non-zero byte is on.
        entry (ids::Enabled, Acc::flag<dsp (b + offsetof (Band, enable)), std::uint8_t> (d)),
        entry (ids::Frequency, Acc::integer<dsp (b + offsetof (Band, freq_hz)), std::uint16_t> (d)),
        entry (ids::Type, Acc::enumeration<dsp (b + offsetof (Band, type)), api::EqualizerFilterType> (d)),
        entry (ids::Gain, Acc::decibels<dsp (b + offsetof (Band, gain_db))> (d)),
        entry (ids::Q, Acc::fixed88<dsp (b + offsetof (Band, Q))> (d)));
}

template <int I>
std::vector<dev::ValueEntry> inputValues (Tandem6Device* d)
{
    static constexpr F6 calibration = dspEvent (offsetof (Ev, calibration) + I);
    return entries (
        entry (ids::Volume, Acc::decibels<settings (offsetof (S, gen.in_volumes) + 2 * I)> (d)),
        entry (ids::Level, Acc::meter<levels (offsetof (L, in) + 2 * I)> (d)),
        entry (ids::FaderMixA, Acc::decibels<mixer (offsetof (M, MIXA_faders) + 2 * I)> (d)),
        entry (ids::FaderMixB, Acc::decibels<mixer (offsetof (M, MIXB_faders) + 2 * I)> (d)),
        entry (ids::PhantomPower, Acc::flag<settings (offsetof (S, gen.phantom_power) + I)> (d)),
        entry (ids::HighPassFilter, Acc::flag<settings (offsetof (S, dsp.in_filters) + I)> (d)),
        entry (ids::PhaseFlip, Acc::flag<settings (offsetof (S, dsp.in_invert) + I)> (d)),
        entry (ids::StartGainCalibration, Acc::action<calibration, std::uint8_t, api::calibrationGain> (d)),
        entry (ids::StartNoiseLevelCalibration, Acc::action<calibration, std::uint8_t, api::calibrationNoiseLevel> (d)),
        entry (ids::Clipping, Acc::counterChanged<levels (offsetof (L, clip) + 4 * I), std::uint32_t> (d)),
        entry (ids::CalibrationStatus, Acc::readOnlyEnumeration<status (offsetof (St, autosetup_status) + I), api::AutoSetupStatus> (d)),
        entry (ids::MixAMute, Acc::flag<mixer (offsetof (M, MIXA_mutes) + I)> (d)),
        entry (ids::MixBMute, Acc::flag<mixer (offsetof (M, MIXB_mutes) + I)> (d)),
        entry (ids::MixABLinked, Acc::inverseFlag<mixer (offsetof (M, faders_unlinked) + I)> (d)),
        entry (ids::Mute, Acc::flag<settings (offsetof (S, gen.in_mutes) + I)> (d)));
}

template <int I>
std::unique_ptr<varsel::tree::Group> inputGroup (const juce::Identifier& name, Tandem6Device* d)
{
    auto compressor = makeGroup (ids::Compressor, compressorValues<I> (d));
    auto expander = makeGroup (ids::Expander, expanderValues<I> (d));
    auto band1 = makeGroup (ids::Channel1, bandValues<I, 0> (d));
    auto band2 = makeGroup (ids::Channel2, bandValues<I, 1> (d));
    auto band3 = makeGroup (ids::Channel3, bandValues<I, 2> (d));
    auto band4 = makeGroup (ids::Channel4, bandValues<I, 3> (d));
    auto equalizer = makeGroup (ids::Equalizer, equalizerValues<I> (d),
                                std::move (band1), std::move (band2), std::move (band3), std::move (band4));
    return makeGroup (name, inputValues<I> (d), std::move (compressor), std::move (expander), std::move (equalizer));
}

// Where a carrier channel keeps its mix fields and meters.
struct CarrierFields
{
    std::size_t faderA, faderB, muteA, muteB, unlinked, left;
};

// Ducker k belongs to carrier k: 0 aux in, 1 mobile in, 2 to 5 the playback pairs.
// Carriers 0 to 4 use mix channel k + 2; playback 7/8 has fields of its own.
constexpr CarrierFields carrierFields (int k)
{
    const std::size_t leftLevel = k == 0   ? offsetof (L, aux_in)
                                  : k == 1 ? offsetof (L, mobile_in)
                                           : offsetof (L, playback) + (k - 2) * sizeof (api::stereo_level_t);
    if (k == 5)
        return { offsetof (M, MIXA_out78_fader), offsetof (M, MIXB_out78_fader), offsetof (M, MIXA_out78_mute),
                 offsetof (M, MIXB_out78_mute), offsetof (M, out78_faders_unlinked), leftLevel };
    const std::size_t c = static_cast<std::size_t> (k + 2);
    return { offsetof (M, MIXA_faders) + 2 * c, offsetof (M, MIXB_faders) + 2 * c, offsetof (M, MIXA_mutes) + c,
             offsetof (M, MIXB_mutes) + c, offsetof (M, faders_unlinked) + c, leftLevel };
}

template <int K>
std::vector<dev::ValueEntry> duckerValues (Tandem6Device* d)
{
    constexpr std::size_t t = offsetof (T, dtweak) + K * sizeof (api::ducker_tweak_t);
    constexpr std::size_t meter = offsetof (L, ducker) + K * sizeof (api::processor_level_t);
    constexpr CarrierFields c = carrierFields (K);
    static constexpr F6 reduction = dsp (t + offsetof (api::ducker_tweak_t, max_attenuation_db));
    using D = api::ducker_tweak_t;

    // The ducker of playback 1/2 stores its gain reduction with the opposite sign.
    auto gainReduction = [d] {
        if constexpr (K == 2)
            return Acc::negatedDecibels<reduction> (d);
        else
            return Acc::decibels<reduction> (d);
    };

    return entries (
        entry (ids::Active, Acc::flag<settings (offsetof (S, dsp.ducker) + K)> (d)),
        entry (ids::Threshold, Acc::decibels<dsp (t + offsetof (D, thrdb))> (d)),
        entry (ids::GainReduction, gainReduction()),
        entry (ids::Attack, Acc::integer<dsp (t + offsetof (D, attack_ms)), std::uint16_t> (d)),
        entry (ids::Release, Acc::integer<dsp (t + offsetof (D, release_ms)), std::uint16_t> (d)),
        entry (ids::Gain, Acc::level<levels (meter + offsetof (api::processor_level_t, gain))> (d)),
        entry (ids::InLevel, Acc::level<levels (meter + offsetof (api::processor_level_t, in))> (d)),
        entry (ids::DuckerButtons, Acc::enumeration<dsp (t + offsetof (D, key_mapping)), api::DuckerKeyMask> (d)),
        entry (ids::LeftLevel, Acc::meter<levels (c.left)> (d)),
        entry (ids::RightLevel, Acc::meter<levels (c.left + 2)> (d)));
}

template <int K>
std::vector<dev::ValueEntry> carrierValues (Tandem6Device* d)
{
    constexpr CarrierFields c = carrierFields (K);
    auto list = entries (entry (ids::FaderMixA, Acc::decibels<mixer (c.faderA)> (d)),
                         entry (ids::FaderMixB, Acc::decibels<mixer (c.faderB)> (d)),
                         entry (ids::LeftLevel, Acc::meter<levels (c.left)> (d)),
                         entry (ids::RightLevel, Acc::meter<levels (c.left + 2)> (d)));
    // Only the aux input reports whether a plug is in.
    if constexpr (K == 0)
        list.push_back (entry (ids::Connected, Acc::readOnlyFlag<status (offsetof (St, aux_in_connected))> (d)));
    list.push_back (entry (ids::MixAMute, Acc::flag<mixer (c.muteA)> (d)));
    list.push_back (entry (ids::MixBMute, Acc::flag<mixer (c.muteB)> (d)));
    list.push_back (entry (ids::MixABLinked, Acc::inverseFlag<mixer (c.unlinked)> (d)));
    list.push_back (entry (ids::DuckerActive, Acc::flag<settings (offsetof (S, dsp.ducker) + K)> (d)));
    return list;
}

template <int K>
std::unique_ptr<varsel::tree::Group> carrierGroup (const juce::Identifier& name, Tandem6Device* d)
{
    auto ducker = makeGroup (ids::Ducker, duckerValues<K> (d));
    return makeGroup (name, carrierValues<K> (d), std::move (ducker));
}

// Mix A (0) or mix B (1) with its maximizer.
template <int X>
std::vector<dev::ValueEntry> mixerValues (Tandem6Device* d)
{
    constexpr std::size_t block = X == 0 ? offsetof (T, mixA_mtweak) : offsetof (T, mixB_mtweak);
    constexpr std::size_t onOff = X == 0 ? offsetof (S, dsp.mixA_maximizer) : offsetof (S, dsp.mixB_maximizer);
    constexpr std::size_t meter = X == 0 ? offsetof (L, mixA_maximizer) : offsetof (L, mixB_maximizer);
    return entries (
        entry (ids::Volume, maximizerAmount<block, onOff> (d)),
        entry (ids::Enabled, Acc::flag<settings (onOff)> (d)),
        entry (ids::InLevel, Acc::meter<levels (meter + offsetof (api::processor_level_t, in))> (d)),
        entry (ids::Gain, Acc::meter<levels (meter + offsetof (api::processor_level_t, gain))> (d)));
}

// Loopback returns 1 to 3: routing slot 5 + n; the first keeps its volume among the
// input volumes, the other two in the extension fields.
template <int N>
std::vector<dev::ValueEntry> loopbackValues (Tandem6Device* d)
{
    constexpr std::size_t volume = N == 0 ? offsetof (S, gen.in_volumes) + 2 * 4
                                          : offsetof (S, ex.loopback_volumes) + 2 * (N - 1);
    constexpr std::size_t meter = N == 0 ? offsetof (L, loopback1) : N == 1 ? offsetof (L, loopback2) : offsetof (L, loopback3);
    return entries (
        entry (ids::Source, Acc::enumeration<mixer (offsetof (M, mixer_mapping) + 5 + N), api::MixerSource> (d)),
        entry (ids::Volume, Acc::decibels<settings (volume)> (d)),
        entry (ids::LeftLevel, Acc::meter<levels (meter)> (d)),
        entry (ids::RightLevel, Acc::meter<levels (meter + 2)> (d)));
}

// Hardware output k: 0 speakers, 1 headphone 1, 3 headphone 2, 4 mobile output.
template <int K>
std::vector<dev::ValueEntry> outputValues (Tandem6Device* d)
{
    static_assert (K != 2, "hardware output 2 is not used");
    constexpr std::size_t meter = offsetof (L, out) + K * sizeof (api::stereo_level_t);
    return entries (
        entry (ids::Source, Acc::enumeration<mixer (offsetof (M, mixer_mapping) + K), api::MixerSource> (d)),
        entry (ids::Volume, Acc::decibels<settings (offsetof (S, gen.out_volumes) + 2 * K)> (d)),
        entry (ids::LeftLevel, Acc::meter<levels (meter)> (d)),
        entry (ids::RightLevel, Acc::meter<levels (meter + 2)> (d)),
        entry (ids::Mute, Acc::flag<settings (offsetof (S, gen.out_mutes) + K)> (d)));
}

std::vector<dev::ValueEntry> hardwareBoxValues (Tandem6Device* d)
{
    return entries (
        entry (ids::SampleRate, Acc::sampleRate (d)),
        entry (ids::BufferSize, Acc::bufferSize<settings (offsetof (S, ex.buffer_size))> (d)),
        entry (ids::MasterSliderMap, Acc::enumeration<settings (offsetof (S, gen.master_slider_map)), api::MasterSliderMap> (d)),
        entry (ids::LEDBrightness, Acc::enumeration<settings (offsetof (S, ex.led_brightness)), api::LEDBrightness> (d)),
        entry (ids::MobileStatus, Acc::readOnlyEnumeration<status (offsetof (St, mobile_status)), api::MobileStatus> (d)),
        entry (ids::Input12Source, Acc::enumeration<mixer (offsetof (M, in12_mapping)), api::Input12Source> (d)),
        entry (ids::MobileStreamingMode, Acc::flag<mixer (offsetof (M, in12_monomix_enabled))> (d)));
}

} // namespace

std::unique_ptr<varsel::tree::Group> buildDeviceTree (Tandem6Device& device)
{
    auto* d = &device;
    // Children before their parents, each group's values in display order.
    auto input1 = inputGroup<0> (ids::Input1, d);
    auto input2 = inputGroup<1> (ids::Input2, d);
    auto auxIn = carrierGroup<0> (ids::AuxIn, d);
    auto mobileIn = carrierGroup<1> (ids::MobileIn, d);
    auto out12 = carrierGroup<2> (ids::Out12, d);
    auto out34 = carrierGroup<3> (ids::Out34, d);
    auto out56 = carrierGroup<4> (ids::Out56, d);
    auto out78 = carrierGroup<5> (ids::Out78, d);
    auto mixerA = makeGroup (ids::MixerA, mixerValues<0> (d));
    auto mixerB = makeGroup (ids::MixerB, mixerValues<1> (d));
    auto loopback1 = makeGroup (ids::Loopback, loopbackValues<0> (d));
    auto loopback2 = makeGroup (ids::Loopback2, loopbackValues<1> (d));
    auto loopback3 = makeGroup (ids::Loopback3, loopbackValues<2> (d));
    auto speakers = makeGroup (ids::Speakers, outputValues<0> (d));
    auto headphone1 = makeGroup (ids::Headphone1, outputValues<1> (d));
    auto headphone2 = makeGroup (ids::Headphone2, outputValues<3> (d));
    auto mobileOut = makeGroup (ids::MobileOut, outputValues<4> (d));
    auto hardwareBox = makeGroup (ids::HardwareBox, hardwareBoxValues (d));

    return makeGroup (ids::Main,
                      entries (entry (ids::Input12StereoLinked, Acc::flag<mixer (offsetof (M, in12_stereolink_enabled))> (d))),
                      std::move (input1), std::move (input2),
                      std::move (auxIn), std::move (mobileIn), std::move (out12), std::move (out34), std::move (out56), std::move (out78),
                      std::move (mixerA), std::move (mixerB),
                      std::move (loopback1), std::move (loopback2), std::move (loopback3),
                      std::move (speakers), std::move (headphone1), std::move (headphone2), std::move (mobileOut),
                      std::move (hardwareBox));
}

void collectTreeState (Tandem6Device& d, std::vector<std::uint8_t>& state)
{
    state.clear();
    const auto append = [&state] (const VSL::IMessage& m) { state.insert (state.end(), m.data(), m.data() + m.size()); };
    const auto appendNumber = [&state] (std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            state.push_back (static_cast<std::uint8_t> (v >> shift));
    };
    // The device copies only: the previous and desired copies are read by the changed tests
    // and the setters, never by a value.
    append (d.settings().device);
    append (d.mixer().device);
    append (d.dspTweaking().device);
    append (d.levels());
    append (d.status());
    append (d.dspEvent());
    appendNumber (d.sampleRate().device);
    appendNumber (d.bufferSize().device);
    state.push_back (d.isAutoMakeup (0) ? 1 : 0);
    state.push_back (d.isAutoMakeup (1) ? 1 : 0);
}

} // namespace varsel::component::tandem6
