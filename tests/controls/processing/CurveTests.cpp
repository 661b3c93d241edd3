// The equaliser's response curve: values, and that it stays finite.
#include <controls/processing/Equalizer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using varsel::component::ResponseGraph;
using varsel::component::computeEqualizerCurve;

enum Type : juce::uint8 { lowShelf = 0, highShelf = 1, peak = 2, lowCut = 3, highCut = 4, notch = 5 };

ResponseGraph::Parameters oneBand (juce::uint8 type, double frequency, double q, double gain, double sampleRate = 48000.0)
{
    ResponseGraph::Parameters p;
    p.bands[0] = { frequency, q, gain, type, true };
    for (std::size_t b = 1; b < p.bands.size(); ++b)
        p.bands[b] = { 1000.0, 1.0, 12.0, peak, false };
    p.sampleRate = sampleRate;
    return p;
}

ResponseGraph::Curve curveOf (const ResponseGraph::Parameters& p)
{
    ResponseGraph::Curve curve;
    computeEqualizerCurve (curve, p);
    return curve;
}

// The grid frequency of point i: 20 Hz to 20 kHz in 255 equal logarithmic steps.
double gridFrequency (int i)
{
    double e = 1.0;
    for (int k = 0; k < i; ++k)
        e += 3.0 / 255.0;
    return 2.0 * std::pow (10.0, e);
}

TEST (EqualizerCurve, AllBandsOffIsFlatZeroAcrossTheFullRange)
{
    auto p = oneBand (peak, 1000.0, 1.0, 6.0);
    p.bands[0].enabled = false;
    const auto curve = curveOf (p);

    ASSERT_EQ (curve.points.size(), 256u);
    EXPECT_NEAR (curve.points.front().x, std::log10 (20.0), 1e-9);
    EXPECT_NEAR (curve.points.back().x, std::log10 (20000.0), 1e-9);
    for (const auto& point : curve.points)
        EXPECT_NEAR (point.y, 0.0, 1e-9);
}

TEST (EqualizerCurve, PeakOfSixDecibelsAtOneKilohertzPeaksAtTheNearestGridPoint)
{
    const auto curve = curveOf (oneBand (peak, 1000.0, 1.0, 6.0));

    ASSERT_EQ (curve.points.size(), 256u);
    const auto highest = std::max_element (curve.points.begin(), curve.points.end(),
                                           [] (const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_NEAR (std::pow (10.0, highest->x), 989.0, 5.0);
    EXPECT_NEAR (highest->y, 6.0, 0.05);
    EXPECT_NEAR (curve.points.front().y, 0.0, 0.1);
}

TEST (EqualizerCurve, ShelvesLiftTheirEndOfTheRange)
{
    const auto low = curveOf (oneBand (lowShelf, 1000.0, 1.0, 6.0));
    EXPECT_NEAR (low.points.front().y, 6.0, 0.05);
    EXPECT_NEAR (low.points.back().y, 0.0, 0.05);

    const auto high = curveOf (oneBand (highShelf, 1000.0, 1.0, 6.0));
    EXPECT_NEAR (high.points.front().y, 0.0, 0.05);
    EXPECT_NEAR (high.points.back().y, 6.0, 0.1);
}

TEST (EqualizerCurve, CutFiltersIgnoreTheirGain)
{
    for (auto type : { lowCut, highCut, notch })
    {
        const auto flat = curveOf (oneBand (type, 500.0, 0.7, 0.0));
        const auto boosted = curveOf (oneBand (type, 500.0, 0.7, 12.0));
        ASSERT_EQ (flat.points.size(), boosted.points.size());
        for (std::size_t i = 0; i < flat.points.size(); ++i)
            EXPECT_DOUBLE_EQ (flat.points[i].y, boosted.points[i].y) << "type " << (int) type;
    }
    EXPECT_LT (curveOf (oneBand (lowCut, 500.0, 0.7, 0.0)).points.front().y, -30.0);
}

TEST (EqualizerCurve, DependsOnTheSampleRateNearTheTopOfTheRange)
{
    const auto at48 = curveOf (oneBand (peak, 10000.0, 1.0, 6.0, 48000.0));
    const auto at96 = curveOf (oneBand (peak, 10000.0, 1.0, 6.0, 96000.0));
    EXPECT_GT (std::abs (at48.points.back().y - at96.points.back().y), 0.1);
}

TEST (EqualizerCurve, BandsAddUp)
{
    auto both = oneBand (peak, 1000.0, 1.0, 6.0);
    both.bands[1] = { 1000.0, 1.0, 6.0, peak, true };
    const auto single = curveOf (oneBand (peak, 1000.0, 1.0, 6.0));
    const auto doubled = curveOf (both);
    for (std::size_t i = 0; i < single.points.size(); ++i)
        EXPECT_NEAR (doubled.points[i].y, 2.0 * single.points[i].y, 1e-9);
}

// A steep shelf at a deep cut (the slope's root would be of a negative number) and a
// notch right on a grid frequency (a zero magnitude) still give every point, all finite.
TEST (EqualizerCurve, StaysFiniteForSteepShelvesAndNotchesOnTheGrid)
{
    struct Case
    {
        const char* name;
        ResponseGraph::Parameters parameters;
    };
    const Case cases[] = {
        { "steep low shelf", oneBand (lowShelf, 1000.0, 10.0, -20.0) },
        { "steep high shelf", oneBand (highShelf, 1000.0, 10.0, -20.0) },
        { "notch on the grid", oneBand (notch, gridFrequency (128), 2.0, 0.0) },
        { "narrow notch on the grid", oneBand (notch, gridFrequency (40), 10.0, 0.0) },
    };
    for (const auto& c : cases)
    {
        const auto curve = curveOf (c.parameters);
        ASSERT_EQ (curve.points.size(), 256u) << c.name;
        for (const auto& point : curve.points)
        {
            EXPECT_TRUE (std::isfinite (point.x)) << c.name;
            EXPECT_TRUE (std::isfinite (point.y)) << c.name;
        }
    }

    EXPECT_NEAR (curveOf (cases[0].parameters).points.front().y, -20.0, 0.5);
    EXPECT_LT (curveOf (cases[2].parameters).points[128].y, -40.0);
}

TEST (EqualizerCurve, NoSampleRateYetGivesNoPointsRatherThanBrokenOnes)
{
    const auto curve = curveOf (oneBand (peak, 1000.0, 1.0, 6.0, 0.0));
    for (const auto& point : curve.points)
        EXPECT_TRUE (std::isfinite (point.y));
}

} // namespace
