// Pictures of the two-channel screen, its measurement and power-cycle windows and tour.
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

constexpr float pi = juce::MathConstants<float>::pi;
const Colour accent (0xFF96BE0D);
const Colour accentDark (0xFF5F7A06);
const Colour muteRed (0xFFD2321E);
const Colour iconGrey (0xFFC8C8C8);
const Colour edge (0xFF0C0C0C);

// ---- panels ---------------------------------------------------------------------------

void drawPanel (Graphics& g, float w, float h, Colour top, Colour bottom)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawLine (1.0f, 0.5f, w - 1.0f, 0.5f, 1.0f);
    g.setColour (edge);
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);
}

// A strip with a recessed well behind its scale and meters.
void drawStrip (Graphics& g, float w, float h, float wellX, float wellWidth)
{
    drawPanel (g, w, h, Colour (0xFF2B2B2B), Colour (0xFF1F1F1F));
    g.setColour (Colour (0x30000000));
    g.fillRoundedRectangle (wellX, 40.0f, wellWidth, 212.0f, 3.0f);
}

void drawHeader (Graphics& g, float w, float h)
{
    drawPanel (g, w, h, Colour (0xFF303030), Colour (0xFF1B1B1B));
    g.setColour (accent);
    g.fillRect (0.0f, h - 2.0f, w, 2.0f);
}

void drawLogo (Graphics& g, float w, float h)
{
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (h * 0.78f, juce::Font::bold));
    g.drawText ("VARSEL", Rectangle<float> (0.0f, 0.0f, w * 0.34f, h), juce::Justification::centredLeft, false);
    g.setColour (accent);
    g.fillRect (w * 0.35f, h * 0.15f, 2.0f, h * 0.7f);
    g.setColour (iconGrey);
    g.setFont (juce::Font (h * 0.62f));
    g.drawText ("ZENTROP  |  TANDEM 2", Rectangle<float> (w * 0.38f, 0.0f, w * 0.62f, h), juce::Justification::centredLeft, false);
}

// ---- keys -----------------------------------------------------------------------------

enum class KeyState { normal, down, over, on };

struct KeyLook
{
    const char* suffix;
    KeyState state;
};

const KeyLook keyLooks[] = { { "normal", KeyState::normal }, { "down", KeyState::down }, { "over", KeyState::over }, { "on", KeyState::on } };

using Glyph = void (*) (Graphics&, Rectangle<float>, Colour);

void drawKeyBody (Graphics& g, float w, float h, KeyState state, Colour onColour)
{
    const auto body = Rectangle<float> (0.5f, 0.5f, w - 1.0f, h - 1.0f);
    const float corner = juce::jmin (4.0f, h * 0.2f);
    Colour top (0xFF474747), bottom (0xFF2D2D2D);
    if (state == KeyState::over)
        top = Colour (0xFF575757), bottom = Colour (0xFF393939);
    else if (state == KeyState::down)
        top = Colour (0xFF1E1E1E), bottom = Colour (0xFF2A2A2A);
    else if (state == KeyState::on)
        top = onColour.brighter (0.15f), bottom = onColour.darker (0.35f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, h, false));
    g.fillRoundedRectangle (body, corner);
    if (state != KeyState::down)
    {
        g.setColour (juce::Colours::white.withAlpha (state == KeyState::on ? 0.25f : 0.1f));
        g.drawLine (corner, 1.5f, w - corner, 1.5f, 1.0f);
    }
    g.setColour (edge);
    g.drawRoundedRectangle (body, corner, 1.0f);
}

Colour glyphColour (KeyState state)
{
    return state == KeyState::on ? Colour (0xFF101010) : state == KeyState::over ? juce::Colours::white : iconGrey;
}

void glyphNone (Graphics&, Rectangle<float>, Colour) {}

void glyphLowCut (Graphics& g, Rectangle<float> b, Colour c)
{
    Path p;
    p.startNewSubPath (b.getX(), b.getBottom());
    p.quadraticTo (b.getX() + b.getWidth() * 0.3f, b.getY() + b.getHeight() * 0.2f, b.getX() + b.getWidth() * 0.55f, b.getY() + b.getHeight() * 0.2f);
    p.lineTo (b.getRight(), b.getY() + b.getHeight() * 0.2f);
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void glyphClipGuard (Graphics& g, Rectangle<float> b, Colour c)
{
    // A shield.
    Path p;
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    p.startNewSubPath (x + w * 0.5f, y);
    p.lineTo (x + w * 0.92f, y + h * 0.18f);
    p.quadraticTo (x + w * 0.9f, y + h * 0.75f, x + w * 0.5f, y + h);
    p.quadraticTo (x + w * 0.1f, y + h * 0.75f, x + w * 0.08f, y + h * 0.18f);
    p.closeSubPath();
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (1.4f));
    g.drawLine (x + w * 0.3f, y + h * 0.5f, x + w * 0.7f, y + h * 0.5f, 1.4f);
}

