// Pictures of the processing windows (equaliser, compressor, expander, ducker).
#include "Pictures.h"

#include <cmath>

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
const Colour orange (0xFFFB7933);
const Colour blue (0xFF2184F5);
const Colour windowGrey (0xFF1F1E1E);
const Colour panelGrey (0xFF282828);
const Colour outlineBlack (0xFF0C0C0C);
const Colour scaleText (0xFFA8A8A8);
// The meter column's face; the opaque scale pictures sit on it and share it.
const Colour columnFace (0xFF2B2B2B);

constexpr float pi = juce::MathConstants<float>::pi;

juce::Font scaleFont (float height)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::plain);
}

void drawText (Graphics& g, const juce::String& text, Rectangle<float> box, juce::Justification j, float height, Colour c)
{
    g.setColour (c);
    g.setFont (scaleFont (height));
    g.drawText (text, box, j, false);
}

// ---- panel backgrounds ---------------------------------------------------------------

// The frame every processing panel shares: a header band, the body and the status band.
void drawPanelFrame (Graphics& g, float w, float h)
{
    g.setColour (panelGrey);
    g.fillRect (0.0f, 0.0f, w, h);

    // Header band with a soft top light and a dark rule under it.
    g.setGradientFill (juce::ColourGradient (Colour (0xFF343434), 0.0f, 0.0f, Colour (0xFF262626), 0.0f, 54.0f, false));
    g.fillRect (0.0f, 0.0f, w, 54.0f);
    g.setColour (Colour (0xFF141414));
    g.fillRect (0.0f, 53.0f, w, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.fillRect (0.0f, 54.0f, w, 1.0f);

    // Status band.
    g.setColour (windowGrey);
    g.fillRect (0.0f, h - 24.0f, w, 24.0f);
    g.setColour (Colour (0xFF141414));
    g.fillRect (0.0f, h - 24.0f, w, 1.0f);
}

// The meter column on the right, set off from the body by a rule and a slightly lighter face.
void drawMeterColumn (Graphics& g, float x, float h)
{
    const float top = 54.0f, bottom = h - 24.0f;
    g.setColour (columnFace);
    g.fillRect (x, top, 945.0f - x, bottom - top);
    g.setColour (Colour (0xFF161616));
    g.fillRect (x, top, 1.0f, bottom - top);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillRect (x + 1.0f, top, 1.0f, bottom - top);
}

// A recessed well around a graph area.
void drawGraphWell (Graphics& g, Rectangle<float> area)
{
    g.setColour (Colour (0xFF101010));
    g.fillRoundedRectangle (area.expanded (4.0f), 4.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawRoundedRectangle (area.expanded (4.5f), 4.5f, 1.0f);
    g.setColour (Colour (0xFF1A1A1A));
    g.fillRect (area);
}

void drawEqualizerBackground (Graphics& g, float w, float h)
{
    drawPanelFrame (g, w, h);
    drawMeterColumn (g, 745.0f, h);

    // The response graph's area; the graph itself draws only its curve.
    const Rectangle<float> area (81.0f, 112.0f, 619.0f, 329.0f);
    drawGraphWell (g, area);

    const auto xOf = [&] (float f) { return area.getX() + (std::log10 (f) - std::log10 (20.0f)) / 3.0f * area.getWidth(); };
    const auto yOf = [&] (float db) { return area.getBottom() - (db + 20.0f) / 40.0f * area.getHeight(); };

    // Frequency grid: every decade's steps faint, the labelled ones brighter.
    for (float decade : { 10.0f, 100.0f, 1000.0f, 10000.0f })
        for (int m = 1; m <= 9; ++m)
        {
            const float f = decade * (float) m;
            if (f < 20.0f || f > 20000.0f)
                continue;
            const bool major = m == 1 || m == 2 || m == 5;
            g.setColour (juce::Colours::white.withAlpha (major ? 0.12f : 0.05f));
            g.fillRect (std::round (xOf (f)), area.getY(), 1.0f, area.getHeight());
        }
    struct Mark { float f; const char* text; };
    for (auto mark : { Mark { 20.0f, "20" }, Mark { 50.0f, "50" }, Mark { 100.0f, "100" }, Mark { 200.0f, "200" },
                       Mark { 500.0f, "500" }, Mark { 1000.0f, "1k" }, Mark { 2000.0f, "2k" }, Mark { 5000.0f, "5k" },
                       Mark { 10000.0f, "10k" }, Mark { 20000.0f, "20k" } })
        drawText (g, mark.text, { xOf (mark.f) - 20.0f, area.getBottom() + 6.0f, 40.0f, 14.0f }, juce::Justification::centred,
                  12.0f, scaleText);
    drawText (g, "Hz", { area.getX() - 44.0f, area.getBottom() + 6.0f, 34.0f, 14.0f }, juce::Justification::centredRight,
              12.0f, scaleText);

    // Gain grid every 5 dB, 0 dB stronger.
    for (int db = -20; db <= 20; db += 5)
    {
        const float y = std::round (yOf ((float) db));
        g.setColour (juce::Colours::white.withAlpha (db == 0 ? 0.22f : 0.07f));
        g.fillRect (area.getX(), juce::jlimit (area.getY(), area.getBottom() - 1.0f, y), area.getWidth(), 1.0f);
        if (db % 10 == 0)
            drawText (g, (db > 0 ? "+" : "") + juce::String (db), { area.getX() - 44.0f, y - 7.0f, 34.0f, 14.0f },
                      juce::Justification::centredRight, 12.0f, scaleText);
    }
    drawText (g, "dB", { area.getX() - 44.0f, area.getY() - 26.0f, 34.0f, 14.0f }, juce::Justification::centredRight, 12.0f,
              scaleText);

    // The band strips' row, ruled off below the frequency labels.
    g.setColour (Colour (0xFF161616));
    g.fillRect (0.0f, 467.0f, 745.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillRect (0.0f, 468.0f, 745.0f, 1.0f);
    for (int i = 1; i < 4; ++i)
    {
        const float x = 10.0f + (float) i * 178.0f;
        g.setColour (Colour (0xFF1E1E1E));
        g.fillRect (x, 476.0f, 1.0f, 76.0f);
    }
}

void drawDynamicsBackground (Graphics& g, float w, float h)
{
    drawPanelFrame (g, w, h);
    drawMeterColumn (g, 752.0f, h);

    // The level graph paints itself; around it a well and its dB scale.
    const Rectangle<float> area (92.0f, 91.0f, 588.0f, 315.0f);
    drawGraphWell (g, area);
    for (int db = 0; db >= -60; db -= 12)
    {
        const float y = area.getBottom() - ((float) db + 66.0f) / 66.0f * area.getHeight();
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.fillRect (area.getX() - 9.0f, std::round (y), 5.0f, 1.0f);
        drawText (g, juce::String (db), { area.getX() - 50.0f, y - 7.0f, 38.0f, 14.0f }, juce::Justification::centredRight,
                  12.0f, scaleText);
    }
    drawText (g, "dB", { area.getX() - 50.0f, area.getY() - 24.0f, 38.0f, 14.0f }, juce::Justification::centredRight, 12.0f,
              scaleText);

    // The knob row.
    g.setColour (Colour (0xFF161616));
    g.fillRect (0.0f, 431.0f, 752.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillRect (0.0f, 432.0f, 752.0f, 1.0f);
}

// ---- on/off button -------------------------------------------------------------------

enum class PowerState { normal, down, over, on };

void drawPowerButton (Graphics& g, float w, float h, PowerState state)
{
    const auto body = Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f);
    const auto centre = body.getCentre();
    const float r = body.getWidth() * 0.5f;

    Colour top (0xFF4A4A4A), bottom (0xFF2A2A2A);
    if (state == PowerState::over)
        top = Colour (0xFF5A5A5A), bottom = Colour (0xFF363636);
    else if (state == PowerState::down)
        top = Colour (0xFF1C1C1C), bottom = Colour (0xFF2A2A2A);
    else if (state == PowerState::on)
        top = Colour (0xFF3E4A1C), bottom = Colour (0xFF1E250C);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, h, false));
    g.fillEllipse (body);
    if (state == PowerState::on)
    {
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.45f), centre.x, centre.y, accent.withAlpha (0.0f),
                                                 centre.x + r, centre.y, true));
        g.fillEllipse (body);
    }
    g.setColour (state == PowerState::on ? accent : outlineBlack);
    g.drawEllipse (body, 1.0f);

    const Colour glyph = state == PowerState::on     ? accent
                         : state == PowerState::over ? Colour (0xFFFFFFFF)
                         : state == PowerState::down ? Colour (0xFFA0A0A0)
                                                     : Colour (0xFFC8C8C8);
    const float gr = r * 0.48f;
    Path arc;
    arc.addCentredArc (centre.x, centre.y + 0.6f, gr, gr, 0.0f, 0.22f * pi, 1.78f * pi, true);
    g.setColour (glyph);
    g.strokePath (arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine (centre.x, centre.y - gr - 1.2f, centre.x, centre.y, 1.6f);
}

