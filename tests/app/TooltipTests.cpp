#include "FreshSettingsFolder.h"

#include <app/AppSettings.h>
#include <app/Tooltips.h>

#include <gtest/gtest.h>

namespace
{

using namespace varsel::tooltips;

struct ParseCase
{
    const char* text;
    std::map<std::uint32_t, juce::String> expected;
};

TEST (AppTooltipParser, ReadsEntriesAndStopsAtMalformedOnes)
{
    const ParseCase cases[] = {
        { "101=\"Gain\"\n102=\"Mute\"\n", { { 101, "Gain" }, { 102, "Mute" } } },
        { "101=\"old\"\n101=\"new\"\n", { { 101, "new" } } },
        { "5=\"too short at the start\"\n", {} },
        { "101=\"a\"\n5=\"after a line break\"\n", { { 101, "a" }, { 5, "after a line break" } } },
        { "101=\"two\nlines\"", { { 101, "two\nlines" } } },
        { "101=\"kept\"\n102= \"space before quote\"\n103=\"x\"", { { 101, "kept" } } },
        { "101=\"kept\"\n102=\"never closed", { { 101, "kept" } } },
    };
    for (const auto& c : cases)
    {
        TooltipTable table;
        parseTooltipText (table, c.text);
        EXPECT_EQ (table.texts, c.expected) << c.text;
    }
}

struct Display : juce::Component, TooltipDisplayComponent
{
    juce::String shown { "unchanged" };
    void displayTooltip (const juce::String& text) override { shown = text; }
};

TEST (AppTooltipDisplay, ShowsSingleRangesOnNearestDisplayAndHonoursSwitch)
{
    zt::test::FreshSettingsFolder fresh ("zt-tooltips");

    TooltipTable table;
    table.texts[41] = "Phantom power";
    Display display;
    juce::Component child;
    display.addAndMakeVisible (child);

    TooltipDisplayComponent::showFor (&child, idRange ({ 40, 41, &table }, 1, 3));
    EXPECT_EQ (display.shown, "unchanged");

    TooltipDisplayComponent::showFor (&child, singleId ({ 40, 41, &table }, 1));
    EXPECT_EQ (display.shown, "Phantom power");

    varsel::settings::setValue ({ "general" }, "showTooltips", false);
    display.shown = "previous";
    TooltipDisplayComponent::showFor (&child, singleId ({ 40, 41, &table }, 1));
    EXPECT_EQ (display.shown, "previous");
    TooltipDisplayComponent::hideFor (&child, singleId ({ 40, 41, &table }, 1));
    EXPECT_EQ (display.shown, "");
}

} // namespace