void glyphPhantom (Graphics& g, Rectangle<float> b, Colour c)
{
    g.setColour (c);
    g.setFont (juce::Font (b.getHeight() * 0.95f, juce::Font::bold));
    g.drawText ("48V", b.expanded (4.0f, 0.0f), juce::Justification::centred, false);
}

void glyphMicrophone (Graphics& g, Rectangle<float> b, Colour c)
{
    const float w = b.getWidth(), h = b.getHeight();
    const float cw = juce::jmin (w * 0.5f, h * 0.35f);
    g.setColour (c);
    g.fillRoundedRectangle (b.getCentreX() - cw * 0.5f, b.getY(), cw, h * 0.6f, cw * 0.5f);
    Path cup;
    cup.addCentredArc (b.getCentreX(), b.getY() + h * 0.45f, cw * 0.9f, h * 0.25f, 0.0f, pi * 0.5f, pi * 1.5f, true);
    g.strokePath (cup, juce::PathStrokeType (1.2f));
    g.drawLine (b.getCentreX(), b.getY() + h * 0.7f, b.getCentreX(), b.getBottom(), 1.2f);
}

void glyphGuitar (Graphics& g, Rectangle<float> b, Colour c)
{
    const float w = b.getWidth(), h = b.getHeight();
    g.setColour (c);
    g.fillEllipse (b.getX(), b.getY() + h * 0.45f, w * 0.55f, h * 0.55f);
    g.fillEllipse (b.getX() + w * 0.12f, b.getY() + h * 0.3f, w * 0.4f, h * 0.4f);
    g.drawLine (b.getX() + w * 0.35f, b.getY() + h * 0.65f, b.getRight(), b.getY(), 2.0f);
}

void drawKey (Graphics& g, float w, float h, KeyState state, Glyph glyph, Colour onColour)
{
    drawKeyBody (g, w, h, state, onColour);
    const float side = juce::jmin (w, h) * 0.62f;
    glyph (g, Rectangle<float> (side, side).withCentre ({ w * 0.5f, h * 0.5f }), glyphColour (state));
}

struct KeySet
{
    const char* name;
    int width;
    int height;
    Glyph glyph;
    Colour onColour;
};

const KeySet keySets[] = {
    { "t2_key_lowcut", 31, 22, glyphLowCut, accent },
    { "t2_key_clipguard", 31, 22, glyphClipGuard, accent },
    { "t2_key_phantom", 31, 22, glyphPhantom, Colour (0xFFE08A1E) },
    { "t2_key_monitor_mic", 23, 22, glyphMicrophone, accent },
    { "t2_key_monitor_inst", 23, 22, glyphGuitar, accent },
    { "t2_text43", 43, 22, glyphNone, accent },
    { "t2_text63", 63, 22, glyphNone, accent },
    { "t2_mute69", 69, 26, glyphNone, muteRed },
    { "t2_key55", 55, 26, glyphNone, muteRed },
    { "t2_key77", 77, 22, glyphNone, accent },
};

void drawSettingsButton (Graphics& g, float w, float h, KeyState state)
{
    const float cx = w * 0.5f, cy = h * 0.5f, r = juce::jmin (w, h) * 0.42f;
    g.setColour (state == KeyState::down ? Colour (0xFF1E1E1E) : state == KeyState::over ? Colour (0xFF454545) : Colour (0xFF333333));
    g.fillEllipse (cx - r - 1.5f, cy - r - 1.5f, 2.0f * r + 3.0f, 2.0f * r + 3.0f);
    Path gear;
    constexpr int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i)
    {
        const float a = (float) i * pi / teeth;
        const float rr = i % 2 == 0 ? r * 0.78f : r * 0.6f;
        const auto p = juce::Point<float> (cx + rr * std::sin (a), cy - rr * std::cos (a));
        if (i == 0)
            gear.startNewSubPath (p);
        else
            gear.lineTo (p);
    }
    gear.closeSubPath();
    gear.addEllipse (cx - r * 0.25f, cy - r * 0.25f, r * 0.5f, r * 0.5f);
    gear.setUsingNonZeroWinding (false);
    g.setColour (state == KeyState::over ? juce::Colours::white : iconGrey);
    g.fillPath (gear);
}

