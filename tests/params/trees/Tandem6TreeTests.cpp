#include "TreeCheck.h"

#include <device/Tandem6Device.h>
#include <params/trees/Tandem6DeviceTree.h>
#include <support/InMemoryBackend.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <memory>

namespace
{

using namespace treecheck;
using VSL::Tandem6::Tandem6Device;
using VSL::testing::InMemoryBackend;
namespace api = VSL::Tandem6::APIv1;

// The six-channel records as the rows name them. Offsets are byte offsets into the
// record's payload; the sample rate and buffer size are four-byte numbers at offset 0.
enum class Rec
{
    Settings,
    Mixer,
    Dsp,
    Levels,
    LevelsPrevious,
    Status,
    Event,
    SampleRate,
    BufferSize
};

using B = Bytes<Rec>;
using W = WriteCase<Rec>;
using R = ReadCase<Rec>;
using Row6 = Row<Rec>;

// Starting bytes: every byte different from its neighbours, so a field written at the
// wrong place or width shows.
std::vector<std::uint8_t> pattern (std::size_t size, int seed)
{
    std::vector<std::uint8_t> bytes (size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t> ((i * 37 + static_cast<std::size_t> (seed) * 11 + 5) & 0xFF);
    return bytes;
}

// An opened TANDEM 6 over an in-memory interface, with the access the row check needs.
struct Tandem6Bench
{
    using Rec = ::Rec;

    Tandem6Bench()
    {
        auto b = std::make_unique<InMemoryBackend>();
        backend = b.get();
        backend->keepLog = false;
        std::memcpy (&backend->tandem6<api::iface_settings_t>(), base.settings.data(), 128);
        std::memcpy (&backend->tandem6<api::iface_mixer_t>(), base.mixer.data(), 128);
        std::memcpy (&backend->tandem6<api::iface_dsp_tweaking_t>(), base.dsp.data(), 256);
        backend->sampleRateHz = base.rate;
        backend->bufferSamples = base.buffer;
        device = std::make_unique<Tandem6Device> (VSL::VarselDeviceID { 0x5A17, 5, "T6SERIAL01" },
                                                  std::vector<VSL::UsbId> { { 0x5A17, 5 } },
                                                  std::move (b));
        device->open (false);
    }

    struct Base
    {
        std::vector<std::uint8_t> settings = pattern (128, 1);
        std::vector<std::uint8_t> mixer = pattern (128, 2);
        std::vector<std::uint8_t> dsp = pattern (256, 3);
        std::vector<std::uint8_t> levels = pattern (192, 4);
        std::vector<std::uint8_t> status = pattern (64, 5);
        std::uint32_t rate = 48000;
        std::uint32_t buffer = 512;
    } base;

    void loadLevels (const std::vector<B>& fields)
    {
        auto bytes = base.levels;
        for (const auto& f : fields)
            put (bytes.data(), f);
        std::memcpy (&backend->tandem6<api::iface_levels_t>(), bytes.data(), bytes.size());
        device->readLevels();
    }

    void reset()
    {
        resetCopies (device->settings(), base.settings);
        resetCopies (device->mixer(), base.mixer);
        resetCopies (device->dspTweaking(), base.dsp);
        device->dspEvent().clear();
        device->sampleRate() = { base.rate, base.rate, base.rate };
        device->bufferSize() = { base.buffer, base.buffer, base.buffer };
        device->setAutoMakeup (0, false);
        device->setAutoMakeup (1, false);
        loadLevels ({});
        loadLevels ({});
        std::memcpy (&backend->tandem6<api::iface_status_t>(), base.status.data(), 64);
        device->readStatus();
    }

    void give (const B& b)
    {
        switch (b.rec)
        {
            case Rec::Settings: put (device->settings().device.data(), b); break;
            case Rec::Mixer: put (device->mixer().device.data(), b); break;
            case Rec::Dsp: put (device->dspTweaking().device.data(), b); break;
            default: FAIL() << "no copies to give to";
        }
        device->settings().previous.copyFrom (device->settings().device);
        device->settings().desired.copyFrom (device->settings().device);
        device->mixer().previous.copyFrom (device->mixer().device);
        device->mixer().desired.copyFrom (device->mixer().device);
        device->dspTweaking().previous.copyFrom (device->dspTweaking().device);
        device->dspTweaking().desired.copyFrom (device->dspTweaking().device);
    }

    void store (const std::vector<B>& fields)
    {
        std::vector<B> previousLevels, currentLevels, status;
        for (const auto& f : fields)
        {
            switch (f.rec)
            {
                case Rec::Settings: put (device->settings().device.data(), f); break;
                case Rec::Mixer: put (device->mixer().device.data(), f); break;
                case Rec::Dsp: put (device->dspTweaking().device.data(), f); break;
                case Rec::SampleRate: putNumber (device->sampleRate().device, f); break;
                case Rec::BufferSize: putNumber (device->bufferSize().device, f); break;
                case Rec::Levels: currentLevels.push_back (f); break;
                case Rec::LevelsPrevious: previousLevels.push_back (f); break;
                case Rec::Status: status.push_back (f); break;
                case Rec::Event: FAIL() << "the event record is never read";
            }
        }
        // Two readings, as the tick takes them: the earlier one becomes the previous.
        loadLevels (previousLevels);
        loadLevels (currentLevels);
        if (! status.empty())
        {
            auto& record = backend->tandem6<api::iface_status_t>();
            for (const auto& f : status)
                put (reinterpret_cast<std::uint8_t*> (&record), f);
            device->readStatus();
        }
    }

    std::vector<std::uint8_t> desiredImage()
    {
        std::vector<std::uint8_t> image;
        append (image, device->settings().desired.data(), 128);
        append (image, device->mixer().desired.data(), 128);
        append (image, device->dspTweaking().desired.data(), 256);
        append (image, device->dspEvent().data(), 64);
        append (image, device->sampleRate().desired);
        append (image, device->bufferSize().desired);
        return image;
    }

    // Where each record starts in the desired image.
    static std::size_t desiredBase (Rec r)
    {
        static const std::map<Rec, std::size_t> bases { { Rec::Settings, 0 }, { Rec::Mixer, 128 }, { Rec::Dsp, 256 },
                                                        { Rec::Event, 512 }, { Rec::SampleRate, 576 }, { Rec::BufferSize, 580 } };
        return bases.at (r);
    }

    std::size_t desiredAt (Rec r, int offset) { return desiredBase (r) + static_cast<std::size_t> (offset); }

    std::string where (std::size_t i)
    {
        return nameByte (i, { "settings", "mixer", "dsp", "event", "sample rate", "buffer size" },
                         { 0, 128, 256, 512, 576, 580, 584 });
    }

    std::vector<std::uint8_t> untouchableImage()
    {
        std::vector<std::uint8_t> image;
        append (image, device->settings().device.data(), 128);
        append (image, device->settings().previous.data(), 128);
        append (image, device->mixer().device.data(), 128);
        append (image, device->mixer().previous.data(), 128);
        append (image, device->dspTweaking().device.data(), 256);
        append (image, device->dspTweaking().previous.data(), 256);
        append (image, device->sampleRate().device);
        append (image, device->sampleRate().previous);
        append (image, device->bufferSize().device);
        append (image, device->bufferSize().previous);
        return image;
    }

    void touchDevice (const B& field)
    {
        // The field's last byte, so a test that compares too few bytes misses it.
        const B flipped { field.rec, field.offset + field.width - 1, 1, 0 };
        auto flip = [&] (std::uint8_t* payload) { payload[flipped.offset] ^= 0xFF; };
        switch (field.rec)
        {
            case Rec::Settings: flip (device->settings().device.data()); break;
            case Rec::Mixer: flip (device->mixer().device.data()); break;
            case Rec::Dsp: flip (device->dspTweaking().device.data()); break;
            case Rec::SampleRate: device->sampleRate().device ^= 0xFF000000u; break;
            case Rec::BufferSize: device->bufferSize().device ^= 0xFF000000u; break;
            default: FAIL() << "no device copy to change";
        }
    }

    InMemoryBackend* backend = nullptr;
    std::unique_ptr<Tandem6Device> device;
};

// ----------------------------------------------------------------------------------------
// Rows by encoding, written from the record layouts.

Row6 q88 (std::string path, Rec rec, int offset)
{
    return { std::move (path),
             { W { -6.5, { B { rec, offset, 2, -1664 } } }, W { -0.5, { B { rec, offset, 2, -128 } } },
               W { -0.001, { B { rec, offset, 2, 0 } } }, W { -0.9999, { B { rec, offset, 2, -255 } } },
               W { 12.0, { B { rec, offset, 2, 3072 } } }, W { 500.0, { B { rec, offset, 2, 32767 } } } },
             { R { { B { rec, offset, 2, -3200 } }, -12.5 }, R { { B { rec, offset, 2, 256 } }, 1.0 },
               R { { B { rec, offset, 2, -32768 } }, -128.0 } },
             false,
             { B { rec, offset, 2 } } };
}

Row6 fixed88 (std::string path, int offset)
{
    return { std::move (path),
             { W { 2.5, { B { Rec::Dsp, offset, 2, 640 } } }, W { 3.999, { B { Rec::Dsp, offset, 2, 1023 } } } },
             { R { { B { Rec::Dsp, offset, 2, 1024 } }, 4.0 }, R { { B { Rec::Dsp, offset, 2, 179 } }, 179 / 256.0 } },
             false,
             { B { Rec::Dsp, offset, 2 } } };
}

Row6 meter (std::string path, int offset)
{
    return { std::move (path),
             {},
             { R { { B { Rec::Levels, offset, 2, 768 } }, 0.0 }, R { { B { Rec::Levels, offset, 2, -19200 } }, -60.0 },
               R { { B { Rec::Levels, offset, 2, -10880 } }, -42.5 }, R { { B { Rec::Levels, offset, 2, -32768 } }, -60.0 } },
             true };
}

Row6 level (std::string path, int offset)
{
    return { std::move (path),
             {},
             { R { { B { Rec::Levels, offset, 2, 256 } }, 1.0 }, R { { B { Rec::Levels, offset, 2, -20000 } }, -78.125 } },
             true };
}

Row6 flag (std::string path, Rec rec, int offset)
{
    return { std::move (path),
             { W { true, { B { rec, offset, 1, 1 } } }, W { false, { B { rec, offset, 1, 0 } } } },
             { R { { B { rec, offset, 1, 2 } }, true }, R { { B { rec, offset, 1, 0x80 } }, false },
               R { { B { rec, offset, 1, 0xFF } }, false }, R { { B { rec, offset, 1, 0 } }, false } },
             false,
             { B { rec, offset, 1 } } };
}

Row6 linked (std::string path, int offset)
{
    return { std::move (path),
             { W { true, { B { Rec::Mixer, offset, 1, 0 } } }, W { false, { B { Rec::Mixer, offset, 1, 1 } } } },
             { R { { B { Rec::Mixer, offset, 1, 0 } }, true }, R { { B { Rec::Mixer, offset, 1, 1 } }, false },
               R { { B { Rec::Mixer, offset, 1, 0xFF } }, false } },
             false,
             { B { Rec::Mixer, offset, 1 } } };
}

Row6 u16 (std::string path, int offset)
{
    return { std::move (path),
             { W { 440, { B { Rec::Dsp, offset, 2, 440 } } }, W { 70000, { B { Rec::Dsp, offset, 2, 4464 } } },
               W { 2.9, { B { Rec::Dsp, offset, 2, 2 } } } },
             { R { { B { Rec::Dsp, offset, 2, 65535 } }, 65535 } },
             false,
             { B { Rec::Dsp, offset, 2 } } };
}

Row6 enumU8 (std::string path, Rec rec, int offset)
{
    return { std::move (path),
             { W { 4, { B { rec, offset, 1, 4 } } }, W { -1, { B { rec, offset, 1, 0xFF } } }, W { 0x1C3, { B { rec, offset, 1, 0xC3 } } } },
             { R { { B { rec, offset, 1, 0xFF } }, 255 }, R { { B { rec, offset, 1, 2 } }, 2 } },
             false,
             { B { rec, offset, 1 } } };
}

Row6 enumS8 (std::string path, Rec rec, int offset)
{
    return { std::move (path),
             { W { 4, { B { rec, offset, 1, 4 } } }, W { -1, { B { rec, offset, 1, 0xFF } } } },
             { R { { B { rec, offset, 1, 0xFF } }, -1 }, R { { B { rec, offset, 1, 10 } }, 10 } },
             false,
             { B { rec, offset, 1 } } };
}

Row6 action (std::string path, int input, int code)
{
    // An action runs on any write, 0 as well as true.
    return { std::move (path), { W { true, { B { Rec::Event, input, 1, code } } }, W { 0, { B { Rec::Event, input, 1, code } } } }, {}, false };
}

std::string input (int i) { return "Main/Input" + std::to_string (i + 1); }

std::vector<Row6> inputRows (int i)
{
    const auto p = input (i);
    const int eq = 34 * i, ex = 68 + 16 * i, co = 128 + 14 * i;
    std::vector<Row6> rows {
        q88 (p + "/Volume", Rec::Settings, 15 + 2 * i),
        meter (p + "/Level", 88 + 2 * i),
        q88 (p + "/FaderMixA", Rec::Mixer, 2 * i),
        q88 (p + "/FaderMixB", Rec::Mixer, 14 + 2 * i),
        flag (p + "/PhantomPower", Rec::Settings, 36 + i),
        flag (p + "/HighPassFilter", Rec::Settings, 39 + i),
        flag (p + "/PhaseFlip", Rec::Settings, 41 + i),
        action (p + "/StartGainCalibration", i, 1),
        action (p + "/StartNoiseLevelCalibration", i, 2),
        // The clip word is on only while it differs from the reading before.
        { p + "/Clipping",
          {},
          { R { { B { Rec::LevelsPrevious, 132 + 4 * i, 4, 5 }, B { Rec::Levels, 132 + 4 * i, 4, 5 } }, false },
            R { { B { Rec::LevelsPrevious, 132 + 4 * i, 4, 5 }, B { Rec::Levels, 132 + 4 * i, 4, 6 } }, true },
            R { { B { Rec::LevelsPrevious, 132 + 4 * i, 4, 0 }, B { Rec::Levels, 132 + 4 * i, 4, 0x1000000 } }, true } },
          true },
        { p + "/CalibrationStatus",
          {},
          { R { { B { Rec::Status, 13 + i, 1, 241 } }, 241 }, R { { B { Rec::Status, 13 + i, 1, 1 } }, 1 } },
          true },
        flag (p + "/MixAMute", Rec::Mixer, 43 + i),
        flag (p + "/MixBMute", Rec::Mixer, 50 + i),
        linked (p + "/MixABLinked", 57 + i),
        flag (p + "/Mute", Rec::Settings, 29 + i),

        flag (p + "/Compressor/Active", Rec::Settings, 45 + i),
        q88 (p + "/Compressor/Threshold", Rec::Dsp, co + 2),
        fixed88 (p + "/Compressor/Ratio", co),
        u16 (p + "/Compressor/Attack", co + 6),
        u16 (p + "/Compressor/Release", co + 8),
        q88 (p + "/Compressor/Makeup", Rec::Dsp, co + 4),
        // Turning it on computes the make-up gain from the device copy's ratio and threshold.
        { p + "/Compressor/AutoMakeup",
          { W { true, { B { Rec::Dsp, co + 4, 2, 4224 } }, { B { Rec::Dsp, co, 2, 1024 }, B { Rec::Dsp, co + 2, 2, -7680 } } },
            W { true, { B { Rec::Dsp, co + 4, 2, 0 } }, { B { Rec::Dsp, co, 2, 1024 }, B { Rec::Dsp, co + 2, 2, -1280 } } },
            W { false, {} } },
          {},
          false },
        level (p + "/Compressor/Gain", 42 + 4 * i),
        level (p + "/Compressor/InLevel", 40 + 4 * i),

        flag (p + "/Expander/Active", Rec::Settings, 43 + i),
        q88 (p + "/Expander/Threshold", Rec::Dsp, ex + 2),
        { p + "/Expander/Ratio",
          { W { 3, { B { Rec::Dsp, ex, 1, 3 } } }, W { 300, { B { Rec::Dsp, ex, 1, 44 } } } },
          { R { { B { Rec::Dsp, ex, 1, 255 } }, 255 } },
          false,
          { B { Rec::Dsp, ex, 1 } } },
        // Stored as a magnitude.
        { p + "/Expander/Reduction",
          { W { -20.0, { B { Rec::Dsp, ex + 6, 2, 5120 } } }, W { 20.0, { B { Rec::Dsp, ex + 6, 2, 5120 } } },
            W { -128.0, { B { Rec::Dsp, ex + 6, 2, 32767 } } } },
          { R { { B { Rec::Dsp, ex + 6, 2, 5120 } }, 20.0 } },
          false,
          { B { Rec::Dsp, ex + 6, 2 } } },
        u16 (p + "/Expander/Attack", ex + 8),
        u16 (p + "/Expander/Release", ex + 10),
        level (p + "/Expander/Gain", 34 + 4 * i),
        level (p + "/Expander/InLevel", 32 + 4 * i),

        flag (p + "/Equalizer/Active", Rec::Settings, 49 + i),
        q88 (p + "/Equalizer/Gain", Rec::Dsp, eq + 32),
        level (p + "/Equalizer/InLevel", 80 + 4 * i),
        level (p + "/Equalizer/OutLevel", 82 + 4 * i),
    };
    for (int b = 0; b < 4; ++b)
    {
        const auto band = p + "/Equalizer/Channel" + std::to_string (b + 1);
        const int o = eq + 8 * b;
        // The band switch is an unsigned byte: any non-zero value is on.
        rows.push_back ({ band + "/Enabled",
                          { W { true, { B { Rec::Dsp, o, 1, 1 } } }, W { false, { B { Rec::Dsp, o, 1, 0 } } } },
                          { R { { B { Rec::Dsp, o, 1, 0x80 } }, true }, R { { B { Rec::Dsp, o, 1, 0 } }, false } },
                          false,
                          { B { Rec::Dsp, o, 1 } } });
        rows.push_back (u16 (band + "/Frequency", o + 2));
        rows.push_back (enumU8 (band + "/Type", Rec::Dsp, o + 1));
        rows.push_back (q88 (band + "/Gain", Rec::Dsp, o + 4));
        rows.push_back (fixed88 (band + "/Q", o + 6));
    }
    return rows;
}

struct Carrier
{
    const char* name;
    int faderA, faderB, muteA, muteB, unlinked, left;
};

// Ducker k belongs to carrier k.
constexpr Carrier carriers[] = {
    { "AuxIn", 4, 18, 45, 52, 59, 92 },    { "MobileIn", 6, 20, 46, 53, 60, 96 },
    { "Out12", 8, 22, 47, 54, 61, 112 },   { "Out34", 10, 24, 48, 55, 62, 116 },
    { "Out56", 12, 26, 49, 56, 63, 120 },  { "Out78", 28, 39, 30, 41, 42, 124 },
};

std::vector<Row6> carrierRows (int k)
{
    const auto& c = carriers[k];
    const auto p = std::string ("Main/") + c.name;
    const int t = 182 + 9 * k;
    // The ducker of playback 1/2 keeps its gain reduction with the opposite sign.
    const std::int64_t sign = k == 2 ? -1 : 1;
    std::vector<Row6> rows {
        q88 (p + "/FaderMixA", Rec::Mixer, c.faderA),
        q88 (p + "/FaderMixB", Rec::Mixer, c.faderB),
        meter (p + "/LeftLevel", c.left),
        meter (p + "/RightLevel", c.left + 2),
        flag (p + "/MixAMute", Rec::Mixer, c.muteA),
        flag (p + "/MixBMute", Rec::Mixer, c.muteB),
        linked (p + "/MixABLinked", c.unlinked),
        flag (p + "/DuckerActive", Rec::Settings, 51 + k),

        flag (p + "/Ducker/Active", Rec::Settings, 51 + k),
        q88 (p + "/Ducker/Threshold", Rec::Dsp, t + 1),
        { p + "/Ducker/GainReduction",
          { W { 12.0, { B { Rec::Dsp, t + 3, 2, sign * 3072 } } } },
          { R { { B { Rec::Dsp, t + 3, 2, -3072 } }, -12.0 * static_cast<double> (sign) } },
          false,
          { B { Rec::Dsp, t + 3, 2 } } },
        u16 (p + "/Ducker/Attack", t + 5),
        u16 (p + "/Ducker/Release", t + 7),
        level (p + "/Ducker/Gain", 50 + 4 * k),
        level (p + "/Ducker/InLevel", 48 + 4 * k),
        enumU8 (p + "/Ducker/DuckerButtons", Rec::Dsp, t),
        meter (p + "/Ducker/LeftLevel", c.left),
        meter (p + "/Ducker/RightLevel", c.left + 2),
    };
    if (k == 0)
        rows.push_back ({ p + "/Connected",
                          {},
                          { R { { B { Rec::Status, 0, 1, 1 } }, true }, R { { B { Rec::Status, 0, 1, 0x80 } }, false } },
                          true });
    return rows;
}

std::vector<Row6> mixerRows (int x)
{
    const auto p = std::string (x == 0 ? "Main/MixerA" : "Main/MixerB");
    const int thr = x == 0 ? 157 : 170, target = thr + 2, onOff = x == 0 ? 58 : 59;
    const B targetMinus1dB { Rec::Dsp, target, 2, -256 };
    return {
        { p + "/Volume",
          { W { 10.0, { B { Rec::Dsp, thr, 2, -5376 }, B { Rec::Settings, onOff, 1, 1 } }, { targetMinus1dB } },
            W { 0.0, { B { Rec::Dsp, thr, 2, -256 }, B { Rec::Settings, onOff, 1, 0 } }, { targetMinus1dB } },
            W { 3.3, { B { Rec::Dsp, thr, 2, -256 - 1689 }, B { Rec::Settings, onOff, 1, 1 } }, { targetMinus1dB } },
            W { 10.5, {}, { targetMinus1dB } },
            W { -0.5, {}, { targetMinus1dB } },
            W { std::numeric_limits<double>::quiet_NaN(), {}, { targetMinus1dB } },
            // A target near the bottom of the range leaves the threshold at the bottom.
            W { 10.0, { B { Rec::Dsp, thr, 2, -32768 }, B { Rec::Settings, onOff, 1, 1 } }, { B { Rec::Dsp, target, 2, -30720 } } } },
          { R { { B { Rec::Dsp, thr, 2, 256 }, B { Rec::Dsp, target, 2, 0 } }, 0.0 },
            R { { B { Rec::Dsp, thr, 2, -7680 }, B { Rec::Dsp, target, 2, 0 } }, 10.0 },
            R { { B { Rec::Dsp, thr, 2, -256 - 1689 }, B { Rec::Dsp, target, 2, -256 } }, 1689 / 512.0 } },
          false,
          { B { Rec::Dsp, thr, 2 }, B { Rec::Dsp, target, 2 } } },
        flag (p + "/Enabled", Rec::Settings, onOff),
        meter (p + "/InLevel", x == 0 ? 72 : 76),
        meter (p + "/Gain", x == 0 ? 74 : 78),
    };
}

std::vector<Row6> loopbackRows (int n)
{
    static const char* names[] = { "Main/Loopback", "Main/Loopback2", "Main/Loopback3" };
    static const int volumes[] = { 23, 64, 66 };
    static const int meters[] = { 100, 140, 144 };
    const std::string p = names[n];
    return {
        enumS8 (p + "/Source", Rec::Mixer, 36 + n),
        q88 (p + "/Volume", Rec::Settings, volumes[n]),
        meter (p + "/LeftLevel", meters[n]),
        meter (p + "/RightLevel", meters[n] + 2),
    };
}

std::vector<Row6> outputRows (const std::string& name, int k)
{
    const auto p = "Main/" + name;
    return {
        enumS8 (p + "/Source", Rec::Mixer, 31 + k),
        q88 (p + "/Volume", Rec::Settings, 2 * k),
        meter (p + "/LeftLevel", 12 + 4 * k),
        meter (p + "/RightLevel", 14 + 4 * k),
        flag (p + "/Mute", Rec::Settings, 10 + k),
    };
}

std::vector<Row6> hardwareBoxRows()
{
    const std::string p = "Main/HardwareBox";
    return {
        { p + "/SampleRate",
          { W { 96000, { B { Rec::SampleRate, 0, 4, 96000 } } } },
          { R { { B { Rec::SampleRate, 0, 4, 44100 } }, 44100 } },
          false,
          { B { Rec::SampleRate, 0, 4 } } },
        { p + "/BufferSize",
          { W { 256, { B { Rec::BufferSize, 0, 4, 256 }, B { Rec::Settings, 61, 2, 256 } } },
            W { 2048, { B { Rec::BufferSize, 0, 4, 2048 }, B { Rec::Settings, 61, 2, 2048 } } },
            W { 100, {} },
            W { 4096, {} },
            // 65568 is 32 in its low 16 bits.
            W { 65568, {} } },
          { R { { B { Rec::BufferSize, 0, 4, 128 } }, 128 } },
          false,
          { B { Rec::BufferSize, 0, 4 } } },
        enumU8 (p + "/MasterSliderMap", Rec::Settings, 38),
        enumU8 (p + "/LEDBrightness", Rec::Settings, 60),
        { p + "/MobileStatus",
          {},
          { R { { B { Rec::Status, 6, 1, 1 } }, 1 }, R { { B { Rec::Status, 6, 1, 0xFF } }, 255 } },
          true },
        enumS8 (p + "/Input12Source", Rec::Mixer, 67),
        flag (p + "/MobileStreamingMode", Rec::Mixer, 66),
    };
}

std::vector<Row6> allRows()
{
    std::vector<Row6> rows { flag ("Main/Input12StereoLinked", Rec::Mixer, 64) };
    auto add = [&rows] (std::vector<Row6> more) { rows.insert (rows.end(), more.begin(), more.end()); };
    add (inputRows (0));
    add (inputRows (1));
    for (int k = 0; k < 6; ++k)
        add (carrierRows (k));
    add (mixerRows (0));
    add (mixerRows (1));
    for (int n = 0; n < 3; ++n)
        add (loopbackRows (n));
    add (outputRows ("Speakers", 0));
    add (outputRows ("Headphone1", 1));
    add (outputRows ("Headphone2", 3));
    add (outputRows ("MobileOut", 4));
    add (hardwareBoxRows());
    return rows;
}

class Tandem6TreeTest : public ::testing::Test
{
protected:
    Tandem6Bench bench;
    std::unique_ptr<varsel::tree::Group> root = varsel::component::tandem6::buildDeviceTree (*bench.device);
};

TEST_F (Tandem6TreeTest, EveryPropertyWritesAndReadsTheBytesOfItsOwnField)
{
    const auto rows = allRows();
    expectRowsCoverTree (*root, rows);
    checkRows (bench, *root, rows);
}

// ----------------------------------------------------------------------------------------
// Layout

struct GroupLayout
{
    std::string path;
    std::vector<const char*> values;
    std::vector<const char*> children;
};

void expectLayout (varsel::tree::Group& root, const GroupLayout& layout)
{
    SCOPED_TRACE (layout.path);
    auto* group = dynamic_cast<varsel::tree::Group*> (root.find (pathOf (layout.path), 0));
    ASSERT_NE (group, nullptr);
    std::vector<std::string> values, children, wantValues (layout.values.begin(), layout.values.end()),
        wantChildren (layout.children.begin(), layout.children.end());
    for (auto* p : group->getProperties())
        values.push_back (p->getNameText().toStdString());
    for (auto* g : group->getChildGroups())
        children.push_back (g->getNameText().toStdString());
    EXPECT_EQ (values, wantValues);
    EXPECT_EQ (children, wantChildren);
}

TEST_F (Tandem6TreeTest, GroupsHoldTheirValuesAndChildrenInDisplayOrder)
{
    const std::vector<const char*> input { "Volume", "Level", "FaderMixA", "FaderMixB", "PhantomPower", "HighPassFilter",
                                           "PhaseFlip", "StartGainCalibration", "StartNoiseLevelCalibration", "Clipping",
                                           "CalibrationStatus", "MixAMute", "MixBMute", "MixABLinked", "Mute" };
    const std::vector<const char*> band { "Enabled", "Frequency", "Type", "Gain", "Q" };
    const std::vector<const char*> carrier { "FaderMixA", "FaderMixB", "LeftLevel", "RightLevel", "MixAMute", "MixBMute", "MixABLinked", "DuckerActive" };
    const std::vector<const char*> ducker { "Active", "Threshold", "GainReduction", "Attack", "Release",
                                            "Gain", "InLevel", "DuckerButtons", "LeftLevel", "RightLevel" };
    const std::vector<const char*> output { "Source", "Volume", "LeftLevel", "RightLevel", "Mute" };

    std::vector<GroupLayout> layouts {
        { "Main", { "Input12StereoLinked" },
          { "Input1", "Input2", "AuxIn", "MobileIn", "Out12", "Out34", "Out56", "Out78", "MixerA", "MixerB", "Loopback",
            "Loopback2", "Loopback3", "Speakers", "Headphone1", "Headphone2", "MobileOut", "HardwareBox" } },
        { "Main/AuxIn", { "FaderMixA", "FaderMixB", "LeftLevel", "RightLevel", "Connected", "MixAMute", "MixBMute", "MixABLinked", "DuckerActive" }, { "Ducker" } },
        { "Main/MixerA", { "Volume", "Enabled", "InLevel", "Gain" }, {} },
        { "Main/MixerB", { "Volume", "Enabled", "InLevel", "Gain" }, {} },
        { "Main/HardwareBox", { "SampleRate", "BufferSize", "MasterSliderMap", "LEDBrightness", "MobileStatus", "Input12Source", "MobileStreamingMode" }, {} },
    };
    for (const char* in : { "Main/Input1", "Main/Input2" })
    {
        const std::string p = in;
        layouts.push_back ({ p, input, { "Compressor", "Expander", "Equalizer" } });
        layouts.push_back ({ p + "/Compressor", { "Active", "Threshold", "Ratio", "Attack", "Release", "Makeup", "AutoMakeup", "Gain", "InLevel" }, {} });
        layouts.push_back ({ p + "/Expander", { "Active", "Threshold", "Ratio", "Reduction", "Attack", "Release", "Gain", "InLevel" }, {} });
        layouts.push_back ({ p + "/Equalizer", { "Active", "Gain", "InLevel", "OutLevel" }, { "Channel1", "Channel2", "Channel3", "Channel4" } });
        for (int b = 1; b <= 4; ++b)
            layouts.push_back ({ p + "/Equalizer/Channel" + std::to_string (b), band, {} });
    }
    for (const char* c : { "MobileIn", "Out12", "Out34", "Out56", "Out78" })
        layouts.push_back ({ "Main/" + std::string (c), carrier, { "Ducker" } });
    for (const auto& c : carriers)
        layouts.push_back ({ "Main/" + std::string (c.name) + "/Ducker", ducker, {} });
    for (const char* l : { "Main/Loopback", "Main/Loopback2", "Main/Loopback3" })
        layouts.push_back ({ l, { "Source", "Volume", "LeftLevel", "RightLevel" }, {} });
    for (const char* o : { "Main/Speakers", "Main/Headphone1", "Main/Headphone2", "Main/MobileOut" })
        layouts.push_back ({ o, output, {} });

    EXPECT_EQ (layouts.size(), 39u);
    for (const auto& layout : layouts)
        expectLayout (*root, layout);
}

// Counts every group and value below (and including) a group, by kind.
struct Census
{
    int groups = 0, values = 0, doubles = 0, bools = 0, ints = 0, actions = 0, readOnly = 0;
};

void count (const varsel::tree::Group& group, Census& c)
{
    ++c.groups;
    for (auto* p : group.getProperties())
    {
        ++c.values;
        auto& parameter = p->getParameter();
        const auto v = parameter.getDefault();
        c.doubles += v.isDouble();
        c.bools += v.isBool();
        c.ints += v.isInt();
        c.actions += v.isVoid();
        c.readOnly += parameter.isReadOnly();
    }
    for (auto* g : group.getChildGroups())
        count (*g, c);
}

TEST_F (Tandem6TreeTest, TreeHas39GroupsAnd269ValuesOfTheirKinds)
{
    Census c;
    count (*root, c);
    EXPECT_EQ (c.groups, 39);
    EXPECT_EQ (c.values, 269);
    EXPECT_EQ (c.doubles, 135);
    EXPECT_EQ (c.bools, 71);
    // Plain ints and the enumerations both show as ints.
    EXPECT_EQ (c.ints, 32 + 27);
    EXPECT_EQ (c.actions, 4);
    EXPECT_EQ (c.readOnly, 74);
}

// ----------------------------------------------------------------------------------------
// Behaviour across values and through the synchronisation

TEST_F (Tandem6TreeTest, ReadOnlyValueWrittenFromTheUserInterfaceLeavesTheDeviceUntouched)
{
    bench.reset();
    const auto before = bench.desiredImage();
    for (const char* path : { "Main/Input1/Level", "Main/Input2/Clipping", "Main/Input1/CalibrationStatus", "Main/HardwareBox/MobileStatus" })
    {
        auto* property = findProperty (*root, path);
        ASSERT_NE (property, nullptr) << path;
        property->getValueObject().setValue (juce::var (1));
    }
    EXPECT_EQ (bench.desiredImage(), before);
}

TEST_F (Tandem6TreeTest, SetterChangesOnlyTheDesiredCopyUntilTheNextSync)
{
    bench.reset();
    auto* fader = findProperty (*root, "Main/AuxIn/FaderMixA");
    ASSERT_NE (fader, nullptr);
    fader->getValueObject().setValue (-6.5);
    EXPECT_EQ (bench.device->mixer().desired->MIXA_faders[2], -1664);
    EXPECT_NE (static_cast<double> (fader->getParameter().get()), -6.5);

    bench.backend->keepLog = true;
    bench.device->sync (true);
    EXPECT_EQ (bench.backend->tandem6<api::iface_mixer_t>().MIXA_faders[2], -1664);
    root->pull();
    EXPECT_EQ (static_cast<double> (fader->getValueObject().getValue()), -6.5);
}

TEST_F (Tandem6TreeTest, DuckerActiveAndDuckerSwitchShareOneSettingsByte)
{
    bench.reset();
    bench.device->settings().device->dsp.ducker[1] = 0;
    bench.device->settings().previous.copyFrom (bench.device->settings().device);
    bench.device->settings().desired.copyFrom (bench.device->settings().device);
    std::memcpy (&bench.backend->tandem6<api::iface_settings_t>(), bench.device->settings().device.data(), 128);
    root->pull();

    findProperty (*root, "Main/MobileIn/DuckerActive")->getValueObject().setValue (true);
    bench.device->sync (true);
    root->pull();
    EXPECT_TRUE (static_cast<bool> (findProperty (*root, "Main/MobileIn/Ducker/Active")->getValueObject().getValue()));
}

TEST_F (Tandem6TreeTest, CalibrationActionsGoOutOnceInOneEventRecord)
{
    bench.reset();
    bench.backend->keepLog = true;
    bench.backend->clearLog();
    auto run = [&] (const char* path) { findProperty (*root, path)->getParameter().set (true); };
    run ("Main/Input1/StartGainCalibration");
    run ("Main/Input1/StartNoiseLevelCalibration");
    run ("Main/Input2/StartGainCalibration");

    bench.device->sync (true);
    bench.device->sync (true);

    const auto eventWord = InMemoryBackend::wordOf<api::Meta<api::iface_dsp_event_t>>();
    const auto sent = bench.backend->setsOf (eventWord);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].bytes[0], 2) << "the later command on an input replaces the earlier";
    EXPECT_EQ (sent[0].bytes[1], 1);
    EXPECT_TRUE (bench.device->dspEvent().isAllZero());
}

