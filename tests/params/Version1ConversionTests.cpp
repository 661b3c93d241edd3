#include "params/PresetFormat.h"
#include "params/TreeIdentifiers.h"
#include "params/Version1Conversion.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace varsel;
using namespace varsel::preset;
namespace ids = varsel::ids;

namespace
{

ref::IdentityPath scope (std::vector<juce::Identifier> e)
{
    return e.empty() ? ref::IdentityPath() : ref::IdentityPath (std::move (e), false);
}

juce::String convert (const char* json, const ref::IdentityPath& scopePath)
{
    return toJsonString (upgradePreset (parseJson (json), scopePath)).removeCharacters (" \r\n");
}

} // namespace

TEST (Version1Conversion, KeyTableMapsEveryOldKey)
{
    const auto& table = version1Keys();
    EXPECT_EQ (table.size(), 60u);
    struct Case
    {
        const char* key;
        std::vector<juce::Identifier> path;
    };
    // Every entry, written out with its exact key text.
    const Case cases[] = {
        { "input1", { ids::Input1 } },
        { "volume", { ids::Volume } },
        { "faderA", { ids::FaderMixA } },
        { "faderB", { ids::FaderMixB } },
        { "phantomPower", { ids::PhantomPower } },
        { "highPassFilter", { ids::HighPassFilter } },
        { "phaseFlip", { ids::PhaseFlip } },
        { "isMixAMuted", { ids::MixAMute } },
        { "isMixBMuted", { ids::MixBMute } },
        { "isMixABLinked", { ids::MixABLinked } },
        { "isMuteActive", { ids::Mute } },
        { "input2", { ids::Input2 } },
        { "auxIn", { ids::AuxIn } },
        { "mobileIn", { ids::MobileIn } },
        { "out12", { ids::Out12 } },
        { "out34", { ids::Out34 } },
        { "out56", { ids::Out56 } },
        { "mixA", { ids::MixerA } },
        { "maximizer", { ids::Enabled } },
        { "mixB", { ids::MixerB } },
        { "loopback", { ids::Loopback } },
        { "mixerSource", { ids::Source } },
        { "speaker", { ids::Speakers } },
        { "hp1", { ids::Headphone1 } },
        { "hp2", { ids::Headphone2 } },
        { "mobileOut", { ids::MobileOut } },
        { "compressor.isActive", { ids::Compressor, ids::Active } },
        { "compressor.threshold", { ids::Compressor, ids::Threshold } },
        { "compressor.ratio", { ids::Compressor, ids::Ratio } },
        { "compressor.attack", { ids::Compressor, ids::Attack } },
        { "compressor.release", { ids::Compressor, ids::Release } },
        { "compressor.makeup", { ids::Compressor, ids::Makeup } },
        { "expander.isActive", { ids::Expander, ids::Active } },
        { "expander.threshold", { ids::Expander, ids::Threshold } },
        { "expander.ratio", { ids::Expander, ids::Ratio } },
        { "expander.reduction", { ids::Expander, ids::Reduction } },
        { "expander.attack", { ids::Expander, ids::Attack } },
        { "expander.release", { ids::Expander, ids::Release } },
        { "equalizer.isActive", { ids::Equalizer, ids::Active } },
        { "equalizer.gain", { ids::Equalizer, ids::Gain } },
        { "equalizer.ch1Enabled", { ids::Equalizer, ids::Channel1, ids::Enabled } },
        { "equalizer.ch1Freq", { ids::Equalizer, ids::Channel1, ids::Frequency } },
        { "equalizer.ch1Gain", { ids::Equalizer, ids::Channel1, ids::Gain } },
        { "equalizer.ch1Q", { ids::Equalizer, ids::Channel1, ids::Q } },
        { "equalizer.ch1Type", { ids::Equalizer, ids::Channel1, ids::Type } },
        { "equalizer.ch2Enabled", { ids::Equalizer, ids::Channel2, ids::Enabled } },
        { "equalizer.ch2Freq", { ids::Equalizer, ids::Channel2, ids::Frequency } },
        { "equalizer.ch2Gain", { ids::Equalizer, ids::Channel2, ids::Gain } },
        { "equalizer.ch2Q", { ids::Equalizer, ids::Channel2, ids::Q } },
        { "equalizer.ch2Type", { ids::Equalizer, ids::Channel2, ids::Type } },
        { "equalizer.ch3Enabled", { ids::Equalizer, ids::Channel3, ids::Enabled } },
        { "equalizer.ch3Freq", { ids::Equalizer, ids::Channel3, ids::Frequency } },
        { "equalizer.ch3Gain", { ids::Equalizer, ids::Channel3, ids::Gain } },
        { "equalizer.ch3Q", { ids::Equalizer, ids::Channel3, ids::Q } },
        { "equalizer.ch3Type", { ids::Equalizer, ids::Channel3, ids::Type } },
        { "equalizer.ch4Enabled", { ids::Equalizer, ids::Channel4, ids::Enabled } },
        { "equalizer.ch4Freq", { ids::Equalizer, ids::Channel4, ids::Frequency } },
        { "equalizer.ch4Gain", { ids::Equalizer, ids::Channel4, ids::Gain } },
        { "equalizer.ch4Q", { ids::Equalizer, ids::Channel4, ids::Q } },
        { "equalizer.ch4Type", { ids::Equalizer, ids::Channel4, ids::Type } },
    };
    ASSERT_EQ (std::size (cases), table.size());
    for (const auto& c : cases)
    {
        const auto it = table.find (juce::Identifier (c.key));
        ASSERT_NE (it, table.end()) << c.key;
        EXPECT_EQ (it->second, ref::IdentityPath (c.path, true)) << c.key;
    }
    EXPECT_EQ (table.count (juce::Identifier ("out78")), 0u);
    EXPECT_EQ (table.count (juce::Identifier ("Input1")), 0u); // exact, case-sensitive
}

