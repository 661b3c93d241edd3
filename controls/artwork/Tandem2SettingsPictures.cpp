// Pictures of the two-channel settings window and auto-setup wizard.
#include "Pictures.h"

#include <cmath>
#include <functional>

namespace zt::artwork
{
namespace
{

using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

const Colour accent (0xFF96BE0D);
const Colour ink (0xFFE6E6E6);
const Colour dim (0xFF6E6E6E);
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float stroke = 3.0f;

juce::PathStrokeType line (float width = stroke)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

// ---- page backdrop -------------------------------------------------------------------

void backdrop (Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xFF2A2929), 0.0f, 0.0f, Colour (0xFF171616), 0.0f, h, false));
    g.fillAll();
    g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.10f), w * 0.5f, 0.0f, accent.withAlpha (0.0f), w * 0.5f,
                                             h * 0.45f, true));
    g.fillRect (0.0f, 0.0f, w, h * 0.5f);
    // A faint band behind the answers.
    g.setColour (juce::Colours::white.withAlpha (0.03f));
    g.fillRect (0.0f, 330.0f, w, 180.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawLine (60.0f, 96.0f, w - 60.0f, 96.0f, 1.0f);
}

// ---- illustrations, drawn into a box of about 110 x 110 -------------------------------

using Drawing = std::function<void (Graphics&, Rectangle<float>, Colour)>;

void microphone (Graphics& g, Rectangle<float> b, Colour c)
{
    const auto centre = b.getCentre();
    const float s = b.getWidth();
    auto capsule = Rectangle<float> (s * 0.30f, s * 0.46f).withCentre ({ centre.x, centre.y - s * 0.15f });
    g.setColour (c);
    g.drawRoundedRectangle (capsule, s * 0.15f, stroke);
    for (int i = 1; i < 4; ++i)
    {
        const float y = capsule.getY() + capsule.getHeight() * (float) i / 4.0f;
        g.drawLine (capsule.getX() + s * 0.06f, y, capsule.getRight() - s * 0.06f, y, 1.5f);
    }
    Path cradle;
    cradle.addCentredArc (centre.x, capsule.getCentreY(), s * 0.24f, s * 0.30f, 0.0f, pi * 0.5f, pi * 1.5f, true);
    g.strokePath (cradle, line());
    g.drawLine (centre.x, capsule.getCentreY() + s * 0.30f, centre.x, b.getBottom() - s * 0.05f, stroke);
    g.drawLine (centre.x - s * 0.16f, b.getBottom() - s * 0.05f, centre.x + s * 0.16f, b.getBottom() - s * 0.05f, stroke);
}

void jackPlug (Graphics& g, Rectangle<float> b, Colour c)
{
    const auto centre = b.getCentre();
    const float s = b.getWidth();
    g.setColour (c);
    Path plug;
    plug.startNewSubPath (centre.x - s * 0.42f, centre.y + s * 0.30f);
    plug.lineTo (centre.x - s * 0.18f, centre.y + s * 0.06f);
    g.strokePath (plug, line (stroke * 1.4f));
    auto body = Rectangle<float> (s * 0.20f, s * 0.46f).withCentre ({ 0.0f, 0.0f });
    Path barrel;
    barrel.addRoundedRectangle (body, s * 0.04f);
    barrel.applyTransform (juce::AffineTransform::rotation (pi * 0.25f).translated (centre.x - s * 0.06f, centre.y - s * 0.06f));
    g.strokePath (barrel, line());
    Path tip;
    tip.startNewSubPath (centre.x + s * 0.06f, centre.y - s * 0.18f);
    tip.lineTo (centre.x + s * 0.32f, centre.y - s * 0.44f);
    g.strokePath (tip, line (stroke * 1.2f));
    g.fillEllipse (Rectangle<float> (s * 0.10f, s * 0.10f).withCentre ({ centre.x + s * 0.34f, centre.y - s * 0.46f }));
}

