// Pictures of the six-channel auto-setup wizard: one background per page (945 x 593,
// a header band, the body and a darker bottom strip) and the confirmation indicators.
#include "Pictures.h"

#include <array>
#include <cmath>

namespace zt::artwork
{
namespace
{

using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::PathStrokeType;
using juce::Rectangle;

const Colour accent (0xFF96BE0D);
const Colour body (0xFF1F1E1E);
const Colour header (0xFF272626);
const Colour headerLine (0xFF0A0A0A);
const Colour bottomStrip (0xFF151414);
const Colour panelFill (0xFF262525);
const Colour panelEdge (0xFF343333);
const Colour stripe (0xFF282727);
const Colour iconLight (0xFFD2D2D2);
const Colour iconDim (0xFF8A8A8A);
const Colour crossGrey (0xFF5A5A5A);
const Colour dark (0xFF101010);

constexpr float pi = juce::MathConstants<float>::pi;

// The frame every page shares: header band closed by a dark line, body, bottom strip.
void drawFrame (Graphics& g, float w, float h)
{
    g.fillAll (body);
    g.setColour (header);
    g.fillRect (0.0f, 0.0f, w, 100.0f);
    g.setColour (headerLine);
    g.fillRect (0.0f, 98.0f, w, 2.0f);
    g.setColour (bottomStrip);
    g.fillRect (0.0f, h - 24.0f, w, 24.0f);
    g.setColour (headerLine);
    g.fillRect (0.0f, h - 24.0f, w, 1.0f);
}

// The three answer panels of pages 0 and 2: side by side, 315 pixels wide each, over the
// body; neighbours share their edge.
std::array<Rectangle<float>, 3> drawThreePanels (Graphics& g, float w, float h)
{
    std::array<Rectangle<float>, 3> panels;
    const float third = w / 3.0f;
    for (int i = 0; i < 3; ++i)
    {
        panels[(size_t) i] = Rectangle<float> (third * (float) i, 100.0f, third, h - 124.0f).reduced (0.0f, 12.0f);
        g.setColour (panelFill);
        g.fillRect (panels[(size_t) i]);
    }
    g.setColour (panelEdge);
    for (int i = 1; i < 3; ++i)
        g.fillRect (third * (float) i - 0.5f, panels[0].getY() + 16.0f, 1.0f, panels[0].getHeight() - 32.0f);
    return panels;
}

PathStrokeType stroke (float width)
{
    return PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded);
}

// ---- icons ---------------------------------------------------------------------------

// A studio condenser microphone on its mount, with "+48V" beside it.
void iconCondenser (Graphics& g, juce::Point<float> c)
{
    const Rectangle<float> capsule (c.x - 28.0f, c.y - 95.0f, 56.0f, 120.0f);
    g.setColour (iconLight);
    g.fillRoundedRectangle (capsule, 28.0f);
    g.setColour (dark);
    for (int i = 0; i < 6; ++i)
    {
        const float y = capsule.getY() + 22.0f + 11.0f * (float) i;
        g.drawLine (capsule.getX() + 8.0f, y, capsule.getRight() - 8.0f, y, 2.0f);
    }
    g.setColour (iconLight);
    Path yoke;
    yoke.addCentredArc (c.x, c.y - 10.0f, 42.0f, 50.0f, 0.0f, 0.5f * pi, 1.5f * pi, true);
    g.strokePath (yoke, stroke (5.0f));
    g.fillRect (c.x - 3.0f, c.y + 40.0f, 6.0f, 30.0f);
    g.fillRoundedRectangle (c.x - 36.0f, c.y + 68.0f, 72.0f, 8.0f, 4.0f);

    g.setColour (accent);
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawText ("+48V", Rectangle<float> (c.x + 40.0f, c.y - 90.0f, 80.0f, 28.0f), juce::Justification::centredLeft, false);
}

// A handheld dynamic microphone: a round grille on a tapered handle, tilted.
void iconDynamic (Graphics& g, juce::Point<float> c)
{
    Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::rotation (0.45f, c.x, c.y));
    Path handle;
    handle.startNewSubPath (c.x - 18.0f, c.y - 40.0f);
    handle.lineTo (c.x + 18.0f, c.y - 40.0f);
    handle.lineTo (c.x + 9.0f, c.y + 80.0f);
    handle.lineTo (c.x - 9.0f, c.y + 80.0f);
    handle.closeSubPath();
    g.setColour (iconDim);
    g.fillPath (handle);
    const Rectangle<float> head (c.x - 34.0f, c.y - 105.0f, 68.0f, 68.0f);
    g.setColour (iconLight);
    g.fillEllipse (head);
    g.setColour (dark);
    for (int i = 1; i < 6; ++i)
    {
        const float d = 11.3f * (float) i;
        g.drawLine (head.getX() + d, head.getY() + 4.0f, head.getX() + d, head.getBottom() - 4.0f, 1.5f);
        g.drawLine (head.getX() + 4.0f, head.getY() + d, head.getRight() - 4.0f, head.getY() + d, 1.5f);
    }
    g.setColour (iconLight);
    g.drawEllipse (head, 3.0f);
}

