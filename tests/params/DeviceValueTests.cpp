#include "params/DeviceValue.h"
#include "params/EnumerationIdentifiers.h"
#include "params/ProgramStrings.h"
#include "params/TreeIdentifiers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <set>

using namespace dev;

namespace
{
enum class U8 : std::uint8_t
{
};
enum class S8 : std::int8_t
{
};

template <typename T>
struct Cell
{
    T stored {};
    int setCalls = 0;
    Value<T> value()
    {
        return Value<T> ([this] { return stored; }, [this] (T v) { stored = v; ++setCalls; }, {});
    }
};
} // namespace

TEST (DecibelConversion, EncodesAndDecodesQ88)
{
    struct Case
    {
        double db;
        std::int16_t raw;
    };
    const Case cases[] = {
        { -0.5, -128 },       { -0.001, 0 },       { 0.0, 0 },          { 1.0 / 256.0, 1 },
        { -60.0, -15360 },    { 127.99609375, 32767 },
        // Beyond the field: saturated, never wrapped.
        { -200.0, -32768 },   { 200.0, 32767 },    { 1e300, 32767 },    { -1e300, -32768 },
        { std::numeric_limits<double>::infinity(), 32767 },
        { -std::numeric_limits<double>::infinity(), -32768 },
        { std::numeric_limits<double>::quiet_NaN(), -32768 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (encodeDecibels (c.db), c.raw) << c.db;

    EXPECT_DOUBLE_EQ (decodeDecibels (static_cast<std::int16_t> (0x8000)), -128.0);
    for (int raw = -32768; raw <= 32767; raw += 7)
        EXPECT_EQ (encodeDecibels (decodeDecibels (static_cast<std::int16_t> (raw))), raw);
}

TEST (DecibelConversion, ClampedEncodingStaysWithinMinus60And0)
{
    EXPECT_EQ (encodeDecibelsClamped (-70.0), -15360);
    EXPECT_EQ (encodeDecibelsClamped (3.0), 0);
    EXPECT_EQ (encodeDecibelsClamped (-200.0), -15360);
    EXPECT_EQ (encodeDecibelsClamped (300.0), 0);
    EXPECT_EQ (encodeDecibelsClamped (-12.5), -3200);
}

TEST (DecibelConversion, MeterClamp)
{
    EXPECT_EQ (clampLevelDb (0.5), 0.0);
    EXPECT_EQ (clampLevelDb (0.0), 0.0);
    EXPECT_EQ (clampLevelDb (-60.0), -60.0);
    EXPECT_EQ (clampLevelDb (-75.0), -60.0);
    EXPECT_EQ (clampLevelDb (-12.25), -12.25);
}

TEST (ColourConversion, PacksBigEndianAndDropsHighBits)
{
    std::uint8_t b[3] {};
    writeUInt24BE (0xABCDEF, b);
    EXPECT_EQ (b[0], 0xAB);
    EXPECT_EQ (b[1], 0xCD);
    EXPECT_EQ (b[2], 0xEF);
    EXPECT_EQ (readUInt24BE (b), 0xABCDEFu);
    writeUInt24BE (0xFF123456, b);
    EXPECT_EQ (readUInt24BE (b), 0x123456u);
}

TEST (Saturation, IntegerFieldsAreLimitedNotWrapped)
{
    EXPECT_EQ (saturate<std::uint8_t> (300.0), 255);
    EXPECT_EQ (saturate<std::uint8_t> (-5.0), 0);
    EXPECT_EQ (saturate<std::int16_t> (std::nan ("")), 0);
    EXPECT_EQ (saturateInt<std::uint16_t> (-1), 0);
    EXPECT_EQ (saturateInt<std::uint16_t> (70000), 65535);
    EXPECT_EQ (saturateInt<std::int8_t> (-1000), -128);
    EXPECT_EQ (saturateInt<int> (std::uint64_t { 1 } << 63), std::numeric_limits<int>::max());
    EXPECT_EQ (toIntSaturated (juce::var (1e20)), std::numeric_limits<int>::max());
    EXPECT_EQ (toIntSaturated (juce::var (-1e20)), std::numeric_limits<int>::min());
    EXPECT_EQ (toIntSaturated (juce::var (std::nan (""))), 0);
    EXPECT_EQ (toIntSaturated (juce::var (juce::int64 (1) << 40)), std::numeric_limits<int>::max());
    EXPECT_EQ (toIntSaturated (juce::var ("99999999999999")), std::numeric_limits<int>::max());
    EXPECT_EQ (toIntSaturated (juce::var (-2.9)), -2);
}

TEST (DeviceValue, ConvertsThroughVarForEachType)
{
    Cell<int> i;
    auto iv = i.value();
    iv.set (2.9);
    EXPECT_EQ (i.stored, 2);
    iv.set (1e30);
    EXPECT_EQ (i.stored, std::numeric_limits<int>::max());
    EXPECT_TRUE (iv.get().isInt());
    EXPECT_TRUE (iv.getDefault().isInt());

    Cell<bool> b;
    auto bv = b.value();
    bv.set (2.9);
    EXPECT_TRUE (b.stored);
    bv.set (juce::var());
    EXPECT_FALSE (b.stored);
    EXPECT_TRUE (bv.get().isBool());

    Cell<double> d;
    auto dv = d.value();
    dv.set ("-3.5");
    EXPECT_EQ (d.stored, -3.5);
    EXPECT_TRUE (dv.getDefault().isDouble());
}

TEST (DeviceValue, EnumerationsReadAsExtendedBytesAndWriteTheLowByte)
{
    Cell<U8> u;
    Cell<S8> s;
    auto uv = u.value();
    auto sv = s.value();
    u.stored = static_cast<U8> (0xFF);
    s.stored = static_cast<S8> (-1);
    EXPECT_EQ (static_cast<int> (uv.get()), 255);
    EXPECT_EQ (static_cast<int> (sv.get()), -1);

    uv.set (-1);
    sv.set (-1);
    EXPECT_EQ (static_cast<std::uint8_t> (u.stored), 0xFF);
    EXPECT_EQ (static_cast<std::uint8_t> (s.stored), 0xFF);
    uv.set (0x1234);
    EXPECT_EQ (static_cast<std::uint8_t> (u.stored), 0x34);
}

TEST (DeviceValue, ReadOnlyAndChangeTest)
{
    Value<int> ro ([] { return 7; }, {}, {});
    EXPECT_TRUE (ro.isReadOnly());
    EXPECT_FALSE (ro.hasChangePredicate());
    EXPECT_EQ (static_cast<int> (ro.get()), 7);
    EXPECT_THROW (ro.set (1), std::bad_function_call);
    EXPECT_THROW (ro.hasChanged(), std::bad_function_call);

    Value<int> rw ([] { return 1; }, [] (int) {}, [] { return true; });
    EXPECT_FALSE (rw.isReadOnly());
    EXPECT_TRUE (rw.hasChangePredicate());
    EXPECT_TRUE (rw.hasChanged());
}

TEST (DeviceValue, ActionRunsOncePerSetWhateverTheArgument)
{
    int runs = 0;
    Value<void> action ([&runs] { ++runs; });
    EXPECT_TRUE (action.get().isVoid());
    EXPECT_TRUE (action.get() == action.getDefault());
    EXPECT_FALSE (action.isReadOnly());
    EXPECT_FALSE (action.hasChangePredicate());
    EXPECT_FALSE (action.hasChanged());

    const juce::var arguments[] = { false, 0, 0.0, juce::var(), true, true };
    for (const auto& v : arguments)
        action.set (v);
    EXPECT_EQ (runs, 6);
}

TEST (DeviceValue, EnumerationEntriesBearTheirOneIdentifier)
{
    using VSL::Tandem6::APIv1::MixerSource;
    auto entry = makeValueEntry (juce::Identifier ("Anything"),
                                 Value<MixerSource> ([] { return MixerSource {}; }, {}, {}));
    EXPECT_EQ (entry.name, varsel::ids::Source);

    auto plain = makeValueEntry (varsel::ids::Volume, Value<int> ([] { return 0; }, {}, {}));
    EXPECT_EQ (plain.name, varsel::ids::Volume);
    ASSERT_NE (plain.value, nullptr);
}

TEST (TreeIdentifiers, AreTheListedNamesInOrderAndDistinct)
{
    const auto& all = varsel::ids::all();
    ASSERT_EQ (all.size(), 114u);
    // In the order they are made.
    const char* const expected[] = {
        "HardwareBox", "SampleRate", "SoloSource", "BufferSize", "MasterSliderMap", "LEDBrightness",
        "MobileStatus", "Input12Source", "MobileStreamingMode", "Main", "Input12StereoLinked", "Input1",
        "Input2", "Name", "Volume", "Level", "FaderMixA", "FaderMixB", "PhantomPower", "HighPassFilter",
        "PhaseFlip", "StartGainCalibration", "StartNoiseLevelCalibration", "Compressor", "Active",
        "Threshold", "Ratio", "Attack", "Release", "Makeup", "AutoMakeup", "Gain", "InLevel", "Expander",
        "Reduction", "Equalizer", "OutLevel", "Channel1", "Channel2", "Channel3", "Channel4", "Enabled",
        "Frequency", "Type", "Q", "Clipping", "CalibrationStatus", "MixAMute", "MixBMute", "MixABLinked",
        "Mute", "AuxIn", "LeftLevel", "RightLevel", "Connected", "Ducker", "MobileIn", "Out12", "Out34",
        "Out56", "Out78", "MixerA", "MixerB", "Loopback", "Source", "Loopback2", "Loopback3", "Speakers",
        "Headphone1", "Headphone2", "MobileOut", "DuckerActive", "DuckerBitInput1", "DuckerBitInput2",
        "DuckerBitAuxIn", "DuckerBitMobileIn", "DuckerButtons", "ClipGain", "CleanPreampType",
        "WarmPreampType", "VividPreampType", "Denoise", "Compress", "AutoGain", "MainHeader", "Speaker",
        "Headphone", "Monitor", "Microphone", "Instrument", "InputsCaption", "Balance", "MonitorMicrophone",
        "MonitorInstrument", "ExternalGainControl", "MixToSpeakers", "HighImpedanceHeadphone",
        "HighVolumeSpeaker", "MobileStreaming", "MacOSStreaming", "Icons", "Metering", "Parameter",
        "GainReduction", "CustomButton", "Dim", "Mono", "AutoSetupProgress", "AutoSetupResult",
        "FactoryReset", "DenoiseMeasurement", "AutoGainMicPlusInst", "DenoiseMicPlusInst", "ResetLedColors",
    };
    ASSERT_EQ (std::size (expected), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ (all[i]->toString(), expected[i]) << i;
    std::set<juce::String> texts;
    for (const auto* id : all)
        texts.insert (id->toString());
    EXPECT_EQ (texts.size(), 114u);
    // Pooled: a path written by a control meets the builder's identifier.
    EXPECT_EQ (juce::Identifier ("PhantomPower"), varsel::ids::PhantomPower);
    EXPECT_NE (juce::Identifier ("mute"), varsel::ids::Mute);
}

TEST (ProgramStrings, HoldTheProgramsTexts)
{
    using namespace varsel::constants;
    EXPECT_EQ (leftArrow, juce::String::charToString (0x2190));
    EXPECT_EQ (bullet.getNumBytesAsUTF8(), 3u);
    EXPECT_EQ (infinity[0], static_cast<juce::juce_wchar> (0x221E));
    EXPECT_EQ (presetsFolder, "VARSEL/TANDEM6");
    EXPECT_EQ (programFolder, "VARSEL/ZENTROP");
    EXPECT_EQ (minimumTandem6Firmware, "2.2.4");
    EXPECT_EQ (settingsOnboardingDidNotRunYet, "onboardingDidNotRunYet");
}