TEST_F (Tandem6TreeTest, ActionPropertyRunsOnEachWriteEvenOfTheSameValue)
{
    bench.reset();
    auto* action = findProperty (*root, "Main/Input2/StartGainCalibration");
    action->getValueObject().setValue (0);
    EXPECT_EQ (bench.device->dspEvent()->calibration[1], 1);
    EXPECT_TRUE (action->getValueObject().getValue().isVoid());
    bench.device->dspEvent().clear();
    action->getValueObject().setValue (0); // no pull in between
    EXPECT_EQ (bench.device->dspEvent()->calibration[1], 1);
}

TEST_F (Tandem6TreeTest, BufferSizeAndSampleRateReachTheDriverAtTheNextSync)
{
    bench.reset();
    std::memcpy (&bench.backend->tandem6<api::iface_settings_t>(), bench.base.settings.data(), 128);
    bench.backend->bufferSamples = 64;
    bench.device->sync (true);
    root->pull();

    findProperty (*root, "Main/HardwareBox/BufferSize")->getValueObject().setValue (2048);
    findProperty (*root, "Main/HardwareBox/SampleRate")->getValueObject().setValue (96000);
    EXPECT_EQ (static_cast<int> (findProperty (*root, "Main/HardwareBox/SampleRate")->getParameter().get()), 48000)
        << "the getter shows the driver's rate until the sync";

    bench.backend->keepLog = true;
    bench.device->sync (true);
    EXPECT_EQ (bench.backend->bufferSizeSets, std::vector<std::uint32_t> { 2048 });
    EXPECT_EQ (bench.backend->sampleRateSets, std::vector<std::uint32_t> { 96000 });
    // Unary + compares packed fields by value: no reference may bind to a misaligned member.
    EXPECT_EQ (+bench.backend->tandem6<api::iface_settings_t>().ex.buffer_size, 2048);
}