// ---- knobs, meters, fader -------------------------------------------------------------

void drawKnob (Graphics& g, float w, float h, float diameter)
{
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float r = diameter * 0.5f;
    // The scale around the knob.
    g.setColour (Colour (0xFF5A5A5A));
    constexpr int marks = 21;
    const float from = juce::degreesToRadians (-141.0f), to = juce::degreesToRadians (141.0f);
    for (int i = 0; i < marks; ++i)
    {
        const float a = from + (to - from) * (float) i / (float) (marks - 1);
        const float r1 = r + 5.0f, r2 = r + (i % 5 == 0 ? 9.0f : 7.0f);
        g.drawLine (cx + r1 * std::sin (a), cy - r1 * std::cos (a), cx + r2 * std::sin (a), cy - r2 * std::cos (a), 1.0f);
    }
    g.setGradientFill (juce::ColourGradient (Colour (0x90000000), cx, cy + 2.0f, Colour (0x00000000), cx, cy + r + 4.0f, true));
    g.fillEllipse (cx - r - 2.0f, cy - r, (r + 2.0f) * 2.0f, (r + 2.0f) * 2.0f);
    g.setColour (Colour (0xFF151515));
    g.fillEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f);
    const float capR = r - 3.0f;
    g.setGradientFill (juce::ColourGradient (Colour (0xFF565656), cx, cy - capR, Colour (0xFF1C1C1C), cx, cy + capR, false));
    g.fillEllipse (cx - capR, cy - capR, capR * 2.0f, capR * 2.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFF383838), cx, cy - capR * 0.3f, Colour (0xFF242424), cx, cy + capR, true));
    g.fillEllipse (cx - capR + 2.0f, cy - capR + 2.0f, (capR - 2.0f) * 2.0f, (capR - 2.0f) * 2.0f);
    g.setColour (Colour (0xFF070707));
    g.drawEllipse (cx - r + 0.5f, cy - r + 0.5f, r * 2.0f - 1.0f, r * 2.0f - 1.0f, 1.0f);
}

void drawMeter (Graphics& g, float w, float h, bool lit)
{
    g.setColour (Colour (0xFF0E0E0E));
    g.fillRect (0.0f, 0.0f, w, h);
    juce::ColourGradient bar (Colour (0xFFFF2A1A), 0.0f, 0.0f, accentDark, 0.0f, h, false);
    bar.addColour (0.08, Colour (0xFFFF2A1A));
    bar.addColour (0.12, Colour (0xFFF2C200));
    bar.addColour (0.28, Colour (0xFFF2C200));
    bar.addColour (0.34, accent);
    if (! lit)
        for (int i = 0; i < bar.getNumColours(); ++i)
            bar.setColour (i, bar.getColour (i).withMultipliedBrightness (0.18f).withMultipliedSaturation (0.5f));
    g.setGradientFill (bar);
    g.fillRect (1.0f, 1.0f, w - 2.0f, h - 2.0f);
}

void drawLevelScale (Graphics& g, float w, float h)
{
    // dB marks every 10 dB from 0 (top) to -60 (bottom), a label at every 20 dB.
    g.setColour (Colour (0xFF808080));
    for (int db = 0; db <= 60; db += 5)
    {
        const float y = 1.0f + (h - 2.0f) * (float) db / 60.0f;
        g.drawLine (w - (db % 10 == 0 ? 4.0f : 2.0f), y, w, y, 1.0f);
    }
}

void drawFaderTrack (Graphics& g, float w, float h, Colour fill)
{
    g.setColour (fill);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, w * 0.5f);
}

void drawFaderThumb (Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xFFEDEDED), 0.0f, 0.0f, Colour (0xFFA8A8A8), 0.0f, h, false));
    g.fillRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 2.0f);
    g.setColour (Colour (0xFF303030));
    g.fillRect (3.0f, h * 0.5f - 0.5f, w - 6.0f, 1.0f);
}

// ---- icons ----------------------------------------------------------------------------