// ---- knob ----------------------------------------------------------------------------

void drawBigKnob (Graphics& g, float w, float h)
{
    const float cx = w * 0.5f, cy = h * 0.5f;

    // Scale ring of dots over the knob's travel, -141 to +141 degrees.
    constexpr int dots = 21;
    for (int i = 0; i < dots; ++i)
    {
        const float a = juce::degreesToRadians (-141.0f + 282.0f * (float) i / (float) (dots - 1));
        const float rr = w * 0.5f - 4.0f;
        const bool major = i % 5 == 0;
        g.setColour (major ? Colour (0xFF9A9A9A) : Colour (0xFF5A5A5A));
        const float d = major ? 2.6f : 1.8f;
        g.fillEllipse (cx + rr * std::sin (a) - d * 0.5f, cy - rr * std::cos (a) - d * 0.5f, d, d);
    }

    const float r = w * 0.5f - 13.0f;
    g.setGradientFill (juce::ColourGradient (Colour (0xA0000000), cx, cy + 3.0f, Colour (0x00000000), cx, cy + r + 6.0f, true));
    g.fillEllipse (cx - r - 4.0f, cy - r, (r + 4.0f) * 2.0f, (r + 4.0f) * 2.0f);

    // Knurled skirt.
    g.setColour (Colour (0xFF141414));
    g.fillEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f);
    g.setColour (Colour (0xFF2C2C2C));
    constexpr int ridges = 72;
    for (int i = 0; i < ridges; ++i)
    {
        const float a = (float) i * 2.0f * pi / (float) ridges;
        g.drawLine (cx + (r - 4.0f) * std::sin (a), cy - (r - 4.0f) * std::cos (a), cx + (r - 1.0f) * std::sin (a),
                    cy - (r - 1.0f) * std::cos (a), 0.7f);
    }

    // Cap lit from above, with a thin accent-free rim.
    const float capR = r - 5.0f;
    g.setGradientFill (juce::ColourGradient (Colour (0xFF575757), cx, cy - capR, Colour (0xFF1C1C1C), cx, cy + capR, false));
    g.fillEllipse (cx - capR, cy - capR, capR * 2.0f, capR * 2.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFF383838), cx, cy - capR * 0.4f, Colour (0xFF242424), cx, cy + capR, true));
    g.fillEllipse (cx - capR + 2.5f, cy - capR + 2.5f, (capR - 2.5f) * 2.0f, (capR - 2.5f) * 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    Path rim;
    rim.addCentredArc (cx, cy, capR - 0.5f, capR - 0.5f, 0.0f, -0.4f * pi, 0.4f * pi, true);
    g.strokePath (rim, juce::PathStrokeType (1.0f));
    g.setColour (Colour (0xFF060606));
    g.drawEllipse (cx - r + 0.5f, cy - r + 0.5f, r * 2.0f - 1.0f, r * 2.0f - 1.0f, 1.0f);
}