TEST_F (Tandem6TreeTest, AutoMakeupFlagsOfTheTwoInputsAreIndependent)
{
    bench.reset();
    auto& dsp = bench.device->dspTweaking();
    dsp.device->ctweak[0].ratio = dsp.device->ctweak[1].ratio = 1024;
    dsp.device->ctweak[0].thrdb = dsp.device->ctweak[1].thrdb = -20 * 256;
    dsp.desired.copyFrom (dsp.device);
    dsp.desired->ctweak[1].makeupdb = 77;

    findProperty (*root, "Main/Input1/Compressor/AutoMakeup")->getParameter().set (true);
    EXPECT_EQ (dsp.desired->ctweak[0].makeupdb, 2304);
    EXPECT_EQ (dsp.desired->ctweak[1].makeupdb, 77);
    EXPECT_TRUE (static_cast<bool> (findProperty (*root, "Main/Input1/Compressor/AutoMakeup")->getParameter().get()));
    EXPECT_FALSE (static_cast<bool> (findProperty (*root, "Main/Input2/Compressor/AutoMakeup")->getParameter().get()));
}

TEST_F (Tandem6TreeTest, MaximizerCanBeOffWhileItsAmountReadsAboveZero)
{
    bench.reset();
    auto& dsp = bench.device->dspTweaking();
    dsp.device->mixA_mtweak.targetdb = 0;
    dsp.device->mixA_mtweak.thrdb = -10 * 256;
    findProperty (*root, "Main/MixerA/Enabled")->getParameter().set (false);
    EXPECT_EQ (bench.device->settings().desired->dsp.mixA_maximizer, 0);
    EXPECT_EQ (+dsp.desired->mixA_mtweak.thrdb, +dsp.previous->mixA_mtweak.thrdb) << "the switch leaves the threshold alone";
    EXPECT_DOUBLE_EQ (static_cast<double> (findProperty (*root, "Main/MixerA/Volume")->getParameter().get()), 5.0);
}

} // namespace