void micAndJack (Graphics& g, Rectangle<float> b, Colour c)
{
    microphone (g, b.withWidth (b.getWidth() * 0.7f).translated (-b.getWidth() * 0.12f, 0.0f).withSizeKeepingCentre (b.getWidth() * 0.8f, b.getHeight() * 0.8f), c);
    jackPlug (g, b.withSizeKeepingCentre (b.getWidth() * 0.6f, b.getHeight() * 0.6f).translated (b.getWidth() * 0.3f, b.getHeight() * 0.18f), c);
}

void bolt (Graphics& g, Rectangle<float> b, Colour c)
{
    const auto centre = b.getCentre();
    const float s = b.getWidth();
    g.setColour (c);
    g.drawEllipse (b.reduced (s * 0.08f), stroke);
    Path p;
    p.startNewSubPath (centre.x + s * 0.06f, centre.y - s * 0.30f);
    p.lineTo (centre.x - s * 0.14f, centre.y + s * 0.04f);
    p.lineTo (centre.x + s * 0.02f, centre.y + s * 0.04f);
    p.lineTo (centre.x - s * 0.06f, centre.y + s * 0.30f);
    p.lineTo (centre.x + s * 0.14f, centre.y - s * 0.06f);
    p.lineTo (centre.x - s * 0.02f, centre.y - s * 0.06f);
    p.closeSubPath();
    g.fillPath (p);
}

void boltOff (Graphics& g, Rectangle<float> b, Colour c)
{
    bolt (g, b, c);
    g.setColour (c);
    const float s = b.getWidth() * 0.26f;
    g.drawLine (b.getCentreX() - s * 1.2f, b.getCentreY() + s * 1.2f, b.getCentreX() + s * 1.2f, b.getCentreY() - s * 1.2f, stroke);
}

// A response or transfer curve in a framed box; f maps 0..1 to 0..1 (1 = top).
void curveBox (Graphics& g, Rectangle<float> b, Colour c, const std::function<float (float)>& f)
{
    g.setColour (dim.withAlpha (0.7f));
    g.drawRoundedRectangle (b.reduced (4.0f), 6.0f, 1.5f);
    auto area = b.reduced (16.0f);
    Path p;
    for (int i = 0; i <= 64; ++i)
    {
        const float x = (float) i / 64.0f;
        const juce::Point<float> pt (area.getX() + x * area.getWidth(), area.getBottom() - f (x) * area.getHeight());
        if (i == 0)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
    }
    g.setColour (c);
    g.strokePath (p, line());
}