// A keyboard of white and black keys.
void iconKeyboard (Graphics& g, juce::Point<float> c)
{
    const Rectangle<float> board (c.x - 100.0f, c.y - 45.0f, 200.0f, 90.0f);
    g.setColour (iconDim);
    g.fillRoundedRectangle (board.expanded (6.0f), 6.0f);
    const int whites = 10;
    const float kw = board.getWidth() / (float) whites;
    for (int i = 0; i < whites; ++i)
    {
        g.setColour (iconLight);
        g.fillRect (board.getX() + kw * (float) i + 1.0f, board.getY(), kw - 2.0f, board.getHeight());
    }
    g.setColour (dark);
    for (int i = 0; i < whites - 1; ++i)
        if (i % 7 != 2 && i % 7 != 6)
            g.fillRect (board.getX() + kw * ((float) i + 0.68f), board.getY(), kw * 0.64f, board.getHeight() * 0.6f);
}

// A head in profile with headphones; `withNote` adds a music note, otherwise a speech bubble.
void iconPerformer (Graphics& g, juce::Point<float> c, bool withNote)
{
    g.setColour (iconLight);
    g.fillEllipse (c.x - 38.0f, c.y - 70.0f, 76.0f, 86.0f);
    Path shoulders;
    shoulders.addRoundedRectangle (c.x - 62.0f, c.y + 24.0f, 124.0f, 60.0f, 30.0f, 30.0f, true, true, false, false);
    g.fillPath (shoulders);

    Path band;
    band.addCentredArc (c.x, c.y - 25.0f, 50.0f, 56.0f, 0.0f, -0.5f * pi, 0.5f * pi, true);
    g.setColour (accent);
    g.strokePath (band, stroke (6.0f));
    g.fillRoundedRectangle (c.x - 60.0f, c.y - 40.0f, 20.0f, 38.0f, 6.0f);
    g.fillRoundedRectangle (c.x + 40.0f, c.y - 40.0f, 20.0f, 38.0f, 6.0f);

    const float x = c.x + 78.0f, y = c.y - 80.0f;
    g.setColour (iconLight);
    if (withNote)
    {
        g.fillEllipse (x, y + 48.0f, 22.0f, 16.0f);
        g.fillRect (x + 18.0f, y, 4.0f, 56.0f);
        Path flag;
        flag.startNewSubPath (x + 22.0f, y);
        flag.quadraticTo (x + 40.0f, y + 12.0f, x + 34.0f, y + 30.0f);
        g.strokePath (flag, stroke (4.0f));
    }
    else
    {
        Path bubble;
        bubble.addRoundedRectangle (x - 6.0f, y, 64.0f, 44.0f, 12.0f);
        bubble.startNewSubPath (x + 6.0f, y + 40.0f);
        bubble.lineTo (x - 6.0f, y + 60.0f);
        bubble.lineTo (x + 20.0f, y + 42.0f);
        g.strokePath (bubble, stroke (4.0f));
        for (int i = 0; i < 3; ++i)
            g.fillEllipse (x + 9.0f + 14.0f * (float) i, y + 18.0f, 7.0f, 7.0f);
    }
}

// A processor chip with pins on every side.
void iconChip (Graphics& g, juce::Point<float> c)
{
    const Rectangle<float> chip (c.x - 26.0f, c.y - 26.0f, 52.0f, 52.0f);
    g.setColour (iconLight);
    for (int i = 0; i < 4; ++i)
    {
        const float o = -18.0f + 12.0f * (float) i;
        g.fillRect (c.x + o - 2.0f, chip.getY() - 10.0f, 4.0f, 10.0f);
        g.fillRect (c.x + o - 2.0f, chip.getBottom(), 4.0f, 10.0f);
        g.fillRect (chip.getX() - 10.0f, c.y + o - 2.0f, 10.0f, 4.0f);
        g.fillRect (chip.getRight(), c.y + o - 2.0f, 10.0f, 4.0f);
    }
    g.fillRoundedRectangle (chip, 5.0f);
    g.setColour (accent);
    g.fillRoundedRectangle (chip.reduced (13.0f), 3.0f);
}

