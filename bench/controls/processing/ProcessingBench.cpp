// The equaliser's curve recomputation and one frame of a full level-history graph.
#include <controls/processing/Equalizer.h>
#include <controls/processing/ScrollingGraph.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

using namespace varsel::component;

void curveRecomputation (benchmark::State& state)
{
    ResponseGraph::Parameters p;
    p.bands[0] = { 80.0, 0.7, 0.0, 3, true };
    p.bands[1] = { 400.0, 1.2, -4.0, 2, true };
    p.bands[2] = { 2500.0, 2.0, 5.0, 2, true };
    p.bands[3] = { 8000.0, 0.8, 3.0, 1, true };
    p.sampleRate = 48000.0;
    ResponseGraph::Curve curve;
    curve.points.reserve (256);

    for (auto _ : state)
    {
        computeEqualizerCurve (curve, p);
        benchmark::DoNotOptimize (curve.points.data());
    }
}
BENCHMARK (curveRecomputation);

// 1000 samples 7 ms apart all lie inside the 588 px wide graph, so every frame draws all of them.
void fullHistoryFrame (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto rel = [] (const char* id) { return varsel::ref::IdentityPath (juce::Identifier (id), true); };
    ScrollingGraph graph ({ rel ("InLevel"), rel ("Gain"), rel ("Makeup") }, rel ("Threshold"), nullptr,
                          [] (float, float b, float c) { return b - c; }, -66.0f, 0.0f, -60.0f, -1.0f, 0);
    const juce::uint32 now = 1000000;
    graph.clock = [now] { return now; };
    for (juce::uint32 i = 0; i < GraphHistory::capacity; ++i)
    {
        const juce::uint32 t = now - 7000 + i * 7;
        graph.input.add (t, -30.0f + 12.0f * std::sin ((float) i * 0.05f));
        graph.trace.add (t, -6.0f * std::abs (std::sin ((float) i * 0.02f)));
    }
    graph.threshold = -20.0f;
    graph.setBounds (0, 0, 588, 315);
    juce::Image frame (juce::Image::RGB, 588, 315, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (frame);
        graph.paint (g);
    }
    state.counters["samples"] = (double) graph.input.samples.size();
}
BENCHMARK (fullHistoryFrame)->Unit (benchmark::kMicrosecond);

} // namespace
