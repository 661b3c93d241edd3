#pragma once

// A small device model and device tree for the parameter, tree, binding and
// preset tests. Setters write the desired copy, getters read the device copy,
// and sync() makes the device take the desired copy, as the real models do.

#include "params/DeviceTree.h"
#include "params/DeviceValue.h"
#include "params/TreeGroup.h"
#include "params/TreeIdentifiers.h"
#include "params/TreeProperty.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zt_test
{

enum class UnsignedEnum : std::uint8_t
{
};
enum class SignedEnum : std::int8_t
{
};

struct FakeDevice
{
    static constexpr int fieldCount = 48;
    static constexpr int actionCount = 4;

    std::array<int, fieldCount> device {};
    std::array<int, fieldCount> desired {};
    std::array<int, actionCount> actionRuns {};
    int getCalls = 0;

    void sync() { device = desired; }
};

enum class Kind
{
    Bool,
    Int,
    Decibels,
    UnsignedEnumeration,
    SignedEnumeration,
    ReadOnlyDecibels,
    Action,
    MaximizerAmount, // slot: threshold, slot + 1: target, slot + 2: switch
};

struct TestField
{
    const juce::Identifier* id;
    Kind kind;
    int slot;
};

inline dev::ValueEntry makeEntry (FakeDevice& d, const TestField& f)
{
    const auto s = static_cast<std::size_t> (f.slot);
    FakeDevice* dp = &d;
    switch (f.kind)
    {
        case Kind::Bool:
            return dev::makeValueEntry (*f.id, dev::Value<bool> ([dp, s] { ++dp->getCalls; return dp->device[s] != 0; },
                                                                 [dp, s] (bool v) { dp->desired[s] = v ? 1 : 0; },
                                                                 [dp, s] { return dp->device[s] != dp->desired[s]; }));
        case Kind::Int:
            return dev::makeValueEntry (*f.id, dev::Value<int> ([dp, s] { ++dp->getCalls; return dp->device[s]; },
                                                                [dp, s] (int v) { dp->desired[s] = v; }, {}));
        case Kind::Decibels:
            return dev::makeValueEntry (
                *f.id, dev::Value<double> ([dp, s] { ++dp->getCalls; return dev::decodeDecibels (static_cast<std::int16_t> (dp->device[s])); },
                                           [dp, s] (double v) { dp->desired[s] = dev::encodeDecibels (v); }, {}));
        case Kind::UnsignedEnumeration:
            return dev::makeValueEntry (
                *f.id, dev::Value<UnsignedEnum> ([dp, s] { ++dp->getCalls; return static_cast<UnsignedEnum> (static_cast<std::uint8_t> (dp->device[s])); },
                                                 [dp, s] (UnsignedEnum v) { dp->desired[s] = static_cast<std::uint8_t> (v); }, {}));
        case Kind::SignedEnumeration:
            return dev::makeValueEntry (
                *f.id, dev::Value<SignedEnum> ([dp, s] { ++dp->getCalls; return static_cast<SignedEnum> (static_cast<std::int8_t> (dp->device[s])); },
                                               [dp, s] (SignedEnum v) { dp->desired[s] = static_cast<std::int8_t> (v); }, {}));
        case Kind::ReadOnlyDecibels:
            return dev::makeValueEntry (
                *f.id, dev::Value<double> ([dp, s] { ++dp->getCalls; return dev::decodeDecibels (static_cast<std::int16_t> (dp->device[s])); }, {}, {}));
        case Kind::Action:
            return dev::makeValueEntry (*f.id, dev::Value<void> ([dp, s] { ++dp->actionRuns[s]; }));
        case Kind::MaximizerAmount:
            return dev::makeValueEntry (
                *f.id, dev::Value<double> (
                           [dp, s] {
                               ++dp->getCalls;
                               const double db = (dp->device[s + 1] - dp->device[s]) / 256.0;
                               return std::min (std::max (db, 0.0), 20.0) * 10.0 / 20.0;
                           },
                           [dp, s] (double a) {
                               if (! (a >= 0.0 && a <= 10.0))
                                   return;
                               dp->desired[s] = dp->device[s + 1] - static_cast<int> (a * 20.0 / 10.0 * 256.0);
                               dp->desired[s + 2] = a > 0.0 ? 1 : 0;
                           },
                           {}));
    }
    return dev::makeValueEntry (*f.id, dev::Value<int> ({}, {}, {}));
}

inline varsel::tree::Group* makeGroup (FakeDevice& d, const juce::Identifier& id, std::vector<TestField> fields,
                                       std::vector<varsel::tree::Group*> children = {})
{
    std::vector<dev::ValueEntry> entries;
    for (const auto& f : fields)
        entries.push_back (makeEntry (d, f));
    return new varsel::tree::Group (id, std::move (entries), children);
}

// Field slots of the test tree.
namespace slot
{
inline constexpr int phantom = 0, volume = 1, clipping = 2;
inline constexpr int compActive = 3, compThreshold = 4, compRatio = 5, compAttack = 6, compRelease = 7,
                     compMakeup = 8, compAutoMakeup = 9;
inline constexpr int expActive = 10, expThreshold = 11, expRatio = 12, expReduction = 13, expAttack = 14,
                     expRelease = 15;
inline constexpr int eqActive = 16, eqGain = 17, eqInLevel = 18, band1 = 19, band2 = 24;
inline constexpr int auxMute = 29, duckActive = 30, duckThreshold = 31, duckButtons = 32;
inline constexpr int maxThreshold = 33, maxTarget = 34, maxSwitch = 35;
inline constexpr int loopSource = 36, loopVolume = 37;
inline constexpr int sampleRate = 38, ledBrightness = 39;
inline constexpr int gainCalibration = 0; // action counter
} // namespace slot

inline varsel::tree::Group* makeBand (FakeDevice& d, const juce::Identifier& id, int first)
{
    using namespace varsel::ids;
    return makeGroup (d, id,
                      { { &Enabled, Kind::Bool, first },
                        { &Type, Kind::UnsignedEnumeration, first + 1 },
                        { &Frequency, Kind::Decibels, first + 2 },
                        { &Q, Kind::Decibels, first + 3 },
                        { &Gain, Kind::Decibels, first + 4 } });
}

// Main > Input1 (Compressor, Expander, Equalizer > Channel1, Channel2), AuxIn
// (Ducker), MixerA, Loopback, HardwareBox.
inline std::unique_ptr<varsel::tree::Group> buildTestTree (FakeDevice& d)
{
    using namespace varsel::ids;
    auto* compressor = makeGroup (d, Compressor,
                                  { { &Active, Kind::Bool, slot::compActive },
                                    { &Threshold, Kind::Decibels, slot::compThreshold },
                                    { &Ratio, Kind::Decibels, slot::compRatio },
                                    { &Attack, Kind::Int, slot::compAttack },
                                    { &Release, Kind::Int, slot::compRelease },
                                    { &Makeup, Kind::Decibels, slot::compMakeup },
                                    { &AutoMakeup, Kind::Bool, slot::compAutoMakeup } });
    auto* expander = makeGroup (d, Expander,
                                { { &Active, Kind::Bool, slot::expActive },
                                  { &Threshold, Kind::Decibels, slot::expThreshold },
                                  { &Ratio, Kind::Int, slot::expRatio },
                                  { &Reduction, Kind::Decibels, slot::expReduction },
                                  { &Attack, Kind::Int, slot::expAttack },
                                  { &Release, Kind::Int, slot::expRelease } });
    auto* equalizer = makeGroup (d, Equalizer,
                                 { { &Active, Kind::Bool, slot::eqActive },
                                   { &Gain, Kind::Decibels, slot::eqGain },
                                   { &InLevel, Kind::ReadOnlyDecibels, slot::eqInLevel } },
                                 { makeBand (d, Channel1, slot::band1), makeBand (d, Channel2, slot::band2) });
    auto* input1 = makeGroup (d, Input1,
                              { { &PhantomPower, Kind::Bool, slot::phantom },
                                { &Volume, Kind::Decibels, slot::volume },
                                { &Clipping, Kind::ReadOnlyDecibels, slot::clipping },
                                { &StartGainCalibration, Kind::Action, slot::gainCalibration } },
                              { compressor, expander, equalizer });
    auto* ducker = makeGroup (d, Ducker,
                              { { &Active, Kind::Bool, slot::duckActive },
                                { &Threshold, Kind::Decibels, slot::duckThreshold },
                                { &DuckerButtons, Kind::UnsignedEnumeration, slot::duckButtons } });
    auto* aux = makeGroup (d, AuxIn, { { &Mute, Kind::Bool, slot::auxMute } }, { ducker });
    auto* mixer = makeGroup (d, MixerA,
                             { { &Volume, Kind::MaximizerAmount, slot::maxThreshold },
                               { &Enabled, Kind::Bool, slot::maxSwitch } });
    auto* loopback = makeGroup (d, Loopback,
                                { { &Source, Kind::SignedEnumeration, slot::loopSource },
                                  { &Volume, Kind::Decibels, slot::loopVolume } });
    auto* hardware = makeGroup (d, HardwareBox,
                                { { &SampleRate, Kind::Int, slot::sampleRate },
                                  { &LEDBrightness, Kind::UnsignedEnumeration, slot::ledBrightness } });
    return std::unique_ptr<varsel::tree::Group> (makeGroup (d, Main, {}, { input1, aux, mixer, loopback, hardware }));
}

} // namespace zt_test
