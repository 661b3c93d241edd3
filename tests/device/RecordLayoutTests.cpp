#include <device/Tandem2Records.h>
#include <device/Tandem6Records.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSL;

namespace
{

struct Expected
{
    std::string name;
    int offset;
    int size;
    std::string type;
};

// Adds `count` entries name/0 .. name/(count-1) starting at `offset`, `size` bytes apart.
void addArray(std::vector<Expected>& out, const std::string& name, int count, int offset, int size,
              const std::string& type)
{
    for (int k = 0; k < count; ++k)
        out.push_back({ name + "/" + std::to_string(k), offset + k * size, size, type });
}

template <std::size_t N>
void expectTable(const std::array<FieldInfo, N>& table, const std::vector<Expected>& expected)
{
    ASSERT_LE(expected.size(), N);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].offset, expected[i].offset);
        EXPECT_EQ(table[i].size, expected[i].size);
        EXPECT_EQ(table[i].type, expected[i].type);
    }
    for (std::size_t i = expected.size(); i < N; ++i)
    {
        EXPECT_TRUE(table[i].name.empty());
        EXPECT_TRUE(table[i].type.empty());
        EXPECT_EQ(table[i].offset, 0);
        EXPECT_EQ(table[i].size, 0);
    }
}

TEST(Tandem6Records, SettingsTableListsEveryFieldAtItsByteThenOneEmptyEntry)
{
    std::vector<Expected> e;
    addArray(e, "gen/out_volumes", 5, 0, 2, "int16_t");
    addArray(e, "gen/out_mutes", 5, 10, 1, "int8_t");
    addArray(e, "gen/in_volumes", 7, 15, 2, "int16_t");
    addArray(e, "gen/in_mutes", 7, 29, 1, "int8_t");
    addArray(e, "gen/phantom_power", 2, 36, 1, "int8_t");
    e.push_back({ "gen/master_slider_map", 38, 1, "uint8_t" });
    addArray(e, "dsp/in_filters", 2, 39, 1, "int8_t");
    addArray(e, "dsp/in_invert", 2, 41, 1, "int8_t");
    addArray(e, "dsp/in_expander", 2, 43, 1, "int8_t");
    addArray(e, "dsp/in_compressor", 2, 45, 1, "int8_t");
    addArray(e, "dsp/in_limiter", 2, 47, 1, "int8_t");
    addArray(e, "dsp/in_equalizer", 2, 49, 1, "int8_t");
    addArray(e, "dsp/ducker", 6, 51, 1, "int8_t");
    e.push_back({ "dsp/mixA_maximizer", 58, 1, "int8_t" });
    e.push_back({ "dsp/mixB_maximizer", 59, 1, "int8_t" });
    e.push_back({ "ex/led_brightness", 60, 1, "uint8_t" });
    e.push_back({ "ex/buffer_size", 61, 2, "uint16_t" });
    e.push_back({ "ex/ui_selected_symbol", 63, 1, "uint8_t" });
    addArray(e, "ex/loopback_volumes", 2, 64, 2, "int16_t");
    addArray(e, "ex/loopback_mutes", 2, 68, 1, "int8_t");
    ASSERT_EQ(e.size(), 54u);
    expectTable(Tandem6::APIv1::settingsFieldTable, e);
}

TEST(Tandem6Records, MixerTableListsEveryFieldAtItsByte)
{
    std::vector<Expected> e;
    addArray(e, "MIXA_faders", 7, 0, 2, "int16_t");
    addArray(e, "MIXB_faders", 7, 14, 2, "int16_t");
    e.push_back({ "MIXA_out78_fader", 28, 2, "int16_t" });
    e.push_back({ "MIXA_out78_mute", 30, 1, "int8_t" });
    addArray(e, "mixer_mapping", 8, 31, 1, "int8_t");
    e.push_back({ "MIXB_out78_fader", 39, 2, "int16_t" });
    e.push_back({ "MIXB_out78_mute", 41, 1, "int8_t" });
    e.push_back({ "out78_faders_unlinked", 42, 1, "int8_t" });
    addArray(e, "MIXA_mutes", 7, 43, 1, "int8_t");
    addArray(e, "MIXB_mutes", 7, 50, 1, "int8_t");
    addArray(e, "faders_unlinked", 7, 57, 1, "int8_t");
    e.push_back({ "in12_stereolink_enabled", 64, 1, "int8_t" });
    e.push_back({ "faders_rel_linked", 65, 1, "int8_t" });
    e.push_back({ "in12_monomix_enabled", 66, 1, "int8_t" });
    e.push_back({ "in12_mapping", 67, 1, "uint8_t" });
    ASSERT_EQ(e.size(), 52u);
    expectTable(Tandem6::APIv1::mixerFieldTable, e);
}

