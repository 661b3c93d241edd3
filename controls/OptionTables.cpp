#include "OptionTables.h"

#include "controls/Artwork.h"

namespace varsel::component
{
namespace
{

struct OptionRow
{
    juce::uint32 value;
    const char* text;
    const char* icon = nullptr;
};

template <size_t N>
std::vector<SelectorOption> buildTable (const OptionRow (&rows)[N])
{
    std::vector<SelectorOption> table;
    for (const auto& row : rows)
    {
        std::shared_ptr<MultiRes> icon;
        if (row.icon != nullptr)
            icon = std::make_shared<MultiRes> (artwork::picture (row.icon));
        table.push_back ({ row.value, juce::translate (row.text), std::move (icon) });
    }
    return table;
}

} // namespace

const std::vector<SelectorOption>& equalizerFilterTypeOptions()
{
    static const OptionRow rows[] = {
        { 3, "Low cut", "filter_lowcut" },     { 0, "Low shelf", "filter_lowshelf" },
        { 2, "Peak", "filter_peak" },          { 5, "Notch", "filter_notch" },
        { 1, "High shelf", "filter_highshelf" }, { 4, "High cut", "filter_highcut" },
    };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& ledBrightnessOptionsTandem2()
{
    static const OptionRow rows[] = { { 60, "Low" }, { 80, "Medium" }, { 100, "High" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& outputTargetOptionsTandem2()
{
    static const OptionRow rows[] = { { 0, "None" }, { 1, "Speakers" }, { 2, "Headphones" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& ledBrightnessOptionsTandem6()
{
    static const OptionRow rows[] = { { 1, "Low" }, { 0, "Medium" }, { 2, "High" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& bufferSizeOptions()
{
    static const OptionRow rows[] = { { 32, "32" },   { 64, "64" },     { 128, "128" },  { 256, "256" },
                                      { 512, "512" }, { 1024, "1024" }, { 2048, "2048" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& masterTargetOptionsTandem6()
{
    static const OptionRow rows[] = { { 0, "None" }, { 1, "Speakers" }, { 2, "Headphone 1" }, { 4, "Headphone 2" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& mixerSourceOptions()
{
    // " Out 7/8" starts with a space, and is looked up in the translation that way.
    static const OptionRow rows[] = { { 0, "Mix A" },     { 1, "Mix B" },    { 2, "Input 1" },  { 3, "Input 2" },
                                      { 4, "Input 1/2" }, { 5, "Aux in" },   { 6, "Mobile in" }, { 7, "Out 1/2" },
                                      { 8, "Out 3/4" },   { 9, "Out 5/6" },  { 10, " Out 7/8" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<SelectorOption>& sampleRateOptions()
{
    static const OptionRow rows[] = { { 44100, "44.1 kHz" }, { 48000, "48 kHz" }, { 96000, "96 kHz" } };
    static const auto table = buildTable (rows);
    return table;
}

const std::vector<InputPairName>& inputPairNames()
{
    static const std::vector<InputPairName> table = {
        { 0, "Input 1/2", "Mic/Line/Instr. 1/2", {} },
        { 1, "Input 3/4", "Aux in", "Main.AuxIn.Name" },
        { 2, "Input 5/6", "Mobile in", "Main.MobileIn.Name" },
        { 3, "Input 7/8", "Loopback1", {} },
        { 4, "Input 9/10", "Mix A", "Main.MixerA.Name" },
        { 5, "Input 11/12", "Mix B", "Main.MixerB.Name" },
        { 6, "Input 13/14", "Loopback2", {} },
        { 7, "Input 15/16", "Loopback3", {} },
        { 99, "Input 17/18", "Mic/Line/Instr. 1/2", {} },
    };
    return table;
}

} // namespace varsel::component
