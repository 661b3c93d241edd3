#include "Pictures.h"

#include <cmath>
#include <vector>

namespace zt::artwork
{
namespace
{

using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;

const Colour accent (0xFF96BE0D);
const Colour accentDark (0xFF5F7A06);
const Colour iconGrey (0xFFC8C8C8);
const Colour outlineBlack (0xFF0C0C0C);

constexpr float pi = juce::MathConstants<float>::pi;

// ---- glyphs drawn into a square box --------------------------------------------------

using Glyph = void (*) (Graphics&, Rectangle<float> box, Colour colour);

void glyphPower (Graphics& g, Rectangle<float> b, Colour c)
{
    const auto centre = b.getCentre();
    const float r = b.getWidth() * 0.38f;
    Path arc;
    arc.addCentredArc (centre.x, centre.y + 1.0f, r, r, 0.0f, 0.2f * pi, 1.8f * pi, true);
    g.setColour (c);
    g.strokePath (arc, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine (centre.x, b.getY() + 1.0f, centre.x, centre.y + 1.0f, 1.8f);
}

// Adds lines through the points to the path, as a new sub-path from the first one.
void addLinesThrough (Path& path, const std::vector<juce::Point<float>>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            path.startNewSubPath (points[i]);
        else
            path.lineTo (points[i]);
    }
}

// Fills the closed outline through the given corners, each a fraction of the box's side.
void fillOutline (Graphics& g, Rectangle<float> b, Colour c, std::initializer_list<juce::Point<float>> corners)
{
    const float x = b.getX(), y = b.getY(), s = b.getWidth();
    std::vector<juce::Point<float>> points;
    for (const auto& corner : corners)
        points.emplace_back (x + s * corner.x, y + s * corner.y);
    Path outline;
    addLinesThrough (outline, points);
    outline.closeSubPath();
    g.setColour (c);
    g.fillPath (outline);
}

void glyphMute (Graphics& g, Rectangle<float> b, Colour c)
{
    const float x = b.getX(), y = b.getY(), s = b.getWidth();
    fillOutline (g, b, c, { { 0.08f, 0.36f }, { 0.28f, 0.36f }, { 0.52f, 0.14f }, { 0.52f, 0.86f },
                            { 0.28f, 0.64f }, { 0.08f, 0.64f } });
    g.drawLine (x + s * 0.66f, y + s * 0.36f, x + s * 0.94f, y + s * 0.64f, 1.6f);
    g.drawLine (x + s * 0.66f, y + s * 0.64f, x + s * 0.94f, y + s * 0.36f, 1.6f);
}

void glyphLink (Graphics& g, Rectangle<float> b, Colour c)
{
    const float s = b.getWidth();
    g.setColour (c);
    auto left = Rectangle<float> (b.getX() + s * 0.04f, b.getCentreY() - s * 0.2f, s * 0.52f, s * 0.4f);
    auto right = left.translated (s * 0.4f, 0.0f);
    g.drawRoundedRectangle (left, s * 0.2f, 1.6f);
    g.drawRoundedRectangle (right, s * 0.2f, 1.6f);
}

void glyphPhase (Graphics& g, Rectangle<float> b, Colour c)
{
    const auto inner = b.reduced (b.getWidth() * 0.18f);
    g.setColour (c);
    g.drawEllipse (inner, 1.6f);
    g.drawLine (b.getX() + b.getWidth() * 0.12f, b.getBottom() - b.getHeight() * 0.12f,
                b.getRight() - b.getWidth() * 0.12f, b.getY() + b.getHeight() * 0.12f, 1.6f);
}

void glyphLowCut (Graphics& g, Rectangle<float> b, Colour c)
{
    const float x = b.getX(), y = b.getY(), s = b.getWidth();
    Path curve;
    curve.startNewSubPath (x + s * 0.1f, y + s * 0.9f);
    curve.quadraticTo (x + s * 0.3f, y + s * 0.3f, x + s * 0.55f, y + s * 0.3f);
    curve.lineTo (x + s * 0.95f, y + s * 0.3f);
    g.setColour (c);
    g.strokePath (curve, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void glyphPhantom (Graphics& g, Rectangle<float> b, Colour c)
{
    fillOutline (g, b, c, { { 0.58f, 0.02f }, { 0.2f, 0.56f }, { 0.48f, 0.56f }, { 0.4f, 0.98f },
                            { 0.8f, 0.42f }, { 0.52f, 0.42f } });
}

void glyphSettings (Graphics& g, Rectangle<float> b, Colour c)
{
    const auto centre = b.getCentre();
    const float outer = b.getWidth() * 0.48f, inner = b.getWidth() * 0.34f;
    constexpr int teeth = 8;
    std::vector<juce::Point<float>> points;
    for (int i = 0; i < teeth; ++i)
    {
        // Each tooth: up the leading flank, across the top, down the trailing flank.
        const float base = (float) i * 2.0f * pi / (float) teeth;
        const float step = pi / (float) teeth;
        const std::pair<float, float> outline[] = { { base - step * 0.55f, inner }, { base - step * 0.35f, outer },
                                                    { base + step * 0.35f, outer }, { base + step * 0.55f, inner } };
        for (auto [a, r] : outline)
            points.emplace_back (centre.x + r * std::sin (a), centre.y - r * std::cos (a));
    }
    Path gear;
    addLinesThrough (gear, points);
    gear.closeSubPath();
    const float hole = b.getWidth() * 0.15f;
    gear.addEllipse (centre.x - hole, centre.y - hole, hole * 2, hole * 2);
    gear.setUsingNonZeroWinding (false);
    g.setColour (c);
    g.fillPath (gear);
}

void glyphNone (Graphics&, Rectangle<float>, Colour) {}

void glyphWindow (Graphics& g, Rectangle<float> b, Colour c)
{
    const float x = b.getX(), y = b.getY(), s = b.getWidth();
    g.setColour (c);
    g.drawRoundedRectangle (x + s * 0.08f, y + s * 0.22f, s * 0.7f, s * 0.7f, 2.0f, 1.5f);
    g.drawLine (x + s * 0.45f, y + s * 0.55f, x + s * 0.92f, y + s * 0.08f, 1.6f);
    Path head;
    head.addTriangle (x + s * 0.96f, y + s * 0.04f, x + s * 0.58f, y + s * 0.08f, x + s * 0.92f, y + s * 0.42f);
    g.fillPath (head);
}

struct GlyphEntry
{
    const char* name;
    Glyph glyph;
};

const GlyphEntry glyphs[] = {
    { "power", glyphPower },     { "mute", glyphMute },         { "link", glyphLink },
    { "phase", glyphPhase },     { "lowcut", glyphLowCut },     { "phantom", glyphPhantom },
    { "settings", glyphSettings }, { "window", glyphWindow }, { "blank", glyphNone },
};

// ---- key buttons ---------------------------------------------------------------------

enum class KeyState { normal, over, down, on };

struct KeyLook
{
    const char* suffix;
    KeyState state;
};

const KeyLook keyLooks[] = {
    { "normal", KeyState::normal }, { "over", KeyState::over }, { "down", KeyState::down }, { "on", KeyState::on }
};

void drawKey (Graphics& g, float w, float h, KeyState state, Glyph glyph)
{
    const auto body = Rectangle<float> (0.5f, 0.5f, w - 1.0f, h - 1.0f);
    const float corner = 4.0f;

    Colour top (0xFF4C4C4C), bottom (0xFF2E2E2E);
    if (state == KeyState::over)
        top = Colour (0xFF5C5C5C), bottom = Colour (0xFF3A3A3A);
    else if (state == KeyState::down)
        top = Colour (0xFF1E1E1E), bottom = Colour (0xFF2C2C2C);
    else if (state == KeyState::on)
        top = Colour (0xFF3E4A1C), bottom = Colour (0xFF232A0E);

    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, h, false));
    g.fillRoundedRectangle (body, corner);

    // A thin light edge on top sells the raised key; a pressed key has none.
    if (state != KeyState::down)
    {
        g.setColour (juce::Colours::white.withAlpha (state == KeyState::over ? 0.22f : 0.12f));
        g.drawLine (corner, 1.5f, w - corner, 1.5f, 1.0f);
    }

    g.setColour (state == KeyState::on ? accent : outlineBlack);
    g.drawRoundedRectangle (body, corner, 1.0f);

    const float side = juce::jmin (w, h) * 0.6f;
    auto box = Rectangle<float> (side, side).withCentre ({ w * 0.5f, h * 0.5f + (state == KeyState::down ? 0.5f : 0.0f) });
    const Colour glyphColour = state == KeyState::on      ? accent
                               : state == KeyState::over ? Colour (0xFFFFFFFF)
                               : state == KeyState::down ? Colour (0xFFB0B0B0)
                                                         : iconGrey;
    if (state == KeyState::on)
    {
        // Soft glow behind a lit symbol.
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.35f), w * 0.5f, h * 0.5f,
                                                 accent.withAlpha (0.0f), w * 0.5f + side, h * 0.5f, true));
        g.fillRoundedRectangle (body.reduced (1.0f), corner);
    }
    glyph (g, box, glyphColour);
}