TEST(Tandem6Records, DspTweakingTableFollowsTheBlockLayoutThen28EmptyEntries)
{
    std::vector<Expected> e;
    for (int i = 0; i < 2; ++i)
    {
        const auto eq = "eqtweak/" + std::to_string(i);
        for (int b = 0; b < 4; ++b)
        {
            const auto band = eq + "/eq/" + std::to_string(b);
            const int at = 34 * i + 8 * b;
            e.push_back({ band + "/enable", at, 1, "uint8_t" });
            e.push_back({ band + "/type", at + 1, 1, "uint8_t" });
            e.push_back({ band + "/freq_hz", at + 2, 2, "uint16_t" });
            e.push_back({ band + "/gain_db", at + 4, 2, "int16_t" });
            e.push_back({ band + "/Q", at + 6, 2, "int16_t" });
        }
        e.push_back({ eq + "/gain", 34 * i + 32, 2, "int16_t" });
    }
    for (int i = 0; i < 2; ++i)
    {
        const auto x = "etweak/" + std::to_string(i);
        const int at = 68 + 16 * i;
        e.push_back({ x + "/ratio/0", at, 1, "uint8_t" });
        e.push_back({ x + "/ratio/1", at + 1, 1, "uint8_t" });
        e.push_back({ x + "/thrdb/0", at + 2, 2, "int16_t" });
        e.push_back({ x + "/thrdb/1", at + 4, 2, "int16_t" });
        e.push_back({ x + "/max_attenuation_db", at + 6, 2, "int16_t" });
        e.push_back({ x + "/attack_ms", at + 8, 2, "uint16_t" });
        e.push_back({ x + "/release_ms", at + 10, 2, "uint16_t" });
        e.push_back({ x + "/peak_attack_ms", at + 12, 2, "uint16_t" });
        e.push_back({ x + "/peak_release_ms", at + 14, 2, "uint16_t" });
    }
    for (int i = 0; i < 2; ++i)
    {
        const auto c = "ctweak/" + std::to_string(i);
        const int at = 128 + 14 * i;
        e.push_back({ c + "/ratio", at, 2, "int16_t" });
        e.push_back({ c + "/thrdb", at + 2, 2, "int16_t" });
        e.push_back({ c + "/makeupdb", at + 4, 2, "int16_t" });
        e.push_back({ c + "/attack_ms", at + 6, 2, "uint16_t" });
        e.push_back({ c + "/release_ms", at + 8, 2, "uint16_t" });
        e.push_back({ c + "/peak_attack_ms", at + 10, 2, "uint16_t" });
        e.push_back({ c + "/peak_release_ms", at + 12, 2, "uint16_t" });
    }
    for (const auto& [m, at] : { std::pair<std::string, int> { "mixA_mtweak", 156 }, { "mixB_mtweak", 169 } })
    {
        e.push_back({ m + "/lookahead_enable", at, 1, "int8_t" });
        e.push_back({ m + "/thrdb", at + 1, 2, "int16_t" });
        e.push_back({ m + "/targetdb", at + 3, 2, "int16_t" });
        e.push_back({ m + "/attack_ms", at + 5, 2, "uint16_t" });
        e.push_back({ m + "/release_ms", at + 7, 2, "uint16_t" });
        e.push_back({ m + "/peak_attack_us", at + 9, 2, "uint16_t" });
        e.push_back({ m + "/peak_release_ms", at + 11, 2, "uint16_t" });
    }
    for (int k = 0; k < 6; ++k)
    {
        const auto d = "dtweak/" + std::to_string(k);
        const int at = 182 + 9 * k;
        e.push_back({ d + "/key_mapping", at, 1, "uint8_t" });
        e.push_back({ d + "/thrdb", at + 1, 2, "int16_t" });
        e.push_back({ d + "/max_attenuation_db", at + 3, 2, "int16_t" });
        e.push_back({ d + "/attack_ms", at + 5, 2, "uint16_t" });
        e.push_back({ d + "/release_ms", at + 7, 2, "uint16_t" });
    }
    ASSERT_EQ(e.size(), 118u);
    expectTable(Tandem6::APIv1::dspTweakingFieldTable, e);
}

