// The response graph's band handles and info tips against the device tree of input 1.
#include "ProcessingTestSupport.h"

#include <controls/processing/Equalizer.h>

#include <cmath>

namespace
{

using namespace zt::test;
using namespace varsel::component;

class BandHandles : public SimulatedScreenTest
{
protected:
    void SetUp() override
    {
        SimulatedScreenTest::SetUp();
        panel = std::make_unique<EqualizerComponent> (&screen->input1, screen.get());
        screen->bind (*panel);
        setBand (1, 632, 0.0, 1.0, true);
    }

    void TearDown() override
    {
        panel.reset();
        SimulatedScreenTest::TearDown();
    }

    static juce::String band (int n, const char* value)
    {
        return "Input1/Equalizer/Channel" + juce::String (n) + "/" + value;
    }

    void setBand (int n, double frequency, double gain, double q, bool enabled)
    {
        setAt (band (n, "Frequency"), frequency);
        setAt (band (n, "Gain"), gain);
        setAt (band (n, "Q"), q);
        setAt (band (n, "Enabled"), enabled);
    }

    ControlPoint& point (int n) { return *panel->graph.points[(std::size_t) n - 1]; }
    ControlPointInfoTip& tip (int n) { return *panel->graph.tips[(std::size_t) n - 1]; }

    // Drags the point by (dx, dy) from its centre, with the modifiers.
    void drag (ControlPoint& p, float dx, float dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const juce::Point<float> down (14.0f, 14.0f);
        p.mouseDown (mouseEvent (p, down, down, mods));
        p.mouseDrag (mouseEvent (p, down + juce::Point<float> (dx, dy), down, mods));
        p.mouseUp (mouseEvent (p, down + juce::Point<float> (dx, dy), down, mods));
        drainMessages();
    }