// ---- knobs ---------------------------------------------------------------------------

void drawKnob (Graphics& g, float w, float h)
{
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float r = juce::jmin (w, h) * 0.5f - 2.0f;

    // Drop shadow.
    g.setGradientFill (juce::ColourGradient (Colour (0x90000000), cx, cy + 1.5f, Colour (0x00000000), cx, cy + r + 3.0f, true));
    g.fillEllipse (cx - r - 2.0f, cy - r, (r + 2.0f) * 2.0f, (r + 2.0f) * 2.0f);

    // Skirt with fine knurling.
    g.setColour (Colour (0xFF161616));
    g.fillEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f);
    g.setColour (Colour (0xFF2C2C2C));
    constexpr int ridges = 60;
    for (int i = 0; i < ridges; ++i)
    {
        const float a = (float) i * 2.0f * pi / (float) ridges;
        g.drawLine (cx + (r - 3.0f) * std::sin (a), cy - (r - 3.0f) * std::cos (a), cx + (r - 0.8f) * std::sin (a),
                    cy - (r - 0.8f) * std::cos (a), 0.6f);
    }

    // Cap: a brushed dark dome lit from above.
    const float capR = r - 4.0f;
    g.setGradientFill (juce::ColourGradient (Colour (0xFF5A5A5A), cx, cy - capR, Colour (0xFF1E1E1E), cx, cy + capR, false));
    g.fillEllipse (cx - capR, cy - capR, capR * 2.0f, capR * 2.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFF3A3A3A), cx, cy - capR * 0.3f, Colour (0xFF262626), cx, cy + capR, true));
    g.fillEllipse (cx - capR + 2.0f, cy - capR + 2.0f, (capR - 2.0f) * 2.0f, (capR - 2.0f) * 2.0f);

    g.setColour (juce::Colours::white.withAlpha (0.18f));
    Path rim;
    rim.addCentredArc (cx, cy, capR - 0.5f, capR - 0.5f, 0.0f, -0.35f * pi, 0.35f * pi, true);
    g.strokePath (rim, juce::PathStrokeType (1.0f));

    g.setColour (Colour (0xFF080808));
    g.drawEllipse (cx - r + 0.5f, cy - r + 0.5f, r * 2.0f - 1.0f, r * 2.0f - 1.0f, 1.0f);
}

