#include "TreeCheck.h"

#include <device/Tandem2Device.h>
#include <params/trees/Tandem2DeviceTree.h>
#include <support/InMemoryBackend.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace
{

using namespace treecheck;
using VSL::Tandem2::Tandem2Device;
using VSL::testing::InMemoryBackend;
namespace api = VSL::Tandem2::APIv1;

// The two-channel records as the rows name them; the sample rate and buffer size are
// four-byte numbers at offset 0.
enum class Rec
{
    Settings,
    Status,
    StatusPrevious,
    Triggers,
    SampleRate,
    BufferSize
};

using B = Bytes<Rec>;
using W = WriteCase<Rec>;
using R = ReadCase<Rec>;
using Row2 = Row<Rec>;

std::vector<std::uint8_t> pattern (std::size_t size, int seed)
{
    std::vector<std::uint8_t> bytes (size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t> ((i * 41 + static_cast<std::size_t> (seed) * 13 + 7) & 0xFF);
    return bytes;
}

// An opened TANDEM 2 over an in-memory interface, with the access the row check needs.
struct Tandem2Bench
{
    using Rec = ::Rec;

    Tandem2Bench()
    {
        auto b = std::make_unique<InMemoryBackend>();
        backend = b.get();
        backend->keepLog = false;
        backend->info->productId = 4;
        backend->info->text2 = "TANDEM 2";
        std::memcpy (&backend->tandem2<api::iface_settings_t>(), settings.data(), 128);
        device = std::make_unique<Tandem2Device> (VSL::VarselDeviceID { 0x5A17, 4, "T2SERIAL01" },
                                                  std::vector<VSL::UsbId> { { 0x5A17, 4 } },
                                                  std::move (b));
        device->open (false);
    }

    std::vector<std::uint8_t> settings = pattern (128, 1);
    std::vector<std::uint8_t> status = pattern (64, 2);
    std::uint32_t rate = 48000;
    std::uint32_t buffer = 512;

    void loadStatus (const std::vector<B>& fields)
    {
        auto bytes = status;
        for (const auto& f : fields)
            put (bytes.data(), f);
        std::memcpy (&backend->tandem2<api::iface_status_t>(), bytes.data(), bytes.size());
        device->readStatus();
    }

    void reset()
    {
        resetCopies (device->settings(), settings);
        device->triggers().clear();
        device->sampleRate() = { rate, rate, rate };
        device->bufferSize() = { buffer, buffer, buffer };
        loadStatus ({});
        loadStatus ({});
    }

    void give (const B& b)
    {
        ASSERT_EQ (b.rec, Rec::Settings);
        auto& s = device->settings();
        put (s.device.data(), b);
        s.previous.copyFrom (s.device);
        s.desired.copyFrom (s.device);
    }

    void store (const std::vector<B>& fields)
    {
        std::vector<B> previous, current;
        for (const auto& f : fields)
        {
            switch (f.rec)
            {
                case Rec::Settings: put (device->settings().device.data(), f); break;
                case Rec::SampleRate: putNumber (device->sampleRate().device, f); break;
                case Rec::BufferSize: putNumber (device->bufferSize().device, f); break;
                case Rec::Status: current.push_back (f); break;
                case Rec::StatusPrevious: previous.push_back (f); break;
                case Rec::Triggers: FAIL() << "the trigger record is never read";
            }
        }
        loadStatus (previous);
        loadStatus (current);
    }

    std::vector<std::uint8_t> desiredImage()
    {
        std::vector<std::uint8_t> image;
        append (image, device->settings().desired.data(), 128);
        append (image, device->triggers().data(), 64);
        append (image, device->sampleRate().desired);
        append (image, device->bufferSize().desired);
        return image;
    }

    std::size_t desiredAt (Rec r, int offset)
    {
        static const std::map<Rec, std::size_t> bases { { Rec::Settings, 0 }, { Rec::Triggers, 128 }, { Rec::SampleRate, 192 }, { Rec::BufferSize, 196 } };
        return bases.at (r) + static_cast<std::size_t> (offset);
    }

    std::string where (std::size_t i)
    {
        return nameByte (i, { "settings", "triggers", "sample rate", "buffer size" }, { 0, 128, 192, 196, 200 });
    }

    std::vector<std::uint8_t> untouchableImage()
    {
        std::vector<std::uint8_t> image;
        append (image, device->settings().device.data(), 128);
        append (image, device->settings().previous.data(), 128);
        append (image, device->sampleRate().device);
        append (image, device->sampleRate().previous);
        append (image, device->bufferSize().device);
        append (image, device->bufferSize().previous);
        return image;
    }

    void touchDevice (const B& field)
    {
        switch (field.rec)
        {
            case Rec::Settings: device->settings().device.data()[field.offset + field.width - 1] ^= 0xFF; break;
            case Rec::SampleRate: device->sampleRate().device ^= 0xFF000000u; break;
            case Rec::BufferSize: device->bufferSize().device ^= 0xFF000000u; break;
            default: FAIL() << "no device copy to change";
        }
    }

    InMemoryBackend* backend = nullptr;
    std::unique_ptr<Tandem2Device> device;
};

// ----------------------------------------------------------------------------------------
// Rows by kind, written from the record layout.

constexpr auto S = Rec::Settings;

Row2 decibel (std::string path, int offset, std::vector<W> writes)
{
    return { std::move (path),
             std::move (writes),
             { R { { B { S, offset, 2, 3072 } }, 12.0 }, R { { B { S, offset, 2, -1664 } }, -6.5 } },
             false,
             { B { S, offset, 2 } } };
}

// Microphone gain, 0 to 72 dB; limited before encoding, so far-out values do not wrap.
Row2 micGain (std::string path, int o)
{
    return decibel (std::move (path), o,
                    { W { 80.0, { B { S, o, 2, 18432 } } }, W { -3.0, { B { S, o, 2, 0 } } },
                      W { 12.999, { B { S, o, 2, 3327 } } }, W { 200.0, { B { S, o, 2, 18432 } } },
                      W { -200.0, { B { S, o, 2, 0 } } } });
}

Row2 instrumentGain (std::string path, int o)
{
    return decibel (std::move (path), o,
                    { W { 80.0, { B { S, o, 2, 15360 } } }, W { -3.0, { B { S, o, 2, 0 } } },
                      W { 12.999, { B { S, o, 2, 3327 } } }, W { 300.0, { B { S, o, 2, 15360 } } } });
}

Row2 outputVolume (std::string path, int o)
{
    return decibel (std::move (path), o,
                    { W { 6.0, { B { S, o, 2, 0 } } }, W { -70.0, { B { S, o, 2, -15360 } } },
                      W { -6.5, { B { S, o, 2, -1664 } } }, W { -200.0, { B { S, o, 2, -15360 } } },
                      W { 200.0, { B { S, o, 2, 0 } } } });
}

Row2 meter (std::string path, int offset)
{
    return { std::move (path),
             {},
             { R { { B { Rec::Status, offset, 2, 768 } }, 0.0 }, R { { B { Rec::Status, offset, 2, -19200 } }, -60.0 },
               R { { B { Rec::Status, offset, 2, -10880 } }, -42.5 } },
             true };
}

// Flags of this model: any non-zero byte is on.
Row2 flag (std::string path, int o)
{
    return { std::move (path),
             { W { true, { B { S, o, 1, 1 } } }, W { false, { B { S, o, 1, 0 } } } },
             { R { { B { S, o, 1, 0x80 } }, true }, R { { B { S, o, 1, 1 } }, true }, R { { B { S, o, 1, 0 } }, false } },
             false,
             { B { S, o, 1 } } };
}

Row2 number (std::string path, int offset)
{
    return { std::move (path),
             {},
             { R { { B { Rec::Status, offset, 1, 42 } }, 42.0 }, R { { B { Rec::Status, offset, 1, 255 } }, 255.0 } },
             true };
}

Row2 style (std::string path, int o, int n)
{
    const int other = (n + 1) % 3;
    return { std::move (path),
             { W { true, { B { S, o, 1, n } }, { B { S, o, 1, other } } }, W { false, {}, { B { S, o, 1, n } } } },
             { R { { B { S, o, 1, n } }, true }, R { { B { S, o, 1, other } }, false } },
             false,
             { B { S, o, 1 } } };
}

Row2 autosetupResult (std::string path)
{
    return { std::move (path),
             {},
             { R { { B { Rec::Status, 35, 1, 0x40 } }, 0 }, R { { B { Rec::Status, 35, 1, 0x60 } }, 0 },
               R { { B { Rec::Status, 35, 1, 0x20 } }, 2 }, R { { B { Rec::Status, 35, 1, 0x00 } }, 1 },
               R { { B { Rec::Status, 35, 1, 0x9F } }, 1 } },
             true };
}

Row2 clipping (std::string path, int o)
{
    return { std::move (path),
             {},
             { R { { B { Rec::StatusPrevious, o, 2, 7 }, B { Rec::Status, o, 2, 7 } }, false },
               R { { B { Rec::StatusPrevious, o, 2, 7 }, B { Rec::Status, o, 2, 8 } }, true },
               R { { B { Rec::StatusPrevious, o, 2, 0x0100 }, B { Rec::Status, o, 2, 0 } }, true } },
             true };
}

Row2 trigger (std::string path, int code)
{
    // A trigger runs on any write, 0 as well as true.
    return { std::move (path), { W { true, { B { Rec::Triggers, 0, 2, code } } }, W { 0, { B { Rec::Triggers, 0, 2, code } } } }, {}, false };
}

Row2 switchValue (std::string path, int o)
{
    return { std::move (path),
             { W { 1.0, { B { S, o, 1, 1 } } }, W { 0.0, { B { S, o, 1, 0 } } }, W { 0.5, { B { S, o, 1, 1 } } } },
             { R { { B { S, o, 1, 2 } }, 1.0 }, R { { B { S, o, 1, 0 } }, 0.0 } },
             false,
             { B { S, o, 1 } } };
}

Row2 selector (std::string path, int o)
{
    return { std::move (path),
             { W { 2, { B { S, o, 1, 2 } } }, W { 257, { B { S, o, 1, 1 } } } },
             { R { { B { S, o, 1, 0xFF } }, 255 }, R { { B { S, o, 1, 1 } }, 1 } },
             false,
             { B { S, o, 1 } } };
}

// Red, green and blue bytes in this order.
Row2 colour (std::string path, int o)
{
    return { std::move (path),
             { W { 0x123456, { B { S, o, 1, 0x12 }, B { S, o + 1, 1, 0x34 }, B { S, o + 2, 1, 0x56 } } },
               W { 0x7F123456, { B { S, o, 1, 0x12 }, B { S, o + 1, 1, 0x34 }, B { S, o + 2, 1, 0x56 } } } },
             { R { { B { S, o, 1, 0xAB }, B { S, o + 1, 1, 0xCD }, B { S, o + 2, 1, 0xEF } }, 0xABCDEF } },
             false,
             { B { S, o, 1 }, B { S, o + 1, 1 }, B { S, o + 2, 1 } } };
}

std::vector<Row2> allRows()
{
    return {
        micGain ("Main/Microphone/Volume", 0),
        meter ("Main/Microphone/Level", 0),
        flag ("Main/Microphone/PhantomPower", 5),
        flag ("Main/Microphone/HighPassFilter", 3),
        flag ("Main/Microphone/ClipGain", 4),
        flag ("Main/Microphone/Mute", 2),
        number ("Main/Microphone/Gain", 2),
        style ("Main/Microphone/CleanPreampType", 6, 0),
        style ("Main/Microphone/WarmPreampType", 6, 1),
        style ("Main/Microphone/VividPreampType", 6, 2),
        flag ("Main/Microphone/Denoise", 7),
        flag ("Main/Microphone/Compress", 9),
        number ("Main/Microphone/AutoSetupProgress", 36),
        autosetupResult ("Main/Microphone/AutoSetupResult"),
        clipping ("Main/Microphone/Clipping", 46),
        trigger ("Main/Microphone/AutoGain", 1),
        trigger ("Main/Microphone/DenoiseMeasurement", 6),
        trigger ("Main/Microphone/AutoGainMicPlusInst", 3),
        trigger ("Main/Microphone/DenoiseMicPlusInst", 8),

        instrumentGain ("Main/Instrument/Volume", 10),
        meter ("Main/Instrument/Level", 9),
        flag ("Main/Instrument/HighPassFilter", 13),
        flag ("Main/Instrument/ClipGain", 14),
        flag ("Main/Instrument/Mute", 12),
        number ("Main/Instrument/Gain", 11),
        style ("Main/Instrument/CleanPreampType", 15, 0),
        style ("Main/Instrument/WarmPreampType", 15, 1),
        style ("Main/Instrument/VividPreampType", 15, 2),
        flag ("Main/Instrument/Denoise", 16),
        flag ("Main/Instrument/Compress", 18),
        number ("Main/Instrument/AutoSetupProgress", 36),
        autosetupResult ("Main/Instrument/AutoSetupResult"),
        clipping ("Main/Instrument/Clipping", 48),
        trigger ("Main/Instrument/AutoGain", 2),
        trigger ("Main/Instrument/DenoiseMeasurement", 7),

        meter ("Main/Loopback/LeftLevel", 18),
        meter ("Main/Loopback/RightLevel", 20),
        flag ("Main/Loopback/Mute", 19),

        outputVolume ("Main/Speaker/Volume", 20),
        meter ("Main/Speaker/LeftLevel", 22),
        meter ("Main/Speaker/RightLevel", 24),
        flag ("Main/Speaker/Mute", 22),

        outputVolume ("Main/Headphone/Volume", 27),
        meter ("Main/Headphone/LeftLevel", 26),
        meter ("Main/Headphone/RightLevel", 28),
        flag ("Main/Headphone/Mute", 29),

        // Shown negated.
        { "Main/Monitor/Balance",
          { W { 2.5, { B { S, 35, 2, -640 } } }, W { -1.0, { B { S, 35, 2, 256 } } } },
          { R { { B { S, 35, 2, -640 } }, 2.5 } },
          false,
          { B { S, 35, 2 } } },
        switchValue ("Main/Monitor/Dim", 32),
        switchValue ("Main/Monitor/Mono", 33),
        // The direct source is 0 instrument only, 1 microphone only, 2 both; never neither.
        { "Main/Monitor/MonitorMicrophone",
          { W { false, { B { S, 34, 1, 0 } }, { B { S, 34, 1, 1 } } }, W { false, { B { S, 34, 1, 0 } }, { B { S, 34, 1, 2 } } },
            W { true, { B { S, 34, 1, 2 } }, { B { S, 34, 1, 0 } } }, W { true, { B { S, 34, 1, 2 } }, { B { S, 34, 1, 2 } } },
            W { false, { B { S, 34, 1, 0 } }, { B { S, 34, 1, 7 } } } },
          { R { { B { S, 34, 1, 1 } }, true }, R { { B { S, 34, 1, 2 } }, true }, R { { B { S, 34, 1, 0 } }, false } },
          false },
        { "Main/Monitor/MonitorInstrument",
          { W { false, { B { S, 34, 1, 1 } }, { B { S, 34, 1, 0 } } }, W { false, { B { S, 34, 1, 1 } }, { B { S, 34, 1, 2 } } },
            W { true, { B { S, 34, 1, 2 } }, { B { S, 34, 1, 1 } } } },
          { R { { B { S, 34, 1, 0 } }, true }, R { { B { S, 34, 1, 2 } }, true }, R { { B { S, 34, 1, 1 } }, false } },
          false },

        { "Main/HardwareBox/BufferSize",
          { W { 256, { B { Rec::BufferSize, 0, 4, 256 }, B { S, 68, 2, 256 } } },
            W { 100, {} },
            W { 65568, {} } },
          { R { { B { Rec::BufferSize, 0, 4, 128 } }, 128 } },
          false,
          { B { Rec::BufferSize, 0, 4 } } },
        selector ("Main/HardwareBox/MasterSliderMap", 59),
        flag ("Main/HardwareBox/ExternalGainControl", 57),
        selector ("Main/HardwareBox/MixToSpeakers", 23),
        flag ("Main/HardwareBox/HighImpedanceHeadphone", 31),
        flag ("Main/HardwareBox/HighVolumeSpeaker", 24),
        flag ("Main/HardwareBox/MobileStreaming", 67),
        colour ("Main/HardwareBox/Icons", 38),
        colour ("Main/HardwareBox/Metering", 47),
        colour ("Main/HardwareBox/Mute", 41),
        colour ("Main/HardwareBox/Parameter", 44),
        colour ("Main/HardwareBox/GainReduction", 50),
        // Percent: limited to 100 before it is stored.
        { "Main/HardwareBox/LEDBrightness",
          { W { 50, { B { S, 37, 1, 50 } } }, W { 255, { B { S, 37, 1, 100 } } }, W { 300, { B { S, 37, 1, 100 } } },
            W { -5, { B { S, 37, 1, 0 } } } },
          { R { { B { S, 37, 1, 100 } }, 100 } },
          false,
          { B { S, 37, 1 } } },
        selector ("Main/HardwareBox/CustomButton", 53),
        { "Main/HardwareBox/SampleRate",
          { W { 96000, { B { Rec::SampleRate, 0, 4, 96000 } } } },
          { R { { B { Rec::SampleRate, 0, 4, 44100 } }, 44100 } },
          false,
          { B { Rec::SampleRate, 0, 4 } } },
        trigger ("Main/HardwareBox/FactoryReset", 262),
        trigger ("Main/HardwareBox/ResetLedColors", 259),
    };
}

class Tandem2TreeTest : public ::testing::Test
{
protected:
    Tandem2Bench bench;
    std::unique_ptr<varsel::tree::Group> root = varsel::component::tandem2::buildDeviceTree (bench.device.get());
};

TEST_F (Tandem2TreeTest, EveryPropertyWritesAndReadsTheBytesOfItsOwnField)
{
    const auto rows = allRows();
    expectRowsCoverTree (*root, rows);
    checkRows (bench, *root, rows);
}

TEST_F (Tandem2TreeTest, MainHoldsSevenGroupsInOrder)
{
    struct Layout
    {
        const char* group;
        std::size_t values;
    };
    const Layout layout[] = { { "Microphone", 19 }, { "Instrument", 16 }, { "Loopback", 3 }, { "Speaker", 4 },
                              { "Headphone", 4 },   { "Monitor", 5 },     { "HardwareBox", 17 } };
    EXPECT_TRUE (root->getProperties().empty());
    ASSERT_EQ (root->getChildGroups().size(), std::size (layout));
    for (std::size_t i = 0; i < std::size (layout); ++i)
    {
        auto* g = root->getChildGroups()[i];
        EXPECT_EQ (g->getNameText(), juce::String (layout[i].group));
        EXPECT_EQ (g->getProperties().size(), layout[i].values) << layout[i].group;
        EXPECT_TRUE (g->getChildGroups().empty());
    }
}

TEST_F (Tandem2TreeTest, ActionsAreSentOnceByTheNextSync)
{
    bench.reset();
    std::memcpy (&bench.backend->tandem2<api::iface_settings_t>(), bench.settings.data(), 128);
    bench.backend->keepLog = true;
    bench.backend->clearLog();

    findProperty (*root, "Main/Microphone/AutoGain")->getValueObject().setValue (true);
    findProperty (*root, "Main/HardwareBox/ResetLedColors")->getValueObject().setValue (true);
    bench.device->sync (true);
    bench.device->sync (true);

    const auto sent = bench.backend->setsOf (InMemoryBackend::wordOf<api::Meta<api::iface_triggers_t>>());
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].bytes[0] | (sent[0].bytes[1] << 8), 259) << "a later command replaces a pending one";
    EXPECT_TRUE (bench.device->triggers().isAllZero());
}

