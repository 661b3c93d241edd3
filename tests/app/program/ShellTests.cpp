#include "app/Tooltips.h"
#include "app/program/DocumentsSetup.h"
#include "app/program/ZentropApplication.h"
#include "app/program/SizeLimits.h"
#include "app/program/VarselCustomConstrainer.h"

#include <gtest/gtest.h>

using varsel::computeSizeLimits;

TEST (SizeLimits, FollowTheDisplayAndTheViewsAspectRatio)
{
    struct Case
    {
        int displayWidth, displayHeight, targetWidth, targetHeight;
        int maxWidth, maxHeight, minWidth, minHeight, newWidth, newHeight;
    };
    const Case cases[] = {
        // A 1920 x 1080 display without a task bar.
        { 1920, 1080, 1304, 730, 1728, 967, 652, 365, 1304, 730 },
        { 1920, 1080, 773, 396, 1728, 885, 386, 198, 773, 396 },
        { 1920, 1080, 600, 300, 1728, 864, 300, 150, 600, 300 },
        // The same display with a 40-pixel task bar: the height limits.
        { 1920, 1040, 1304, 730, 1671, 936, 652, 365, 1304, 730 },
        // A small display: the six-channel view no longer fits and shrinks to the maximum.
        { 1024, 600, 1304, 730, 921, 515, 652, 365, 921, 515 },
        { 1024, 600, 773, 396, 921, 471, 386, 198, 773, 396 },
        // A view without area counts as the no-device view instead of dividing by zero.
        { 1920, 1080, 0, 0, 1728, 864, 300, 150, 600, 300 },
        { 1920, 1080, 1304, 0, 1728, 864, 300, 150, 600, 300 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.displayWidth << "x" << c.displayHeight << " " << c.targetWidth << "x" << c.targetHeight);
        const auto l = computeSizeLimits (c.displayWidth, c.displayHeight, c.targetWidth, c.targetHeight);
        EXPECT_EQ (l.maximumWidth, c.maxWidth);
        EXPECT_EQ (l.maximumHeight, c.maxHeight);
        EXPECT_EQ (l.minimumWidth, c.minWidth);
        EXPECT_EQ (l.minimumHeight, c.minHeight);
        EXPECT_EQ (l.targetWidth, c.newWidth);
        EXPECT_EQ (l.targetHeight, c.newHeight);
    }
}

TEST (VarselCustomConstrainer, LimitsTheClientAreaAndKeepsThePosition)
{
    varsel::VarselCustomConstrainer constrainer (juce::BorderSize<int> (30, 4, 4, 4));
    constrainer.setFixedAspectRatio (1304.0 / 730.0);
    constrainer.setSizeLimits (652, 365, 1671, 936);
    // Dragged far too large: the client area stops at the maximum, the frame is added back.
    juce::Rectangle<int> bounds (100, 50, 3000, 2000);
    constrainer.checkBounds (bounds, { 100, 50, 1312, 764 }, { 0, 0, 4000, 4000 }, false, false, true, true);
    EXPECT_EQ (bounds, juce::Rectangle<int> (100, 50, 1671 + 8, 935 + 34));
    // Dragged below the minimum.
    bounds = { 10, 20, 100, 100 };
    constrainer.checkBounds (bounds, { 10, 20, 1312, 764 }, { 0, 0, 4000, 4000 }, false, false, true, true);
    EXPECT_EQ (bounds, juce::Rectangle<int> (10, 20, 652 + 8, 365 + 34));
}

TEST (BundledHelpTexts, EveryLineIsAnEntryTheProgramReads)
{
    const auto text = varsel::bundledEnglishTooltips();
    juce::StringArray lines;
    lines.addLines (text);
    lines.removeEmptyStrings();
    varsel::tooltips::TooltipTable table;
    varsel::tooltips::parseTooltipText (table, text);
    ASSERT_GT (lines.size(), 100);
    EXPECT_EQ (int (table.texts.size()), lines.size());
    // A few ids the screens show, each with its own text.
    for (std::uint32_t id : { 1002u, 1010u, 1113u, 1213u, 1306u, 1362u, 1423u, 2001u, 2111u, 2301u, 2402u, 768u })
    {
        SCOPED_TRACE (id);
        ASSERT_TRUE (table.texts.count (id) == 1);
        EXPECT_GT (table.texts.at (id).length(), 10);
    }
}

// One desktop, however its display is spelled, has one lock; another display has its own.
TEST (InstanceLock, IsNamedByTheDisplayNumberAloneNotByItsSpelling)
{
    using varsel::ZentropApplication;
    const auto first = ZentropApplication::instanceLockName (":0");
    for (const char* spelling : { ":0.0", "unix:0", "localhost:0", "otherhost:0.1", ":00" })
    {
        SCOPED_TRACE (spelling);
        EXPECT_EQ (ZentropApplication::instanceLockName (spelling), first);
    }
    for (const char* other : { ":1", "unix:1.0", ":10", "" })
    {
        SCOPED_TRACE (other);
        EXPECT_NE (ZentropApplication::instanceLockName (other), first);
    }
    EXPECT_NE (ZentropApplication::instanceLockName (":1"), ZentropApplication::instanceLockName (":10"));
}