float smooth (float a, float b, float x)
{
    const float t = juce::jlimit (0.0f, 1.0f, (x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// A short wave; shape 0 a sine, 1 a rounded one, 2 a bright one with overtones,
// 3 a noisy one, 4 a clipped one.
void wave (Graphics& g, Rectangle<float> b, Colour c, int shape)
{
    Path p;
    const float mid = b.getCentreY(), amp = b.getHeight() * 0.32f;
    juce::Random noise (7);
    for (int i = 0; i <= 96; ++i)
    {
        const float x = (float) i / 96.0f;
        const float a = x * 4.0f * pi;
        float y = std::sin (a);
        if (shape == 1)
            y = std::tanh (1.8f * y) / std::tanh (1.8f);
        else if (shape == 2)
            y = 0.75f * std::sin (a) + 0.25f * std::sin (3.0f * a + 0.4f);
        else if (shape == 3)
            y = 0.6f * std::sin (a) + 0.4f * (noise.nextFloat() * 2.0f - 1.0f);
        else if (shape == 4)
            y = juce::jlimit (-0.6f, 0.6f, 1.3f * std::sin (a)) / 0.6f;
        const juce::Point<float> pt (b.getX() + x * b.getWidth(), mid - y * amp);
        if (i == 0)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
    }
    g.setColour (c);
    g.strokePath (p, line (2.5f));
}

void shield (Graphics& g, Rectangle<float> b, Colour c)
{
    const float s = b.getWidth();
    const auto centre = b.getCentre();
    Path p;
    p.startNewSubPath (centre.x, b.getY() + s * 0.06f);
    p.lineTo (centre.x + s * 0.36f, b.getY() + s * 0.20f);
    p.quadraticTo (centre.x + s * 0.34f, b.getBottom() - s * 0.22f, centre.x, b.getBottom() - s * 0.04f);
    p.quadraticTo (centre.x - s * 0.34f, b.getBottom() - s * 0.22f, centre.x - s * 0.36f, b.getY() + s * 0.20f);
    p.closeSubPath();
    g.setColour (c);
    g.strokePath (p, line());
    wave (g, b.withSizeKeepingCentre (s * 0.46f, s * 0.4f), c, 0);
}

// Draws one illustration per answer column, above the column's text.
void questionPage (Graphics& g, float w, float h, const std::vector<std::pair<float, Drawing>>& columns)
{
    backdrop (g, w, h);
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const auto box = Rectangle<float> (120.0f, 120.0f).withCentre ({ columns[i].first, 225.0f });
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillEllipse (box.expanded (14.0f));
        columns[i].second (g, box, i == 0 ? accent : ink);
    }
}

const float threeColumns[] = { 157.0f, 472.0f, 787.0f };
const float twoColumns[] = { 311.0f, 633.0f };

// Faint sound waves on both sides of a measurement page's countdown.
void measurementPage (Graphics& g, float w, float h, bool quiet)
{
    backdrop (g, w, h);
    const juce::Point<float> centre (w * 0.5f, 310.0f);
    for (int i = 1; i <= 4; ++i)
    {
        const float r = 95.0f + 28.0f * (float) i;
        const float alpha = quiet ? 0.10f / (float) i : 0.35f / (float) i;
        g.setColour (accent.withAlpha (alpha));
        for (float side : { -1.0f, 1.0f })
        {
            Path arc;
            const float mid = side > 0 ? pi * 0.5f : pi * 1.5f;
            arc.addCentredArc (centre.x, centre.y, r, r, 0.0f, mid - 0.45f, mid + 0.45f, true);
            g.strokePath (arc, line (3.0f));
        }
    }
}

void summaryPage (Graphics& g, float w, float h, const Drawing& icon)
{
    backdrop (g, w, h);
    const auto box = Rectangle<float> (90.0f, 90.0f).withCentre ({ 73.0f, 290.0f });
    icon (g, box, dim);
    // A check mark in the corner of the table.
    Path tick;
    tick.startNewSubPath (w - 96.0f, 150.0f);
    tick.lineTo (w - 80.0f, 166.0f);
    tick.lineTo (w - 50.0f, 130.0f);
    g.setColour (accent.withAlpha (0.5f));
    g.strokePath (tick, line (5.0f));
}

// ---- small pictures ------------------------------------------------------------------

void indicatorRound (Graphics& g, float w, float h, bool on)
{
    const auto r = Rectangle<float> (w, h).reduced (3.0f);
    if (on)
    {
        g.setColour (accent.withAlpha (0.35f));
        g.fillEllipse (r.expanded (2.0f));
        g.setColour (accent);
        g.fillEllipse (r);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillEllipse (r.withSizeKeepingCentre (r.getWidth() * 0.35f, r.getHeight() * 0.35f).translated (-2.0f, -2.0f));
    }
    else
    {
        g.setColour (Colour (0xFF3A3A3A));
        g.fillEllipse (r);
        g.setColour (dim);
        g.drawEllipse (r, 1.5f);
    }
}

void indicatorSquare (Graphics& g, float w, float h, bool on)
{
    const auto r = Rectangle<float> (w, h).reduced (3.5f);
    if (on)
    {
        g.setColour (accent);
        g.fillRoundedRectangle (r, 3.0f);
        Path tick;
        tick.startNewSubPath (r.getX() + r.getWidth() * 0.22f, r.getCentreY());
        tick.lineTo (r.getX() + r.getWidth() * 0.42f, r.getBottom() - r.getHeight() * 0.24f);
        tick.lineTo (r.getRight() - r.getWidth() * 0.2f, r.getY() + r.getHeight() * 0.24f);
        g.setColour (Colour (0xFF101010));
        g.strokePath (tick, line (2.0f));
    }
    else
    {
        g.setColour (dim);
        g.drawRoundedRectangle (r, 3.0f, 1.5f);
    }
}

void sectionIcon (Graphics& g, float w, float h)
{
    const auto centre = Rectangle<float> (w, h).getCentre();
    const float inner = w * 0.18f, outer = w * 0.46f;
    g.setColour (Colour (0xFFE0E0E0));
    for (int i = 0; i < 8; ++i)
    {
        const float a = (float) i * pi / 4.0f;
        g.drawLine (centre.x + inner * std::cos (a), centre.y + inner * std::sin (a), centre.x + outer * std::cos (a),
                    centre.y + outer * std::sin (a), w / 10.0f);
    }
}

} // namespace

void addTandem2SettingsPictures (std::vector<PictureRecipe>& list)
{
    constexpr int pw = 945, ph = 593;
    auto filterBox = [] (std::function<float (float)> f) {
        return [f] (Graphics& g, Rectangle<float> b, Colour c) { curveBox (g, b, c, f); };
    };
    auto waveBox = [] (int shape) {
        return [shape] (Graphics& g, Rectangle<float> b, Colour c) { wave (g, b.reduced (8.0f, 25.0f), c, shape); };
    };

    list.push_back ({ "t2_wizard_connect", pw, ph, [] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { threeColumns[0], microphone }, { threeColumns[1], jackPlug }, { threeColumns[2], micAndJack } });
                     } });
    list.push_back ({ "t2_wizard_phantom", pw, ph, [] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { twoColumns[0], bolt }, { twoColumns[1], boltOff } });
                     } });
    list.push_back ({ "t2_wizard_lowcut", pw, ph, [filterBox] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { twoColumns[0], filterBox ([] (float x) { return 0.75f * smooth (0.05f, 0.4f, x); }) },
                                                  { twoColumns[1], filterBox ([] (float) { return 0.75f; }) } });
                     } });
    list.push_back ({ "t2_wizard_preamp", pw, ph, [waveBox] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { threeColumns[0], waveBox (0) }, { threeColumns[1], waveBox (1) }, { threeColumns[2], waveBox (2) } });
                     } });
    list.push_back ({ "t2_wizard_compressor", pw, ph, [filterBox] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { twoColumns[0], filterBox ([] (float x) { return x < 0.5f ? x : 0.5f + (x - 0.5f) * 0.3f; }) },
                                                  { twoColumns[1], filterBox ([] (float x) { return x; }) } });
                     } });
    list.push_back ({ "t2_wizard_expander", pw, ph, [waveBox] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { twoColumns[0], waveBox (0) }, { twoColumns[1], waveBox (3) } });
                     } });
    list.push_back ({ "t2_wizard_clipguard", pw, ph, [waveBox] (Graphics& g, float w, float h) {
                         questionPage (g, w, h, { { twoColumns[0], shield }, { twoColumns[1], waveBox (4) } });
                     } });
    list.push_back ({ "t2_wizard_soundtest", pw, ph, [] (Graphics& g, float w, float h) { measurementPage (g, w, h, false); } });
    list.push_back ({ "t2_wizard_ambient", pw, ph, [] (Graphics& g, float w, float h) { measurementPage (g, w, h, true); } });
    list.push_back ({ "t2_wizard_summary_mic", pw, ph, [] (Graphics& g, float w, float h) { summaryPage (g, w, h, microphone); } });
    list.push_back ({ "t2_wizard_summary_inst", pw, ph, [] (Graphics& g, float w, float h) { summaryPage (g, w, h, jackPlug); } });
    list.push_back ({ "t2_wizard_summary_both", pw, ph, [] (Graphics& g, float w, float h) { summaryPage (g, w, h, micAndJack); } });

    list.push_back ({ "t2_wizard_indicator_a_off", 23, 23, [] (Graphics& g, float w, float h) { indicatorRound (g, w, h, false); } });
    list.push_back ({ "t2_wizard_indicator_a_on", 23, 23, [] (Graphics& g, float w, float h) { indicatorRound (g, w, h, true); } });
    list.push_back ({ "t2_wizard_indicator_b_off", 23, 23, [] (Graphics& g, float w, float h) { indicatorSquare (g, w, h, false); } });
    list.push_back ({ "t2_wizard_indicator_b_on", 23, 23, [] (Graphics& g, float w, float h) { indicatorSquare (g, w, h, true); } });
    list.push_back ({ "t2_settings_custom_icon", 15, 15, sectionIcon });
}

} // namespace zt::artwork