void drawSpeakerIcon (Graphics& g, float w, float h)
{
    Path p;
    p.addRectangle (1.0f, h * 0.32f, w * 0.2f, h * 0.36f);
    p.startNewSubPath (w * 0.2f, h * 0.32f);
    p.lineTo (w * 0.48f, 1.0f);
    p.lineTo (w * 0.48f, h - 1.0f);
    p.lineTo (w * 0.2f, h * 0.68f);
    p.closeSubPath();
    g.setColour (iconGrey);
    g.fillPath (p);
    for (int i = 1; i <= 2; ++i)
    {
        Path wave;
        const float r = h * 0.22f * (float) i;
        wave.addCentredArc (w * 0.5f, h * 0.5f, r, r, 0.0f, pi * 0.22f, pi * 0.78f, true);
        g.strokePath (wave, juce::PathStrokeType (1.6f));
    }
}

void drawHeadphoneIcon (Graphics& g, float w, float h)
{
    g.setColour (iconGrey);
    Path band;
    band.addCentredArc (w * 0.5f, h * 0.55f, w * 0.42f, h * 0.45f, 0.0f, -pi * 0.5f, pi * 0.5f, true);
    g.strokePath (band, juce::PathStrokeType (2.0f));
    g.fillRoundedRectangle (0.5f, h * 0.55f, w * 0.24f, h * 0.42f, 2.0f);
    g.fillRoundedRectangle (w * 0.76f - 0.5f, h * 0.55f, w * 0.24f, h * 0.42f, 2.0f);
}

void drawLoopbackIcon (Graphics& g, float w, float h)
{
    g.setColour (iconGrey);
    g.drawRoundedRectangle (1.5f, 1.5f, w * 0.62f, h * 0.62f, 2.0f, 1.5f);
    Path arrow;
    arrow.addCentredArc (w * 0.55f, h * 0.55f, w * 0.3f, h * 0.35f, 0.0f, pi * 0.1f, pi * 0.9f, true);
    g.strokePath (arrow, juce::PathStrokeType (1.6f));
    Path head;
    head.addTriangle (w * 0.2f, h * 0.55f, w * 0.32f, h * 0.78f, w * 0.1f, h * 0.78f);
    g.fillPath (head);
}

void drawMicIcon (Graphics& g, float w, float h) { glyphMicrophone (g, { 0.0f, 0.0f, w, h }, iconGrey); }
void drawInstrumentIcon (Graphics& g, float w, float h) { glyphGuitar (g, { 1.0f, 1.0f, w - 2.0f, h - 2.0f }, iconGrey); }

void drawMonitorIcon (Graphics& g, float w, float h)
{
    drawHeadphoneIcon (g, w * 0.6f, h);
    g.setColour (accent);
    g.fillEllipse (w * 0.68f, h * 0.35f, w * 0.28f, w * 0.28f);
}

void drawMixIcon (Graphics& g, float w, float h)
{
    g.setColour (iconGrey);
    for (int i = 0; i < 3; ++i)
    {
        const float x = w * (0.2f + 0.3f * (float) i);
        g.drawLine (x, 1.0f, x, h - 1.0f, 1.0f);
        g.fillRoundedRectangle (x - 3.0f, h * (0.25f + 0.2f * (float) i), 6.0f, 4.0f, 1.0f);
    }
}

void drawAutoGain (Graphics& g, float w, float h, bool over)
{
    // A small "A" in a ring: the input finds its own gain.
    g.setColour (over ? accent : Colour (0xFF9A9A9A));
    g.drawEllipse (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.3f);
    g.setFont (juce::Font (h * 0.62f, juce::Font::bold));
    g.drawText ("A", Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, false);
}

// ---- windows --------------------------------------------------------------------------

void drawMeasurementBackground (Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xFF262626), w * 0.5f, h * 0.45f, Colour (0xFF161616), 0.0f, h, true));
    g.fillRect (0.0f, 0.0f, w, h);
    // Faint concentric rings behind the countdown.
    g.setColour (accent.withAlpha (0.05f));
    for (int i = 1; i <= 5; ++i)
    {
        const float r = 90.0f + 40.0f * (float) i;
        g.drawEllipse (w * 0.5f - r, 310.0f - r, 2.0f * r, 2.0f * r, 1.5f);
    }
}