TEST_F (Tandem2TreeTest, SampleRateAndBufferSizeGoThroughTheThreeCopyNumbers)
{
    bench.reset();
    std::memcpy (&bench.backend->tandem2<api::iface_settings_t>(), bench.settings.data(), 128);
    bench.backend->bufferSamples = 64;
    bench.device->sync (true);

    findProperty (*root, "Main/HardwareBox/BufferSize")->getValueObject().setValue (256);
    findProperty (*root, "Main/HardwareBox/SampleRate")->getValueObject().setValue (96000);
    auto* rate = findProperty (*root, "Main/HardwareBox/SampleRate");
    EXPECT_FALSE (rate->getParameter().hasChanged());

    bench.backend->keepLog = true;
    bench.device->sync (true);
    EXPECT_EQ (bench.backend->bufferSizeSets, std::vector<std::uint32_t> { 256 });
    EXPECT_EQ (bench.backend->sampleRateSets, std::vector<std::uint32_t> { 96000 });
    EXPECT_EQ (bench.backend->tandem2<api::iface_settings_t>().gui_persistent.buffer_size, 256);
    EXPECT_EQ (static_cast<int> (rate->getParameter().get()), 96000);
    EXPECT_TRUE (rate->getParameter().hasChanged());
}

TEST_F (Tandem2TreeTest, PreampStyleButtonsSelectOneStyle)
{
    bench.reset();
    bench.device->settings().device->mic.preamp_style = 2;
    bench.device->settings().desired->mic.preamp_style = 2;
    root->pull();
    findProperty (*root, "Main/Microphone/WarmPreampType")->getValueObject().setValue (true);
    EXPECT_EQ (bench.device->settings().desired->mic.preamp_style, 1);
    EXPECT_EQ (bench.device->settings().desired->inst.preamp_style, bench.settings[15]);
}

} // namespace