// ---- meters --------------------------------------------------------------------------

void drawTrack (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFF0C0C0C));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);
    g.setColour (Colour (0xFF1C1C1C));
    g.fillRect (2.0f, 2.0f, w - 4.0f, h - 4.0f);
    // Faint segment lines, one every 3 pixels, so the unlit bar reads as a meter.
    g.setColour (Colour (0xFF0C0C0C));
    for (float y = 4.0f; y < h - 2.0f; y += 3.0f)
        g.fillRect (2.0f, y, w - 4.0f, 1.0f);
}

void drawLitBar (Graphics& g, float w, float h, const juce::ColourGradient& fill)
{
    g.setColour (Colour (0xFF0C0C0C));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);
    g.setGradientFill (fill);
    g.fillRect (2.0f, 2.0f, w - 4.0f, h - 4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.25f), w * 0.5f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), 2.0f, 0.0f, true));
    g.fillRect (2.0f, 2.0f, w - 4.0f, h - 4.0f);
    g.setColour (Colour (0x800C0C0C));
    for (float y = 4.0f; y < h - 2.0f; y += 3.0f)
        g.fillRect (2.0f, y, w - 4.0f, 1.0f);
}

void drawLevelBar (Graphics& g, float w, float h)
{
    // -60 to 0 dB over the height: red above -6 dB, yellow above -18 dB, green below.
    juce::ColourGradient bar (Colour (0xFFFF2A1A), 0.0f, 0.0f, accentDark, 0.0f, h, false);
    bar.addColour (0.09, Colour (0xFFFF2A1A));
    bar.addColour (0.11, Colour (0xFFF2C200));
    bar.addColour (0.28, Colour (0xFFF2C200));
    bar.addColour (0.31, accent);
    drawLitBar (g, w, h, bar);
}

