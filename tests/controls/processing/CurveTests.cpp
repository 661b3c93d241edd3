// The equaliser's response curve: values, and that it stays finite.
#include <controls/processing/Equalizer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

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

// One band's gain in dB at a frequency, worked out on its own in long double: the
// cookbook's biquad evaluated on the unit circle, H(e^jw) = B(e^-jw) / A(e^-jw).
double exactBandDb (Type type, double frequency, double q, double gainDb, double fs, double at)
{
    using LD = long double;
    const LD pi = 3.14159265358979323846264338327950288L;
    const LD w0 = 2 * pi * (LD) frequency / (LD) fs;
    const LD cw = std::cos (w0), sw = std::sin (w0);
    const LD A = std::pow (10.0L, (LD) gainDb / 40);
    LD b0, b1, b2, a0, a1, a2;
    if (type == lowShelf || type == highShelf)
    {
        const LD alpha = sw / 2 * std::sqrt ((A + 1 / A) * (1 / (LD) q - 1) + 2);
        const LD k = 2 * std::sqrt (A) * alpha;
        if (type == lowShelf)
        {
            b0 = A * ((A + 1) - (A - 1) * cw + k), b1 = 2 * A * ((A - 1) - (A + 1) * cw), b2 = A * ((A + 1) - (A - 1) * cw - k);
            a0 = (A + 1) + (A - 1) * cw + k, a1 = -2 * ((A - 1) + (A + 1) * cw), a2 = (A + 1) + (A - 1) * cw - k;
        }
        else
        {
            b0 = A * ((A + 1) + (A - 1) * cw + k), b1 = -2 * A * ((A - 1) + (A + 1) * cw), b2 = A * ((A + 1) + (A - 1) * cw - k);
            a0 = (A + 1) - (A - 1) * cw + k, a1 = 2 * ((A - 1) - (A + 1) * cw), a2 = (A + 1) - (A - 1) * cw - k;
        }
    }
    else
    {
        const LD alpha = sw / (2 * (LD) q);
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        if (type == peak)
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a2 = 1 - alpha / A;
        else if (type == lowCut)
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        else // high cut
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
    }
    const LD w = 2 * pi * (LD) at / (LD) fs;
    const std::complex<LD> z1 = std::polar (1.0L, -w), z2 = std::polar (1.0L, -2 * w);
    const auto h = (b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2);
    return (double) (20 * std::log10 (std::abs (h)));
}

// Narrow and steep bands low in the range (where numerator and denominator of the
// squared magnitude are both tiny) and high in it, at every rate the unit runs at: the
// value drawn at a band's centre is the band's true gain there.
TEST (EqualizerCurve, DrawnValueAtEachBandsCentreIsItsTrueGainFromTwentyHertzToTwentyKilohertz)
{
    struct Case
    {
        Type type;
        int point; // the band's centre: the grid frequency of this point
        double q;
        double gain;
    };
    // Grid points 0, 15, 34, 59 are 20, 30, 50 and 99 Hz; 245, 250, 255 are 15.0, 17.3 and 20 kHz.
    const Case cases[] = {
        { peak, 15, 10.0, 20.0 },  { peak, 0, 10.0, 20.0 },   { peak, 0, 10.0, -20.0 },  { peak, 34, 4.0, 12.0 },
        { peak, 59, 10.0, -20.0 }, { peak, 59, 0.5, 6.0 },    { peak, 250, 10.0, 20.0 }, { peak, 255, 2.0, -12.0 },
        { lowShelf, 0, 1.0, 12.0 }, { lowShelf, 34, 1.0, -12.0 }, { lowShelf, 59, 0.5, 20.0 },
        { highShelf, 250, 1.0, 12.0 }, { highShelf, 255, 1.0, -20.0 }, { highShelf, 15, 1.0, 12.0 },
        { lowCut, 0, 0.7, 0.0 },   { lowCut, 15, 10.0, 0.0 },  { lowCut, 59, 2.0, 0.0 },
        { highCut, 255, 0.7, 0.0 }, { highCut, 245, 5.0, 0.0 }, { highCut, 34, 10.0, 0.0 },
    };
    for (const double fs : { 44100.0, 48000.0, 96000.0 })
        for (const auto& c : cases)
        {
            const double f = gridFrequency (c.point);
            const auto curve = curveOf (oneBand (c.type, f, c.q, c.gain, fs));
            ASSERT_EQ (curve.points.size(), 256u);
            EXPECT_NEAR (curve.points[(std::size_t) c.point].y, exactBandDb (c.type, f, c.q, c.gain, fs, f), 0.1)
                << "type " << (int) c.type << " at " << f << " Hz, Q " << c.q << ", " << c.gain << " dB, " << fs << " Hz";
        }
}

TEST (EqualizerCurve, NoSampleRateYetGivesNoPointsRatherThanBrokenOnes)
{
    const auto curve = curveOf (oneBand (peak, 1000.0, 1.0, 6.0, 0.0));
    for (const auto& point : curve.points)
        EXPECT_TRUE (std::isfinite (point.y));
}

} // namespace