    std::unique_ptr<EqualizerComponent> panel;
};

TEST_F (BandHandles, ABandAt632HzAndZeroDecibelsSitsInTheMiddleOfTheGraph)
{
    EXPECT_EQ (point (1).getBounds().getCentre(), juce::Point<int> (309, 164));
    EXPECT_EQ (point (1).getWidth(), 29);
}

TEST_F (BandHandles, DraggingWritesFrequencyAndGainFromTheHandlesNewCentre)
{
    const auto before = point (1).getBounds().getCentre();
    drag (point (1), 100.0f, -40.0f);

    const double W = 619.0, H = 329.0;
    const juce::Point<int> centre (before.x + 100, before.y - 40);
    const double f = std::pow (10.0, std::log10 (20.0) + 3.0 * centre.x / W);
    const double g = -20.0 + 40.0 * (H - centre.y) / H;
    EXPECT_NEAR ((double) valueAt (band (1, "Frequency")), f, 1.0);
    EXPECT_NEAR ((double) valueAt (band (1, "Gain")), g, 1e-6);
    EXPECT_DOUBLE_EQ ((double) valueAt (band (1, "Q")), 1.0) << "a plain drag leaves Q alone";
}

TEST_F (BandHandles, DragsStopAtTheTopDragGainAndTheGraphsEdges)
{
    struct Case { float dx, dy; const char* value; double expected; double tolerance; };
    const Case cases[] = {
        { 0.0f, -1000.0f, "Gain", 10.0, 0.1 },     // not above +10 dB
        { 0.0f, 1000.0f, "Gain", -20.0, 1e-6 },    // down to -20 dB
        { -1000.0f, 0.0f, "Frequency", 20.0, 0.5 }, // 20 Hz at the left edge
        { 1000.0f, 0.0f, "Frequency", 20000.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        setBand (1, 632, 0.0, 1.0, true);
        drag (point (1), c.dx, c.dy);
        EXPECT_NEAR ((double) valueAt (band (1, c.value)), c.expected, c.tolerance) << c.dx << ", " << c.dy;
    }
}

TEST_F (BandHandles, CtrlDragWritesQAtOneHundredthPerPixelWithinItsRange)
{
    const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    const auto before = point (1).getBounds();
    drag (point (1), 0.0f, -100.0f, ctrl);
    EXPECT_NEAR ((double) valueAt (band (1, "Q")), 2.0, 1e-9);
    EXPECT_EQ (point (1).getBounds(), before) << "a Q drag does not move the handle";
    EXPECT_NEAR ((double) valueAt (band (1, "Gain")), 0.0, 1e-9);

    drag (point (1), 0.0f, -5000.0f, ctrl);
    EXPECT_DOUBLE_EQ ((double) valueAt (band (1, "Q")), 10.0);
    drag (point (1), 0.0f, 5000.0f, ctrl);
    EXPECT_DOUBLE_EQ ((double) valueAt (band (1, "Q")), 0.1);
}

TEST_F (BandHandles, WheelChangesQWithinItsRangeUnlessAModifierIsHeld)
{
    auto wheel = [this] (float delta, bool reversed, juce::ModifierKeys mods) {
        juce::MouseWheelDetails details {};
        details.deltaY = delta;
        details.isReversed = reversed;
        point (1).mouseWheelMove (mouseEvent (point (1), { 14.0f, 14.0f }, { 14.0f, 14.0f }, mods), details);
        drainMessages();
        return (double) valueAt (band (1, "Q"));
    };
    EXPECT_NEAR (wheel (0.5f, false, {}), 1.5, 1e-6);
    EXPECT_NEAR (wheel (0.5f, true, {}), 1.0, 1e-6);
    EXPECT_NEAR (wheel (0.5f, false, juce::ModifierKeys::shiftModifier), 1.0, 1e-6);
    EXPECT_NEAR (wheel (100.0f, false, {}), 10.0, 1e-6);
    EXPECT_NEAR (wheel (-100.0f, false, {}), 0.1, 1e-6);
}

TEST_F (BandHandles, DoubleClickResetsTheGainUnlessAModifierIsHeld)
{
    setAt (band (1, "Gain"), 6.0);
    for (auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
    {
        point (1).mouseDoubleClick (mouseEvent (point (1), { 14.0f, 14.0f }, { 14.0f, 14.0f }, juce::ModifierKeys (mods), 2));
        drainMessages();
        EXPECT_DOUBLE_EQ ((double) valueAt (band (1, "Gain")), 6.0);
    }
    point (1).mouseDoubleClick (mouseEvent (point (1), { 14.0f, 14.0f }, { 14.0f, 14.0f }, {}, 2));
    drainMessages();
    EXPECT_DOUBLE_EQ ((double) valueAt (band (1, "Gain")), 0.0);
}

TEST_F (BandHandles, HandlesFollowValuesFromTheDevice)
{
    setBand (2, 20000, -20.0, 1.0, true);
    EXPECT_EQ (point (2).getBounds().getCentre(), juce::Point<int> (619, 329));
}

TEST_F (BandHandles, AHandleWhoseFrequencyHasNoPlaceOnTheAxisStaysWhereItWas)
{
    const auto before = point (1).getBounds();
    for (double frequency : { 0.0, -50.0 })
    {
        setAt (band (1, "Frequency"), frequency);
        EXPECT_EQ (point (1).getBounds(), before) << frequency;
    }
}

TEST_F (BandHandles, TipShowsTheBandsValuesBesideTheHandleAndAvoidsTheEdges)
{
    setAt (band (1, "Q"), 1.25);
    point (1).mouseDown (mouseEvent (point (1), { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    point (1).mouseUp (mouseEvent (point (1), { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    const auto p = point (1).getBounds();
    EXPECT_TRUE (tip (1).isVisible());
    EXPECT_EQ (tip (1).getTimerInterval(), 5000);
    EXPECT_EQ (tip (1).getBounds(), juce::Rectangle<int> (p.getRight(), p.getBottom(), 74, 80));
    EXPECT_EQ (tip (1).frequencyLabel.getText(), "632 Hz");
    EXPECT_EQ (tip (1).gainLabel.getText(), "0.0 dB");
    EXPECT_EQ (tip (1).qLabel.getText(), "1.250 Q");

    // Near the right and bottom edges the tip goes to the left and above.
    setBand (3, 18000, -19.0, 1.0, true);
    point (3).mouseDown (mouseEvent (point (3), { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    const auto q = point (3).getBounds();
    EXPECT_EQ (tip (3).getBounds(), juce::Rectangle<int> (q.getX() - 74, q.getY() - 80, 74, 80));

    tip (1).timerCallback();
    EXPECT_FALSE (tip (1).isVisible()) << "the tip hides when its time is up";
}

TEST_F (BandHandles, TipFrameShowsWhetherTheBandIsEnabled)
{
    const auto frameColour = [this] {
        point (1).showTip();
        return tip (1).createComponentSnapshot (tip (1).getLocalBounds(), false).getPixelAt (0, 40);
    };
    using L = varsel::ZTLookAndFeel;
    EXPECT_EQ (frameColour(), panel->findColour (L::accentColourId));
    setAt (band (1, "Enabled"), false);
    EXPECT_EQ (frameColour(), panel->findColour (L::infoTipColourId));
}

// The curve is computed at the first paint after a bound value changed, the sample rate
// included, and not again until the next change.
TEST_F (BandHandles, CurveIsRecomputedAtTheFirstPaintAfterAChangeOnly)
{
    auto& graph = panel->graph;
    setAt (band (1, "Type"), 2);
    int computed = 0;
    graph.curveFunction = [&computed] (ResponseGraph::Curve& c, const ResponseGraph::Parameters& p) {
        ++computed;
        computeEqualizerCurve (c, p);
    };
    const auto paint = [&graph] { graph.createComponentSnapshot (graph.getLocalBounds(), false); };
    const auto gainAt632 = [&graph] { return graph.curve.points[127].y; };

    paint();
    paint();
    EXPECT_EQ (computed, 1);
    EXPECT_NEAR (gainAt632(), 0.0, 0.1);

    setAt (band (1, "Gain"), 6.0);
    EXPECT_EQ (computed, 1) << "nothing is computed before the next paint";
    paint();
    EXPECT_EQ (computed, 2);
    EXPECT_NEAR (gainAt632(), 6.0, 0.1);

    setAt ("HardwareBox/SampleRate", 96000);
    paint();
    EXPECT_EQ (computed, 3);
    EXPECT_EQ (graph.readParameters().sampleRate, 96000.0);
}

TEST_F (BandHandles, HandlePictureShowsADisabledBandAndADrag)
{
    auto& p = point (1);
    EXPECT_EQ (&p.currentImage(), &p.normalImage);
    p.mouseDown (mouseEvent (p, { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    EXPECT_EQ (&p.currentImage(), &p.draggingImage);
    setAt (band (1, "Enabled"), false);
    EXPECT_EQ (&p.currentImage(), &p.disabledImage) << "a disabled band shows so even while dragged";
    p.mouseUp (mouseEvent (p, { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    EXPECT_EQ (&p.currentImage(), &p.disabledImage);
}

// A handle whose band switch is not bound reads the switch as off.
TEST_F (BandHandles, AnUnboundBandSwitchReadsAsOff)
{
    const auto path = [] (const char* id) { return varsel::ref::IdentityPath (juce::Identifier (id), true); };
    ControlPoint p ({ path ("Frequency"), path ("Q"), path ("Gain"), path ("Enabled") }, "1", 20.0f, 20000.0f, -20.0f, 20.0f,
                    10.0f, nullptr, point (1).normalImage, point (1).draggingImage, point (1).disabledImage, 0.1, 10.0, 0.01,
                    0.0, 1.0);
    EXPECT_FALSE (p.bandEnabled());
    EXPECT_EQ (&p.currentImage(), &p.disabledImage);
}

TEST (BandTipTexts, FrequencyIsShownAsTheNearestWholeHertz)
{
    EXPECT_EQ (frequencyText (1000.4), "1000 Hz");
    EXPECT_EQ (frequencyText (19999.6), "20000 Hz");
    EXPECT_EQ (gainText (-3.25), "-3.2 dB");
    EXPECT_EQ (qText (0.7071), "0.707 Q");
}

TEST (BoundsConstrainer, InsetsShrinkTheLimitsBeforeTheFrameworksCheck)
{
    ComponentBoundsConstrainer constrainer;
    constrainer.setMinimumOnscreenAmounts (15, 15, 14, 14);
    constrainer.topInset = 82;
    struct Case { juce::Rectangle<int> wanted; juce::Point<int> centre; };
    for (auto c : { Case { { 300, -500, 29, 29 }, { 314, 82 } }, Case { { 300, 900, 29, 29 }, { 314, 329 } },
                    Case { { -900, 100, 29, 29 }, { 0, 114 } }, Case { { 900, 100, 29, 29 }, { 619, 114 } } })
    {
        auto bounds = c.wanted;
        constrainer.checkBounds (bounds, { 300, 100, 29, 29 }, { 0, 0, 619, 329 }, false, false, false, false);
        EXPECT_EQ (bounds.getCentre(), c.centre) << c.wanted.toString();
    }
}

} // namespace