// ---- fader ---------------------------------------------------------------------------

void drawGroove (Graphics& g, float w, float h, Colour top, Colour bottom, Colour edge)
{
    const auto slot = Rectangle<float> (0.5f, 0.5f, w - 1.0f, h - 1.0f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, w, 0.0f, false));
    g.fillRoundedRectangle (slot, w * 0.4f);
    g.setColour (edge);
    g.drawRoundedRectangle (slot, w * 0.4f, 1.0f);
}

enum class ThumbState { normal, pressed, disabled };

void drawThumb (Graphics& g, float w, float h, ThumbState state)
{
    const auto cap = Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f);
    g.setColour (Colour (0x80000000));
    g.fillRoundedRectangle (cap.translated (0.0f, 1.0f), 3.0f);

    if (state == ThumbState::disabled)
        g.setColour (Colour (0xFF383838));
    else
        g.setGradientFill (juce::ColourGradient (state == ThumbState::pressed ? Colour (0xFF7A7A7A) : Colour (0xFF6A6A6A), 0.0f, 0.0f,
                                                 state == ThumbState::pressed ? Colour (0xFF484848) : Colour (0xFF363636), 0.0f, h, false));
    g.fillRoundedRectangle (cap, 3.0f);

    // Grip ridges above and below the index line.
    g.setColour (Colour (0x50000000));
    for (float dy : { -6.0f, -3.5f, 3.5f, 6.0f })
        g.drawLine (5.0f, h * 0.5f + dy, w - 5.0f, h * 0.5f + dy, 1.0f);

    const Colour index = state == ThumbState::disabled ? Colour (0xFF5A5A5A)
                         : state == ThumbState::pressed ? accent
                                                        : Colour (0xFFF0F0F0);
    g.setColour (index);
    g.fillRect (3.0f, h * 0.5f - 0.75f, w - 6.0f, 1.5f);

    g.setColour (outlineBlack);
    g.drawRoundedRectangle (cap, 3.0f, 1.0f);
}