TEST(Tandem2Records, SettingsTableHasExactly62EntriesEndingBeforeByte71)
{
    std::vector<Expected> e {
        { "mic/gain", 0, 2, "int16_t" },
        { "mic/mute", 2, 1, "uint8_t" },
        { "mic/hpf_enabled", 3, 1, "uint8_t" },
        { "mic/clipguard_enabled", 4, 1, "uint8_t" },
        { "mic/phantom_enabled", 5, 1, "uint8_t" },
        { "mic/preamp_style", 6, 1, "uint8_t" },
        { "mic/expander_enabled", 7, 1, "uint8_t" },
        { "mic/expander_thr", 8, 1, "int8_t" },
        { "mic/compressor_enabled", 9, 1, "uint8_t" },
        { "inst/gain", 10, 2, "int16_t" },
        { "inst/mute", 12, 1, "uint8_t" },
        { "inst/hpf_enabled", 13, 1, "uint8_t" },
        { "inst/clipguard_enabled", 14, 1, "uint8_t" },
        { "inst/preamp_style", 15, 1, "uint8_t" },
        { "inst/expander_enabled", 16, 1, "uint8_t" },
        { "inst/expander_thr", 17, 1, "int8_t" },
        { "inst/compressor_enabled", 18, 1, "uint8_t" },
        { "loopback/mute", 19, 1, "uint8_t" },
        { "speaker/volume", 20, 2, "int16_t" },
        { "speaker/mute", 22, 1, "uint8_t" },
        { "speaker/source", 23, 1, "uint8_t" },
        { "speaker/hg_mode_enabled", 24, 1, "uint8_t" },
        { "speaker/dim_enabled", 25, 1, "uint8_t" },
        { "speaker/mono_switch_enabled", 26, 1, "uint8_t" },
        { "headphone/volume", 27, 2, "int16_t" },
        { "headphone/mute", 29, 1, "uint8_t" },
        { "headphone/source", 30, 1, "uint8_t" },
        { "headphone/hi_mode_enabled", 31, 1, "uint8_t" },
        { "headphone/dim_enabled", 32, 1, "uint8_t" },
        { "headphone/mono_switch_enabled", 33, 1, "uint8_t" },
        { "monitor/direct_source", 34, 1, "uint8_t" },
        { "monitor/balance", 35, 2, "int16_t" },
        { "led/brightness", 37, 1, "uint8_t" },
    };
    int colourOffset = 38;
    for (const char* colour : { "icons", "mute", "values", "metering", "gr" })
    {
        addArray(e, std::string("led/color/") + colour, 3, colourOffset, 1, "uint8_t");
        colourOffset += 3;
    }
    const std::vector<Expected> rest {
        { "touch/custom_short", 53, 1, "uint8_t" },
        { "touch/custom_long", 54, 1, "uint8_t" },
        { "touch/sensitivity", 55, 1, "uint8_t" },
        { "general/icon_select", 56, 1, "uint8_t" },
        { "general/gain_lock", 57, 1, "uint8_t" },
        { "general/gr_enabled", 58, 1, "uint8_t" },
        { "general/native_vol_mapping", 59, 1, "uint8_t" },
        { "general/metronome/numerator", 60, 1, "uint8_t" },
        { "general/metronome/denominator", 61, 1, "uint8_t" },
        { "general/metronome/tempo", 62, 1, "uint8_t" },
        { "general/timer_value", 63, 4, "uint32_t" },
        { "general/mic_inst_mix_enabled", 67, 1, "uint8_t" },
        { "gui_persistent/buffer_size", 68, 2, "uint16_t" },
        { "gui_persistent/sample_rate_code", 70, 1, "uint8_t" },
    };
    e.insert(e.end(), rest.begin(), rest.end());
    ASSERT_EQ(e.size(), 62u);
    EXPECT_EQ(e[35].name, "led/color/icons/2");
    EXPECT_EQ(e[36].offset, 41);
    EXPECT_EQ(e[47].offset, 52);
    expectTable(Tandem2::APIv1::settingsFieldTable, e);
    const auto& last = Tandem2::APIv1::settingsFieldTable.back();
    EXPECT_EQ(last.offset + last.size, 71);
}

// Bytes outside every table stay out of the merge.
TEST(DeviceFieldTables, EntriesAreInOffsetOrderAndDoNotOverlap)
{
    auto check = [](std::span<const FieldInfo> table, int recordSize) {
        int end = 0;
        for (const auto& f : table)
        {
            if (f.size == 0)
                continue;
            EXPECT_GE(f.offset, end) << f.name;
            end = f.offset + f.size;
            EXPECT_LE(end, recordSize) << f.name;
        }
    };
    check(Tandem6::APIv1::settingsFieldTable, 128);
    check(Tandem6::APIv1::mixerFieldTable, 128);
    check(Tandem6::APIv1::dspTweakingFieldTable, 256);
    check(Tandem2::APIv1::settingsFieldTable, 128);
}

TEST(Tandem2Records, AutosetupResultComesFromFlagBits)
{
    using Tandem2::APIv1::AutosetupResult;
    using Tandem2::APIv1::autosetupResultFromFlags;
    EXPECT_EQ(autosetupResultFromFlags(0x60), AutosetupResult::Passed);
    EXPECT_EQ(autosetupResultFromFlags(0x40), AutosetupResult::Passed);
    EXPECT_EQ(autosetupResultFromFlags(0x20), AutosetupResult::PassedWithWarning);
    EXPECT_EQ(autosetupResultFromFlags(0x00), AutosetupResult::Failed);
    EXPECT_EQ(autosetupResultFromFlags(0x9F), AutosetupResult::Failed);
}

} // namespace
