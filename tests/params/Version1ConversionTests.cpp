#include "params/PresetFormat.h"
#include "params/TreeIdentifiers.h"
#include "params/Version1Conversion.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {
        { "input1", { ids::Input1 } },
        { "faderA", { ids::FaderMixA } },
        { "isMuteActive", { ids::Mute } },
        { "maximizer", { ids::Enabled } },
        { "mixerSource", { ids::Source } },
        { "hp2", { ids::Headphone2 } },
        { "compressor.makeup", { ids::Compressor, ids::Makeup } },
        { "expander.reduction", { ids::Expander, ids::Reduction } },
        { "equalizer.isActive", { ids::Equalizer, ids::Active } },
        { "equalizer.gain", { ids::Equalizer, ids::Gain } },
        { "equalizer.ch1Enabled", { ids::Equalizer, ids::Channel1, ids::Enabled } },
        { "equalizer.ch3Freq", { ids::Equalizer, ids::Channel3, ids::Frequency } },
        { "equalizer.ch4Type", { ids::Equalizer, ids::Channel4, ids::Type } },
        { "equalizer.ch2Q", { ids::Equalizer, ids::Channel2, ids::Q } },
    };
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