// ---- meter ---------------------------------------------------------------------------

void drawReductionMeter (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFF0E0E0E));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setGradientFill (juce::ColourGradient (Colour (0xFFFB7933), 0.0f, 0.0f, Colour (0xFFB04A12), 0.0f, h, false));
    g.fillRect (1.0f, 0.0f, w - 2.0f, h);
}

void drawMeter (Graphics& g, float w, float h, bool lit)
{
    g.setColour (Colour (0xFF0E0E0E));
    g.fillRect (0.0f, 0.0f, w, h);

    // One continuous bar (no segments), so stretching it to any height stays clean:
    // red in the top tenth (above -6 dB), yellow down to -18 dB, green below.
    juce::ColourGradient bar (Colour (0xFFFF2A1A), 0.0f, 0.0f, accentDark, 0.0f, h, false);
    bar.addColour (0.08, Colour (0xFFFF2A1A));
    bar.addColour (0.12, Colour (0xFFF2C200));
    bar.addColour (0.28, Colour (0xFFF2C200));
    bar.addColour (0.34, accent);
    if (! lit)
        for (int i = 0; i < bar.getNumColours(); ++i)
            bar.setColour (i, bar.getColour (i).withMultipliedBrightness (0.2f).withMultipliedSaturation (0.5f));
    g.setGradientFill (bar);
    g.fillRect (1.0f, 0.0f, w - 2.0f, h);

    // A soft highlight down the middle gives the bar some depth.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (lit ? 0.22f : 0.05f), w * 0.5f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), 1.0f, 0.0f, true));
    g.fillRect (1.0f, 0.0f, w - 2.0f, h);
}

// ---- small icons ---------------------------------------------------------------------

void drawInfoIcon (Graphics& g, float w, float h)
{
    g.setColour (accent);
    g.fillEllipse (0.5f, 0.5f, w - 1.0f, h - 1.0f);
    g.setColour (Colour (0xFF101010));
    g.fillEllipse (w * 0.5f - 1.4f, h * 0.2f, 2.8f, 2.8f);
    g.fillRoundedRectangle (w * 0.5f - 1.3f, h * 0.42f, 2.6f, h * 0.38f, 1.0f);
}

void drawWarningIcon (Graphics& g, float w, float h)
{
    Path triangle;
    triangle.addTriangle (w * 0.5f, 1.0f, w - 0.5f, h - 1.5f, 0.5f, h - 1.5f);
    g.setColour (Colour (0xFFE8321E));
    g.fillPath (juce::Path (triangle).createPathWithRoundedCorners (1.5f));
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (w * 0.5f - 1.1f, h * 0.33f, 2.2f, h * 0.33f, 1.0f);
    g.fillEllipse (w * 0.5f - 1.25f, h * 0.72f, 2.5f, 2.5f);
}

void drawCloseIcon (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFF8A8A8A));
    g.drawEllipse (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.4f);
    const float a = w * 0.33f, b = w * 0.67f;
    g.drawLine (a, a, b, b, 1.6f);
    g.drawLine (a, b, b, a, 1.6f);
}

void drawThresholdHandle (Graphics& g, float w, float h)
{
    const auto body = Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f);
    g.setColour (Colour (0x80000000));
    g.fillRoundedRectangle (body.translated (0.0f, 0.8f), h * 0.5f - 1.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFFF0F0F0), 0.0f, 0.0f, Colour (0xFFB8B8B8), 0.0f, h, false));
    g.fillRoundedRectangle (body, h * 0.5f - 1.0f);
    g.setColour (Colour (0xFF505050));
    for (float dx : { -3.0f, 0.0f, 3.0f })
        g.drawLine (w * 0.5f + dx, h * 0.3f, w * 0.5f + dx, h * 0.7f, 1.0f);
}

// ---- equaliser filter types ----------------------------------------------------------

using Curve = float (*) (float x); // x in 0..1 -> level in 0..1 (1 = top)