void drawReductionBar (Graphics& g, float w, float h, Colour colour)
{
    drawLitBar (g, w, h, juce::ColourGradient (colour.brighter (0.2f), 0.0f, 0.0f, colour.darker (0.5f), 0.0f, h, false));
}

// A dB scale for meters 293 pixels high, its ticks level with the meter's rows:
// `meterTop` is where the meter's first row lies in the picture.
void drawMeterScale (Graphics& g, float w, float h, bool ticksOnRight, float meterTop, bool withNumbers)
{
    g.setColour (columnFace);
    g.fillRect (0.0f, 0.0f, w, h);
    for (int db = 0; db >= -60; db -= 6)
    {
        const float y = meterTop + (float) -db / 60.0f * 292.0f;
        const bool labelled = db % 12 == 0;
        g.setColour (Colour (labelled ? 0xFF8A8A8A : 0xFF555555));
        const float len = labelled ? 4.0f : 2.5f;
        g.fillRect (ticksOnRight ? w - len : 0.0f, std::round (y), len, 1.0f);
        if (withNumbers && labelled)
            drawText (g, juce::String (-db), { ticksOnRight ? 0.0f : len + 3.0f, y - 6.0f, w - len - 3.0f, 12.0f },
                      ticksOnRight ? juce::Justification::centredRight : juce::Justification::centredLeft, 9.5f, scaleText);
    }
}

// The equaliser's scale between its two meters: ticks on both edges, numbers between.
void drawEqualizerScale (Graphics& g, float w, float h)
{
    g.setColour (columnFace);
    g.fillRect (0.0f, 0.0f, w, h);
    for (int db = 0; db >= -60; db -= 6)
    {
        const float y = 5.0f + (float) -db / 60.0f * 292.0f;
        const bool labelled = db % 12 == 0;
        g.setColour (Colour (labelled ? 0xFF8A8A8A : 0xFF555555));
        const float len = labelled ? 4.0f : 2.5f;
        g.fillRect (0.0f, std::round (y), len, 1.0f);
        g.fillRect (w - len, std::round (y), len, 1.0f);
        if (labelled)
            drawText (g, juce::String (-db), { 0.0f, y - 6.0f, w, 12.0f }, juce::Justification::centred, 9.5f, scaleText);
    }
}

// ---- threshold thumb and band points -------------------------------------------------

