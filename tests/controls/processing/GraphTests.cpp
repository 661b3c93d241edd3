// The level histories and graphs: cap, sampling rule, mappings and repainting.
#include "ProcessingTestSupport.h"

#include <controls/processing/Ducker.h>
#include <controls/processing/Dynamics.h>

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace ids = varsel::ids;

TEST (GraphHistory, KeepsAtMostAThousandSamplesDroppingTheOldest)
{
    GraphHistory history (-66.0f, 0.0f);
    const auto* storage = history.samples.data();
    for (juce::uint32 t = 0; t < 1001; ++t)
        history.add (t, (float) t);

    ASSERT_EQ (history.samples.size(), 1000u);
    EXPECT_EQ (history.samples.front().timeMs, 1000u);
    EXPECT_EQ (history.samples.back().timeMs, 1u);
    EXPECT_EQ (history.samples.data(), storage) << "the reserved capacity is never outgrown";
}

TEST (GraphHistory, MapsValuesToRowsWithoutClamping)
{
    const GraphHistory history (-66.0f, 0.0f);
    const juce::Rectangle<float> area (0.0f, 10.0f, 588.0f, 315.0f);
    struct Case { float value; float y; };
    for (auto c : { Case { 0.0f, 10.0f }, Case { -66.0f, 325.0f }, Case { -33.0f, 167.5f }, Case { 6.6f, -21.5f },
                    Case { -72.6f, 356.5f } })
        EXPECT_NEAR (history.valueToY (c.value, area), c.y, 1e-3) << c.value;
}

TEST (GraphHistory, ScrollsEightyPixelsPerSecondAndDropsWhatLeftTheView)
{
    GraphHistory history (-66.0f, 0.0f);
    const juce::uint32 now = 100000;
    // Ages 8 s, 7.4 s, 7 s, 1 s and 0 s, added oldest first.
    for (juce::uint32 age : { 8000u, 7400u, 7000u, 1000u, 0u })
        history.add (now - age, -20.0f);

    juce::Path path;
    const float end = history.buildPath (path, { 0.0f, 0.0f, 588.0f, 315.0f }, now);

    EXPECT_EQ (end, 0.0f);
    ASSERT_EQ (history.samples.size(), 4u) << "the first sample past the left edge stays, the one after it goes";
    EXPECT_EQ (history.samples.back().timeMs, now - 7400);

    // The 1 s old sample lies 80 px left of the right edge.
    juce::Path single;
    GraphHistory one (-66.0f, 0.0f);
    one.add (now - 1000, -66.0f);
    one.add (now, -66.0f);
    one.buildPath (single, { 0.0f, 0.0f, 588.0f, 315.0f }, now);
    EXPECT_NEAR (single.getBounds().getX(), 508.0f, 1e-3);
}

class LevelGraph : public SimulatedScreenTest
{
};

TEST_F (LevelGraph, SamplesEveryTickWhileValuesChangeAndOtherwiseAHundredAndTwentyMsApart)
{
    CompressorComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    drainMessages();
    auto& graph = panel.graph;
    juce::uint32 now = 50000;
    graph.clock = [&now] { return now; };

    for (int i = 0; i < 5; ++i)
    {
        setAt ("Input1/Compressor/Makeup", 1.0 + i);
        now += 20;
        graph.tick();
    }
    ASSERT_EQ (graph.input.samples.size(), 5u);
    for (std::size_t i = 0; i + 1 < 5; ++i)
        EXPECT_EQ (graph.input.samples[i].timeMs - graph.input.samples[i + 1].timeMs, 20u);

    // Nothing changes now: one sample on every sixth tick.
    for (int i = 0; i < 36; ++i)
    {
        now += 20;
        graph.tick();
    }
    ASSERT_EQ (graph.input.samples.size(), 11u);
    for (std::size_t i = 0; i + 1 < 6; ++i)
        EXPECT_EQ (graph.input.samples[i].timeMs - graph.input.samples[i + 1].timeMs, 120u) << i;
    EXPECT_EQ (graph.trace.samples.size(), graph.input.samples.size());
}