void drawFilterIcon (Graphics& g, float w, float h, Curve curve)
{
    constexpr int steps = 48;
    std::vector<juce::Point<float>> points;
    for (int i = 0; i <= steps; ++i)
    {
        const float x = (float) i / steps;
        points.emplace_back (1.0f + x * (w - 2.0f), 1.5f + (1.0f - curve (x)) * (h - 3.0f));
    }
    Path path;
    addLinesThrough (path, points);
    g.setColour (Colour (0xFFD8D8D8));
    g.strokePath (path, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

float smoothStep (float a, float b, float x)
{
    const float t = juce::jlimit (0.0f, 1.0f, (x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

struct FilterEntry
{
    const char* name;
    Curve curve;
};

const FilterEntry filterIcons[] = {
    { "filter_lowcut", [] (float x) { return 0.55f * smoothStep (0.05f, 0.45f, x); } },
    { "filter_lowshelf", [] (float x) { return 0.85f - 0.5f * smoothStep (0.25f, 0.6f, x); } },
    { "filter_peak", [] (float x) { return 0.3f + 0.6f * std::exp (-std::pow ((x - 0.5f) / 0.14f, 2.0f)); } },
    { "filter_notch", [] (float x) { return 0.7f - 0.7f * std::exp (-std::pow ((x - 0.5f) / 0.06f, 2.0f)); } },
    { "filter_highshelf", [] (float x) { return 0.35f + 0.5f * smoothStep (0.4f, 0.75f, x); } },
    { "filter_highcut", [] (float x) { return 0.55f * (1.0f - smoothStep (0.55f, 0.95f, x)); } },
};

std::vector<PictureRecipe> buildPictures()
{
    std::vector<PictureRecipe> list;

    for (const auto& glyph : glyphs)
        for (const auto& look : keyLooks)
        {
            const auto state = look.state;
            const auto draw = glyph.glyph;
            list.push_back ({ std::string ("key_") + glyph.name + "_" + look.suffix, 44, 26, [state, draw] (Graphics& g, float w, float h) { drawKey (g, w, h, state, draw); } });
        }

    list.push_back ({ "knob_small", 64, 64, drawKnob });
    list.push_back ({ "knob_medium", 76, 76, drawKnob });
    list.push_back ({ "knob_large", 80, 80, drawKnob });

    list.push_back ({ "fader_track", 8, 240, [] (Graphics& g, float w, float h) { drawGroove (g, w, h, Colour (0xFF050505), Colour (0xFF1A1A1A), Colour (0xFF3A3A3A)); } });
    list.push_back ({ "fader_track_disabled", 8, 240, [] (Graphics& g, float w, float h) { drawGroove (g, w, h, Colour (0xFF1C1C1C), Colour (0xFF202020), Colour (0xFF2C2C2C)); } });
    list.push_back ({ "fader_fill", 8, 240, [] (Graphics& g, float w, float h) { drawGroove (g, w, h, accent, accentDark, accentDark.darker (0.4f)); } });
    list.push_back ({ "fader_thumb", 36, 22, [] (Graphics& g, float w, float h) { drawThumb (g, w, h, ThumbState::normal); } });
    list.push_back ({ "fader_thumb_pressed", 36, 22, [] (Graphics& g, float w, float h) { drawThumb (g, w, h, ThumbState::pressed); } });
    list.push_back ({ "fader_thumb_disabled", 36, 22, [] (Graphics& g, float w, float h) { drawThumb (g, w, h, ThumbState::disabled); } });

    list.push_back ({ "meter_unlit", 6, 200, [] (Graphics& g, float w, float h) { drawMeter (g, w, h, false); } });
    list.push_back ({ "meter_lit", 6, 200, [] (Graphics& g, float w, float h) { drawMeter (g, w, h, true); } });

    list.push_back ({ "meter_reduction_lit", 6, 200, drawReductionMeter });
    list.push_back ({ "threshold_handle", 28, 12, drawThresholdHandle });
    list.push_back ({ "info_icon", 21, 21, drawInfoIcon });
    list.push_back ({ "warning_icon", 21, 21, drawWarningIcon });
    list.push_back ({ "close_icon", 21, 21, drawCloseIcon });

    for (const auto& filter : filterIcons)
    {
        const auto curve = filter.curve;
        list.push_back ({ filter.name, 24, 14, [curve] (Graphics& g, float w, float h) { drawFilterIcon (g, w, h, curve); } });
    }
    return list;
}

} // namespace

const std::vector<PictureRecipe>& allPictures()
{
    static const std::vector<PictureRecipe> pictures = []
    {
        auto list = buildPictures();
        addProcessingPictures (list);
        addTandem6Pictures (list);
        addTandem6WizardPictures (list);
        addTandem2Pictures (list);
        addTandem2SettingsPictures (list);
        addUpdatePictures (list);
        addShellPictures (list);
        return list;
    }();
    return pictures;
}

} // namespace zt::artwork