// A waveform icon: a few bars of varying height.
void iconWaveform (Graphics& g, juce::Point<float> c)
{
    const float heights[] = { 14, 30, 52, 36, 62, 40, 24, 46, 18 };
    g.setColour (iconLight);
    for (int i = 0; i < 9; ++i)
    {
        const float x = c.x - 40.0f + 10.0f * (float) i;
        g.fillRoundedRectangle (x - 2.5f, c.y - heights[i] / 2.0f, 5.0f, heights[i], 2.5f);
    }
}

// A 23-pixel mark box: a green check or a grey cross.
void drawMark (Graphics& g, Rectangle<float> box, bool check)
{
    g.setColour (check ? accent : crossGrey);
    g.fillRoundedRectangle (box, 3.0f);
    const float x = box.getX(), y = box.getY(), s = box.getWidth();
    Path mark;
    if (check)
    {
        mark.startNewSubPath (x + s * 0.24f, y + s * 0.52f);
        mark.lineTo (x + s * 0.42f, y + s * 0.70f);
        mark.lineTo (x + s * 0.76f, y + s * 0.30f);
    }
    else
    {
        mark.startNewSubPath (x + s * 0.30f, y + s * 0.30f);
        mark.lineTo (x + s * 0.70f, y + s * 0.70f);
        mark.startNewSubPath (x + s * 0.70f, y + s * 0.30f);
        mark.lineTo (x + s * 0.30f, y + s * 0.70f);
    }
    g.setColour (dark);
    g.strokePath (mark, stroke (s * 0.12f));
}

// A graph box with a curve: `curve` maps 0..1 across to 0..1 up.
template <typename Curve>
void drawCurveBox (Graphics& g, Rectangle<float> box, Curve curve, Colour colour)
{
    g.setColour (panelFill);
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (panelEdge);
    for (int i = 1; i < 4; ++i)
        g.drawHorizontalLine ((int) (box.getY() + box.getHeight() * (float) i / 4.0f), box.getX() + 6.0f, box.getRight() - 6.0f);
    const auto inner = box.reduced (16.0f, 18.0f);
    Path p;
    for (int i = 0; i <= 60; ++i)
    {
        const float t = (float) i / 60.0f;
        const juce::Point<float> pt (inner.getX() + inner.getWidth() * t, inner.getBottom() - inner.getHeight() * curve (t));
        if (i == 0)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
    }
    g.setColour (colour);
    g.strokePath (p, stroke (3.0f));
}

// A waveform across a box: `envelope` gives the peak at 0..1 across; `shape` bends each peak.
template <typename Envelope, typename Shape>
void drawWaveBox (Graphics& g, Rectangle<float> box, Envelope envelope, Shape shape, Colour colour)
{
    g.setColour (panelFill);
    g.fillRoundedRectangle (box, 6.0f);
    const auto inner = box.reduced (14.0f, 16.0f);
    const float mid = inner.getCentreY();
    g.setColour (panelEdge);
    g.drawHorizontalLine ((int) mid, inner.getX(), inner.getRight());
    g.setColour (colour);
    const int bars = 56;
    for (int i = 0; i < bars; ++i)
    {
        const float t = ((float) i + 0.5f) / (float) bars;
        const float a = shape (envelope (t)) * inner.getHeight() * 0.5f;
        const float x = inner.getX() + inner.getWidth() * t;
        g.fillRect (x - 1.5f, mid - a, 3.0f, juce::jmax (1.0f, 2.0f * a));
    }
}

// The two halves of a two-answer page (from x 150, 322 pixels each), above the text lines.
std::pair<Rectangle<float>, Rectangle<float>> halfBoxes()
{
    return { Rectangle<float> (170.0f, 128.0f, 282.0f, 196.0f), Rectangle<float> (492.0f, 128.0f, 282.0f, 196.0f) };
}

// An uneven signal with loud and quiet passages.
float speechEnvelope (float t)
{
    const float base = 0.25f + 0.2f * std::sin (t * 17.0f) * std::sin (t * 5.0f + 1.0f);
    const float bursts = 0.55f * std::pow (std::abs (std::sin (t * 9.0f + 0.4f)), 3.0f);
    const float quiet = (t > 0.42f && t < 0.58f) ? 0.12f : 1.0f;
    return juce::jlimit (0.03f, 1.0f, (base + bursts) * quiet);
}

// ---- pages ---------------------------------------------------------------------------

void drawConnectPage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    const auto panels = drawThreePanels (g, w, h);
    iconCondenser (g, { panels[0].getCentreX() - 20.0f, 235.0f });
    iconDynamic (g, { panels[1].getCentreX(), 250.0f });
    iconKeyboard (g, { panels[2].getCentreX(), 225.0f });
}