TEST_F (LevelGraph, ChangesOfTheThresholdAloneDoNotTriggerASample)
{
    DuckerComponent panel (&screen->auxIn, screen.get(), 1);
    screen->bind (panel);
    drainMessages();
    auto& graph = panel.graph;
    juce::uint32 now = 50000;
    graph.clock = [&now] { return now; };
    graph.tick();
    ASSERT_EQ (graph.key.samples.size(), 1u);

    // The fourth value (RightLevel) and the threshold are not among the first three.
    setAt ("AuxIn/Ducker/RightLevel", -12.0);
    setAt ("AuxIn/Ducker/Threshold", -30.0);
    now += 20;
    graph.tick();
    EXPECT_EQ (graph.key.samples.size(), 1u);
    setAt ("AuxIn/Ducker/Gain", -3.0);
    now += 20;
    graph.tick();
    EXPECT_EQ (graph.key.samples.size(), 2u);
}

TEST_F (LevelGraph, GraphsAreTickListenersForTheirLifetimeOnly)
{
    auto panel = std::make_unique<DuckerComponent> (&screen->auxIn, screen.get(), 3);
    auto compressor = std::make_unique<CompressorComponent> (&screen->input1, screen.get());
    ASSERT_EQ (screen->tickListeners.size(), 2u);
    EXPECT_EQ (screen->tickListeners[0], &panel->graph);

    panel.reset();
    ASSERT_EQ (screen->tickListeners.size(), 1u);
    EXPECT_EQ (screen->tickListeners[0], &compressor->graph);
    compressor.reset();
    EXPECT_TRUE (screen->tickListeners.empty());
}

TEST_F (LevelGraph, ThresholdLineFollowsTheBoundThreshold)
{
    CompressorComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    struct Case { double threshold; int row; };
    for (auto c : { Case { -20.0, 95 }, Case { -33.0, 158 }, Case { -60.0, 286 }, Case { -1.0, 5 } })
    {
        setAt ("Input1/Compressor/Threshold", c.threshold);
        EXPECT_EQ (panel.graph.thresholdRow(), c.row) << c.threshold;
    }
}

// A graph that counts how often it is painted.
struct CountingGraph : ScrollingGraph
{
    using ScrollingGraph::ScrollingGraph;
    void paint (juce::Graphics& g) override
    {
        ++paints;
        ScrollingGraph::paint (g);
    }
    int paints = 0;
};

// An open window whose graph gets no new samples is left alone: painting never asks for
// the next paint.
TEST_F (LevelGraph, AShownGraphIsNotRepaintedWithoutNewSamplesOrTicks)
{
    const auto rel = [] (const juce::Identifier& id) { return varsel::ref::IdentityPath (id, true); };
    CountingGraph graph ({ rel (ids::InLevel), rel (ids::Gain), rel (ids::Makeup) }, rel (ids::Threshold), screen.get(),
                         [] (float, float b, float c) { return b - c; }, -66.0f, 0.0f, -60.0f, -1.0f,
                         varsel::ZTLookAndFeel::orangeAccentColourId);
    const auto now = juce::Time::getMillisecondCounter();
    for (juce::uint32 i = 0; i < 50; ++i)
        graph.input.add (now - 2000 + i * 40, -30.0f + (float) (i % 7));
    graph.setBounds (0, 0, 588, 315);
    graph.addToDesktop (0);
    graph.setVisible (true);

    // The first paint may take a while on a busy machine; after it, a graph that repainted
    // itself from its own paint would be drawn at every frame (some 40 times in 400 ms). A
    // few more paints come from the window being shown on a busy display.
    for (int i = 0; i < 100 && graph.paints == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_GE (graph.paints, 1);
    const int first = graph.paints;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    EXPECT_LE (graph.paints - first, 10);
    graph.removeFromDesktop();
}

TEST_F (LevelGraph, HandleSpansTheThresholdRangeOnTheGraphsScale)
{
    CompressorComponent panel (&screen->input1, screen.get());
    EXPECT_EQ (panel.thresholdHandle.getBounds(), juce::Rectangle<int> (617, 82, 27, 310));
}

TEST_F (LevelGraph, DraggingTheHandleThickensTheLineUntilReleased)
{
    CompressorComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    auto& handle = panel.thresholdHandle;
    const auto thumb = handle.getThumbRectangle().getCentre().toFloat();

    handle.mouseDown (mouseEvent (handle, thumb, thumb));
    EXPECT_TRUE (panel.graph.thresholdHighlighted);
    handle.mouseUp (mouseEvent (handle, thumb, thumb));
    EXPECT_FALSE (panel.graph.thresholdHighlighted);

    setAt ("Input1/Compressor/Threshold", -12.0);
    EXPECT_FALSE (panel.graph.thresholdHighlighted) << "a threshold from elsewhere moves the line only";
}

} // namespace
