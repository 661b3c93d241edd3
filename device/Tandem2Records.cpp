#include "device/Tandem2Records.h"

#include <type_traits>
#include <utility>

namespace VSL::Tandem2::APIv1
{

namespace
{
// Type text of a field, as the tables name it.
template <typename F>
constexpr std::string_view typeText()
{
    if constexpr (std::is_same_v<F, int8_t>)
        return "int8_t";
    else if constexpr (std::is_same_v<F, uint8_t>)
        return "uint8_t";
    else if constexpr (std::is_same_v<F, int16_t>)
        return "int16_t";
    else if constexpr (std::is_same_v<F, uint16_t>)
        return "uint16_t";
    else if constexpr (std::is_same_v<F, uint32_t>)
        return "uint32_t";
    else
        static_assert(sizeof(F) == 0, "field type without a name");
}
} // namespace

// One table entry from the record's own member, so offsets and sizes follow the layout.
#define ZT_FIELD(Record, name, member)                                                          \
    FieldInfo                                                                                   \
    {                                                                                           \
        name, static_cast<uint16_t>(offsetof(Record, member)),                                  \
            static_cast<uint16_t>(sizeof(std::declval<Record&>().member)),                      \
            typeText<std::remove_cvref_t<decltype(std::declval<Record&>().member)>>()          \
    }

const std::array<FieldInfo, 62> settingsFieldTable { {
    ZT_FIELD(iface_settings_t, "mic/gain", mic.gain),
    ZT_FIELD(iface_settings_t, "mic/mute", mic.mute),
    ZT_FIELD(iface_settings_t, "mic/hpf_enabled", mic.hpf_enabled),
    ZT_FIELD(iface_settings_t, "mic/clipguard_enabled", mic.clipguard_enabled),
    ZT_FIELD(iface_settings_t, "mic/phantom_enabled", mic.phantom_enabled),
    ZT_FIELD(iface_settings_t, "mic/preamp_style", mic.preamp_style),
    ZT_FIELD(iface_settings_t, "mic/expander_enabled", mic.expander_enabled),
    ZT_FIELD(iface_settings_t, "mic/expander_thr", mic.expander_thr),
    ZT_FIELD(iface_settings_t, "mic/compressor_enabled", mic.compressor_enabled),
    ZT_FIELD(iface_settings_t, "inst/gain", inst.gain),
    ZT_FIELD(iface_settings_t, "inst/mute", inst.mute),
    ZT_FIELD(iface_settings_t, "inst/hpf_enabled", inst.hpf_enabled),
    ZT_FIELD(iface_settings_t, "inst/clipguard_enabled", inst.clipguard_enabled),
    ZT_FIELD(iface_settings_t, "inst/preamp_style", inst.preamp_style),
    ZT_FIELD(iface_settings_t, "inst/expander_enabled", inst.expander_enabled),
    ZT_FIELD(iface_settings_t, "inst/expander_thr", inst.expander_thr),
    ZT_FIELD(iface_settings_t, "inst/compressor_enabled", inst.compressor_enabled),
    ZT_FIELD(iface_settings_t, "loopback/mute", loopback.mute),
    ZT_FIELD(iface_settings_t, "speaker/volume", speaker.volume),
    ZT_FIELD(iface_settings_t, "speaker/mute", speaker.mute),
    ZT_FIELD(iface_settings_t, "speaker/source", speaker.source),
    ZT_FIELD(iface_settings_t, "speaker/hg_mode_enabled", speaker.hg_mode_enabled),
    ZT_FIELD(iface_settings_t, "speaker/dim_enabled", speaker.dim_enabled),
    ZT_FIELD(iface_settings_t, "speaker/mono_switch_enabled", speaker.mono_switch_enabled),
    ZT_FIELD(iface_settings_t, "headphone/volume", headphone.volume),
    ZT_FIELD(iface_settings_t, "headphone/mute", headphone.mute),
    ZT_FIELD(iface_settings_t, "headphone/source", headphone.source),
    ZT_FIELD(iface_settings_t, "headphone/hi_mode_enabled", headphone.hi_mode_enabled),
    ZT_FIELD(iface_settings_t, "headphone/dim_enabled", headphone.dim_enabled),
    ZT_FIELD(iface_settings_t, "headphone/mono_switch_enabled", headphone.mono_switch_enabled),
    ZT_FIELD(iface_settings_t, "monitor/direct_source", monitor.direct_source),
    ZT_FIELD(iface_settings_t, "monitor/balance", monitor.balance),
    ZT_FIELD(iface_settings_t, "led/brightness", led.brightness),
    ZT_FIELD(iface_settings_t, "led/color/icons/0", led.color.icons[0]),
    ZT_FIELD(iface_settings_t, "led/color/icons/1", led.color.icons[1]),
    ZT_FIELD(iface_settings_t, "led/color/icons/2", led.color.icons[2]),
    ZT_FIELD(iface_settings_t, "led/color/mute/0", led.color.mute[0]),
    ZT_FIELD(iface_settings_t, "led/color/mute/1", led.color.mute[1]),
    ZT_FIELD(iface_settings_t, "led/color/mute/2", led.color.mute[2]),
    ZT_FIELD(iface_settings_t, "led/color/values/0", led.color.values[0]),
    ZT_FIELD(iface_settings_t, "led/color/values/1", led.color.values[1]),
    ZT_FIELD(iface_settings_t, "led/color/values/2", led.color.values[2]),
    ZT_FIELD(iface_settings_t, "led/color/metering/0", led.color.metering[0]),
    ZT_FIELD(iface_settings_t, "led/color/metering/1", led.color.metering[1]),
    ZT_FIELD(iface_settings_t, "led/color/metering/2", led.color.metering[2]),
    ZT_FIELD(iface_settings_t, "led/color/gr/0", led.color.gr[0]),
    ZT_FIELD(iface_settings_t, "led/color/gr/1", led.color.gr[1]),
    ZT_FIELD(iface_settings_t, "led/color/gr/2", led.color.gr[2]),
    ZT_FIELD(iface_settings_t, "touch/custom_short", touch.custom_short),
    ZT_FIELD(iface_settings_t, "touch/custom_long", touch.custom_long),
    ZT_FIELD(iface_settings_t, "touch/sensitivity", touch.sensitivity),
    ZT_FIELD(iface_settings_t, "general/icon_select", general.icon_select),
    ZT_FIELD(iface_settings_t, "general/gain_lock", general.gain_lock),
    ZT_FIELD(iface_settings_t, "general/gr_enabled", general.gr_enabled),
    ZT_FIELD(iface_settings_t, "general/native_vol_mapping", general.native_vol_mapping),
    ZT_FIELD(iface_settings_t, "general/metronome/numerator", general.metronome.numerator),
    ZT_FIELD(iface_settings_t, "general/metronome/denominator", general.metronome.denominator),
    ZT_FIELD(iface_settings_t, "general/metronome/tempo", general.metronome.tempo),
    ZT_FIELD(iface_settings_t, "general/timer_value", general.timer_value),
    ZT_FIELD(iface_settings_t, "general/mic_inst_mix_enabled", general.mic_inst_mix_enabled),
    ZT_FIELD(iface_settings_t, "gui_persistent/buffer_size", gui_persistent.buffer_size),
    ZT_FIELD(iface_settings_t, "gui_persistent/sample_rate_code", gui_persistent.sample_rate_code),
} };

#undef ZT_FIELD

} // namespace VSL::Tandem2::APIv1