void drawThresholdThumb (Graphics& g, float w, float h)
{
    // An arrow-shaped grip pointing left at the threshold line.
    Path grip;
    grip.startNewSubPath (1.0f, h * 0.5f);
    grip.lineTo (9.0f, 2.0f);
    grip.lineTo (w - 2.0f, 2.0f);
    grip.lineTo (w - 2.0f, h - 2.0f);
    grip.lineTo (9.0f, h - 2.0f);
    grip.closeSubPath();
    const auto rounded = grip.createPathWithRoundedCorners (3.0f);
    g.setColour (Colour (0x90000000));
    g.fillPath (rounded, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setGradientFill (juce::ColourGradient (Colour (0xFFEDEDED), 0.0f, 0.0f, Colour (0xFFB0B0B0), 0.0f, h, false));
    g.fillPath (rounded);
    g.setColour (outlineBlack);
    g.strokePath (rounded, juce::PathStrokeType (1.0f));
    g.setColour (Colour (0xFF5A5A5A));
    for (float dy : { -4.0f, 0.0f, 4.0f })
        g.drawLine (11.0f, h * 0.5f + dy, w - 6.0f, h * 0.5f + dy, 1.0f);
}

enum class PointState { normal, dragging, disabled };

void drawBandPoint (Graphics& g, float w, float h, PointState state)
{
    const auto body = Rectangle<float> (2.0f, 2.0f, w - 4.0f, h - 4.0f);
    const Colour ring = state == PointState::disabled ? Colour (0xFF6A6A6A) : accent;
    if (state == PointState::dragging)
    {
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.55f), w * 0.5f, h * 0.5f, accent.withAlpha (0.0f),
                                                 w, h * 0.5f, true));
        g.fillEllipse (0.0f, 0.0f, w, h);
    }
    g.setColour (Colour (0xE0181818));
    g.fillEllipse (body);
    g.setColour (state == PointState::dragging ? accent.withAlpha (0.35f) : Colour (0x00000000));
    g.fillEllipse (body.reduced (2.0f));
    g.setColour (ring);
    g.drawEllipse (body, state == PointState::dragging ? 2.2f : 1.6f);
}

} // namespace

void addProcessingPictures (std::vector<PictureRecipe>& list)
{
    list.push_back ({ "proc_background_equalizer", 945, 593, drawEqualizerBackground });
    list.push_back ({ "proc_background_dynamics", 945, 593, drawDynamicsBackground });

    struct PowerLook { const char* name; PowerState state; };
    for (auto look : { PowerLook { "proc_power_normal", PowerState::normal }, PowerLook { "proc_power_down", PowerState::down },
                       PowerLook { "proc_power_over", PowerState::over }, PowerLook { "proc_power_on", PowerState::on } })
    {
        const auto state = look.state;
        list.push_back ({ look.name, 25, 25, [state] (Graphics& g, float w, float h) { drawPowerButton (g, w, h, state); } });
    }

    list.push_back ({ "proc_knob", 112, 112, drawBigKnob });

    list.push_back ({ "proc_meter_track", 13, 293, drawTrack });
    list.push_back ({ "proc_meter_lit", 13, 293, drawLevelBar });
    list.push_back ({ "proc_meter_compressor_lit", 13, 293, [] (Graphics& g, float w, float h) { drawReductionBar (g, w, h, orange); } });
    list.push_back ({ "proc_meter_expander_lit", 13, 293, [] (Graphics& g, float w, float h) { drawReductionBar (g, w, h, blue); } });

    list.push_back ({ "proc_scale_equalizer", 41, 303, drawEqualizerScale });
    list.push_back ({ "proc_scale_left", 21, 301, [] (Graphics& g, float w, float h) { drawMeterScale (g, w, h, false, 4.0f, true); } });
    list.push_back ({ "proc_scale_right", 14, 301, [] (Graphics& g, float w, float h) { drawMeterScale (g, w, h, true, 4.0f, false); } });

    list.push_back ({ "proc_threshold_thumb", 27, 29, drawThresholdThumb });

    struct PointLook { const char* name; PointState state; };
    for (auto look : { PointLook { "proc_point_normal", PointState::normal }, PointLook { "proc_point_dragging", PointState::dragging },
                       PointLook { "proc_point_disabled", PointState::disabled } })
    {
        const auto state = look.state;
        list.push_back ({ look.name, 29, 29, [state] (Graphics& g, float w, float h) { drawBandPoint (g, w, h, state); } });
    }
}

} // namespace zt::artwork