void drawPowerCycle (Graphics& g, float w, float h)
{
    const float cx = w * 0.5f, cy = h * 0.5f, r = w * 0.36f;
    g.setColour (accent);
    Path arc;
    arc.addCentredArc (cx, cy, r, r, 0.0f, pi * 0.2f, pi * 1.8f, true);
    g.strokePath (arc, juce::PathStrokeType (w * 0.08f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine (cx, cy - r * 1.15f, cx, cy - r * 0.2f, w * 0.08f);
}

} // namespace

void addTandem2Pictures (std::vector<PictureRecipe>& list)
{
    list.push_back ({ "t2_header", 773, 50, drawHeader });
    list.push_back ({ "t2_logo", 390, 28, drawLogo });
    list.push_back ({ "t2_caption", 332, 31, [] (Graphics& g, float w, float h) { drawPanel (g, w, h, Colour (0xFF363636), Colour (0xFF2A2A2A)); } });
    list.push_back ({ "t2_statusbar", 773, 23, [] (Graphics& g, float w, float h) { drawPanel (g, w, h, Colour (0xFF1E1E1E), Colour (0xFF181818)); } });
    const auto inputStrip = [] (Graphics& g, float w, float h) { drawStrip (g, w, h, 1.0f, 30.0f); };
    list.push_back ({ "t2_strip_mic", 166, 292, inputStrip });
    list.push_back ({ "t2_strip_inst", 166, 292, inputStrip });
    list.push_back ({ "t2_strip_output", 92, 292, [] (Graphics& g, float w, float h) { drawStrip (g, w, h, 19.0f, 42.0f); } });
    list.push_back ({ "t2_strip_monitor", 165, 292, [] (Graphics& g, float w, float h) { drawPanel (g, w, h, Colour (0xFF2B2B2B), Colour (0xFF1F1F1F)); } });

    for (const auto& set : keySets)
        for (const auto& look : keyLooks)
        {
            const auto state = look.state;
            const auto glyph = set.glyph;
            const auto on = set.onColour;
            list.push_back ({ std::string (set.name) + "_" + look.suffix, set.width, set.height,
                              [state, glyph, on] (Graphics& g, float w, float h) { drawKey (g, w, h, state, glyph, on); } });
        }
    for (const auto& look : keyLooks)
    {
        const auto state = look.state;
        list.push_back ({ std::string ("t2_settings_") + look.suffix, 33, 33, [state] (Graphics& g, float w, float h) { drawSettingsButton (g, w, h, state); } });
    }

    list.push_back ({ "t2_knob", 92, 94, [] (Graphics& g, float w, float h) { drawKnob (g, w, h, 62.0f); } });
    list.push_back ({ "t2_knob_balance", 112, 110, [] (Graphics& g, float w, float h) { drawKnob (g, w, h, 76.0f); } });
    list.push_back ({ "t2_meter_unlit", 9, 198, [] (Graphics& g, float w, float h) { drawMeter (g, w, h, false); } });
    list.push_back ({ "t2_meter_lit", 9, 198, [] (Graphics& g, float w, float h) { drawMeter (g, w, h, true); } });
    list.push_back ({ "t2_level_scale", 13, 196, drawLevelScale });
    list.push_back ({ "t2_fader_track", 4, 198, [] (Graphics& g, float w, float h) { drawFaderTrack (g, w, h, Colour (0xFF0A0A0A)); } });
    list.push_back ({ "t2_fader_fill", 4, 198, [] (Graphics& g, float w, float h) { drawFaderTrack (g, w, h, accent); } });
    list.push_back ({ "t2_fader_thumb", 21, 8, drawFaderThumb });

    list.push_back ({ "t2_icon_mic", 10, 27, drawMicIcon });
    list.push_back ({ "t2_icon_inst", 27, 25, drawInstrumentIcon });
    list.push_back ({ "t2_icon_loopback", 32, 22, drawLoopbackIcon });
    list.push_back ({ "t2_icon_speaker", 30, 22, drawSpeakerIcon });
    list.push_back ({ "t2_icon_headphone", 21, 25, drawHeadphoneIcon });
    list.push_back ({ "t2_icon_monitor", 28, 24, drawMonitorIcon });
    list.push_back ({ "t2_icon_mix", 31, 20, drawMixIcon });
    list.push_back ({ "t2_autogain", 19, 21, [] (Graphics& g, float w, float h) { drawAutoGain (g, w, h, false); } });
    list.push_back ({ "t2_autogain_over", 20, 22, [] (Graphics& g, float w, float h) { drawAutoGain (g, w, h, true); } });

    list.push_back ({ "t2_measure_background", 945, 593, drawMeasurementBackground });
    list.push_back ({ "t2_powercycle", 255, 255, drawPowerCycle });
}

} // namespace zt::artwork