TEST (Version1Conversion, OnlyVersionOneOrUnversionedFilesAreConverted)
{
    for (auto* text : { R"({"presetVersion": 2, "payload": {"input1": {}}})", R"({"presetVersion": 0, "payload": {}})",
                        R"({"presetVersion": 7, "payload": {}})" })
    {
        auto object = parseJson (text);
        EXPECT_EQ (upgradePreset (object, {}).get(), object.get()) << text;
    }
    for (auto* text : { R"({"presetVersion": 1, "payload": {}})", R"({"payload": {}})" })
    {
        auto object = parseJson (text);
        EXPECT_NE (upgradePreset (object, {}).get(), object.get()) << text;
    }
    EXPECT_EQ (upgradePreset (nullptr, {}), nullptr);
}

TEST (Version1Conversion, ConvertsKeysAgainstTheScope)
{
    struct Case
    {
        const char* in;
        std::vector<juce::Identifier> scopePath;
        const char* out;
    };
    const Case cases[] = {
        { R"({"name": "A", "presetVersion": 1, "payload": {"input1": {"phantomPower": true, "compressor.threshold": -20}}})",
          {},
          R"({"name":"A","presetVersion":1,"payload":{"Input1":{"PhantomPower":true,"Compressor":{"Threshold":-20}}}})" },
        { R"({"payload": {"equalizer.ch3Freq": 1000}})",
          { ids::Main, ids::Input1, ids::Equalizer },
          R"({"payload":{"Channel3":{"Frequency":1000}}})" },
        { R"({"payload": {"input2": {"equalizer.ch3Freq": 1000}}})",
          {},
          R"({"payload":{"Input2":{"Equalizer":{"Channel3":{"Frequency":1000}}}}})" },
        { R"({"payload": {"mixA": {"maximizer": true}}})", {}, R"({"payload":{"MixerA":{"Enabled":true}}})" },
        { R"({"payload": {"custom": 3, "box": {"volume": 1}}})", {}, R"({"payload":{"custom":3,"box":{"Volume":1}}})" },
        { R"({"payload": {"compressor.ratio": 4, "compressor.attack": 10}})",
          {},
          R"({"payload":{"Compressor":{"Ratio":4,"Attack":10}}})" },
        // A plain value on the way of a path gives way to the group's object.
        { R"({"payload": {"Compressor": 5, "compressor.ratio": 2}})", {}, R"({"payload":{"Compressor":{"Ratio":2}}})" },
        { R"({"payload": {"Equalizer": true, "equalizer.ch1Q": 2}})", {}, R"({"payload":{"Equalizer":{"Channel1":{"Q":2}}}})" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (convert (c.in, scope (c.scopePath)), c.out) << c.in;
}