void drawModePage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    for (int row = 0; row < 5; ++row)
    {
        g.setColour (row % 2 == 0 ? stripe : body.brighter (0.04f));
        g.fillRect (128.0f, 205.0f + 47.0f * (float) row, 690.0f, 46.0f);
    }
    iconChip (g, { 462.5f, 160.0f });
    iconWaveform (g, { 714.5f, 160.0f });
    for (int row = 0; row < 4; ++row)
    {
        const float y = 205.0f + 47.0f * (float) row + 12.0f;
        drawMark (g, { 462.5f - 11.5f, y, 23.0f, 23.0f }, true);
        drawMark (g, { 714.5f - 11.5f, y, 23.0f, 23.0f }, row == 0);
    }
}

void drawActivityPage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    const auto panels = drawThreePanels (g, w, h);
    iconPerformer (g, { panels[0].getCentreX() - 20.0f, 280.0f }, true);
    iconPerformer (g, { panels[1].getCentreX() - 20.0f, 280.0f }, false);
    iconKeyboard (g, { panels[2].getCentreX(), 280.0f });
}

void drawLowCutPage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    const auto [left, right] = halfBoxes();
    drawCurveBox (g, left, [] (float t) { return 0.7f * (1.0f - std::exp (-std::pow (t / 0.22f, 2.5f))); }, accent);
    drawCurveBox (g, right, [] (float) { return 0.7f; }, iconLight);
}

void drawCountdownPage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    const juce::Point<float> centre (472.5f, 310.5f);
    g.setColour (Colour (0xFF121212));
    g.fillEllipse (centre.x - 75.5f, centre.y - 75.5f, 151.0f, 151.0f);
    g.setColour (panelEdge);
    g.drawEllipse (centre.x - 75.0f, centre.y - 75.0f, 150.0f, 150.0f, 1.0f);
}

void drawCompressorPage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    const auto [left, right] = halfBoxes();
    drawWaveBox (g, left, speechEnvelope, [] (float a) { return a > 0.45f ? 0.45f + (a - 0.45f) * 0.25f : a; }, accent);
    drawWaveBox (g, right, speechEnvelope, [] (float a) { return a; }, iconLight);
}

void drawExpanderPage (Graphics& g, float w, float h)
{
    drawFrame (g, w, h);
    const auto [left, right] = halfBoxes();
    drawWaveBox (g, left, speechEnvelope, [] (float a) { return a < 0.3f ? a * 0.2f : a; }, accent);
    drawWaveBox (g, right, speechEnvelope, [] (float a) { return a; }, iconLight);
}

void drawConfirmationPage (Graphics& g, float w, float h, bool advanced)
{
    drawFrame (g, w, h);
    g.setColour (stripe);
    const int rows[] = { 0, 2, 4 };
    for (int row : rows)
    {
        if (! advanced && row != 2)
            continue;
        g.fillRect (127.0f, 126.0f + 47.0f * (float) row, 697.0f, 47.0f);
    }
}

void drawIndicator (Graphics& g, float w, float h, bool on)
{
    drawMark (g, Rectangle<float> (0.0f, 0.0f, w, h).reduced (0.5f), on);
}

} // namespace

void addTandem6WizardPictures (std::vector<PictureRecipe>& list)
{
    constexpr int w = 945, h = 593;
    list.push_back ({ "t6wiz_connect", w, h, drawConnectPage });
    list.push_back ({ "t6wiz_mode", w, h, drawModePage });
    list.push_back ({ "t6wiz_activity", w, h, drawActivityPage });
    list.push_back ({ "t6wiz_lowcut", w, h, drawLowCutPage });
    list.push_back ({ "t6wiz_soundtest", w, h, drawCountdownPage });
    list.push_back ({ "t6wiz_compressor", w, h, drawCompressorPage });
    list.push_back ({ "t6wiz_expander", w, h, drawExpanderPage });
    list.push_back ({ "t6wiz_ambient", w, h, drawCountdownPage });
    list.push_back ({ "t6wiz_confirm_advanced", w, h, [] (Graphics& g, float pw, float ph) { drawConfirmationPage (g, pw, ph, true); } });
    list.push_back ({ "t6wiz_confirm_basic", w, h, [] (Graphics& g, float pw, float ph) { drawConfirmationPage (g, pw, ph, false); } });
    list.push_back ({ "t6wiz_indicator_off", 23, 23, [] (Graphics& g, float pw, float ph) { drawIndicator (g, pw, ph, false); } });
    list.push_back ({ "t6wiz_indicator_on", 23, 23, [] (Graphics& g, float pw, float ph) { drawIndicator (g, pw, ph, true); } });
}

} // namespace zt::artwork
