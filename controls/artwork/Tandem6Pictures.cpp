// Pictures of the six-channel screen, its settings window and tour. Keys, knobs, faders
// and meters reuse the control library's drawings at this screen's sizes, so the screen
// keeps the library's look; backgrounds, scales, captions and indicators are drawn here.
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
const Colour stripTop (0xFF303030);
const Colour stripBottom (0xFF222222);
const Colour edge (0xFF0A0A0A);
const Colour scaleText (0xFF9A9A9A);

using Draw = std::function<void (Graphics&, float, float)>;

// The drawing of a picture the list already holds (the control library's own).
Draw drawingOf (const std::vector<PictureRecipe>& list, const std::string& name)
{
    for (const auto& recipe : list)
        if (recipe.name == name)
            return recipe.draw;
    return [] (Graphics&, float, float) {};
}

const char* const keyStates[] = { "normal", "down", "over", "on" };

// Adds the four states of a library key at another size under a name of this screen.
void addKeys (std::vector<PictureRecipe>& list, const std::string& name, const char* symbol, int w, int h)
{
    for (const char* state : keyStates)
        list.push_back ({ name + "_" + state, w, h, drawingOf (list, std::string ("key_") + symbol + "_" + state) });
}

// A blank key with a letter on it, lit in the accent colour when on.
void addLetterKeys (std::vector<PictureRecipe>& list, const std::string& name, const char* letter, int w, int h)
{
    for (const char* state : keyStates)
    {
        auto base = drawingOf (list, std::string ("key_blank_") + state);
        const bool on = std::string (state) == "on";
        const juce::String text (letter);
        list.push_back ({ name + "_" + state, w, h, [base, on, text] (Graphics& g, float pw, float ph) {
                             base (g, pw, ph);
                             g.setColour (on ? accent : Colour (0xFFC8C8C8));
                             g.setFont (juce::Font (ph * 0.55f, juce::Font::bold));
                             g.drawText (text, Rectangle<float> (0.0f, 0.0f, pw, ph), juce::Justification::centred, false);
                         } });
    }
}

// A strip background: a soft vertical gradient with a dark edge and a lighter top line.
void drawStrip (Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (stripTop, 0.0f, 0.0f, stripBottom, 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillRect (1.0f, 1.0f, w - 2.0f, 1.0f);
    g.setColour (edge);
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);
}

// A caption bar over a group of strips, with an accent line along its top.
void drawCaption (Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xFF3A3A3A), 0.0f, 0.0f, Colour (0xFF2A2A2A), 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (accent.withAlpha (0.8f));
    g.fillRect (0.0f, 0.0f, w, 2.0f);
    g.setColour (edge);
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);
}

void drawHeader (Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xFF2E2E2E), 0.0f, 0.0f, Colour (0xFF181818), 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (accent);
    g.fillRect (0.0f, h - 2.0f, w, 2.0f);
}

void drawStatusBar (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFF161616));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (Colour (0xFF3A3A3A));
    g.fillRect (0.0f, 0.0f, w, 1.0f);
}

// A decibel scale beside a meter of `meterHeight` logical pixels: 0 dB at the top, -60 at
// the bottom, centred in the picture's height.
void drawScale (Graphics& g, float w, float h, float meterHeight)
{
    const float top = (h - meterHeight) * 0.5f;
    g.setColour (scaleText);
    g.setFont (juce::Font (juce::jmin (6.5f, w * 0.55f)));
    for (int db : { 0, -6, -12, -18, -24, -36, -48, -60 })
    {
        const float y = top + meterHeight * (float) -db / 60.0f;
        g.fillRect (w - 2.5f, y - 0.4f, 2.5f, 0.8f);
        if (h >= 120.0f && db != -60)
            g.drawText (juce::String (-db), Rectangle<float> (0.0f, y - 3.5f, w - 3.0f, 7.0f), juce::Justification::centredRight, false);
    }
}

void drawDivider (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFF050505));
    g.fillRect (0.0f, 0.0f, w, h);
}

// The "plug something in" picture: a jack plug (aux) or a phone (mobile) with a dashed frame.
void drawConnectHint (Graphics& g, float w, float h, bool phone)
{
    g.setColour (Colour (0xFF6A6A6A));
    const float cx = w * 0.5f;
    if (phone)
    {
        const auto body = Rectangle<float> (cx - w * 0.3f, h * 0.18f, w * 0.6f, h * 0.5f);
        g.drawRoundedRectangle (body, 3.0f, 1.5f);
        g.fillRect (cx - w * 0.12f, body.getBottom() - 5.0f, w * 0.24f, 1.5f);
    }
    else
    {
        g.fillRoundedRectangle (cx - w * 0.22f, h * 0.2f, w * 0.44f, h * 0.3f, 2.0f);
        g.fillRect (cx - 1.2f, h * 0.5f, 2.4f, h * 0.2f);
        g.fillEllipse (cx - 2.0f, h * 0.68f, 4.0f, 4.0f);
    }
    // An arrow up towards the socket.
    Path arrow;
    arrow.addArrow ({ cx, h * 0.95f, cx, h * 0.78f }, 1.5f, 6.0f, 5.0f);
    g.setColour (accent.withAlpha (0.8f));
    g.fillPath (arrow);
}

// The small title pictures of the output strips.
void drawLoopbackIcon (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFFD0D0D0));
    Path loop;
    loop.addRoundedRectangle (2.0f, 3.0f, w - 4.0f, h - 6.0f, (h - 6.0f) * 0.5f);
    g.strokePath (loop, juce::PathStrokeType (1.6f));
    Path head;
    head.addTriangle (w * 0.5f + 3.0f, 3.0f, w * 0.5f - 2.0f, 0.0f, w * 0.5f - 2.0f, 6.0f);
    g.fillPath (head);
}

void drawSpeakerIcon (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFFD0D0D0));
    Path cone;
    cone.startNewSubPath (2.0f, h * 0.35f);
    cone.lineTo (7.0f, h * 0.35f);
    cone.lineTo (13.0f, 2.0f);
    cone.lineTo (13.0f, h - 2.0f);
    cone.lineTo (7.0f, h * 0.65f);
    cone.lineTo (2.0f, h * 0.65f);
    cone.closeSubPath();
    g.fillPath (cone);
    for (float r : { 5.0f, 9.0f })
    {
        Path wave;
        wave.addCentredArc (13.0f, h * 0.5f, r, r, 0.0f, 0.25f * juce::MathConstants<float>::pi, 0.75f * juce::MathConstants<float>::pi, true);
        g.strokePath (wave, juce::PathStrokeType (1.4f));
    }
    juce::ignoreUnused (w);
}

void drawHeadphoneIcon (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFFD0D0D0));
    Path band;
    band.addCentredArc (w * 0.5f, h * 0.55f, w * 0.42f, h * 0.45f, 0.0f, -0.5f * juce::MathConstants<float>::pi, 0.5f * juce::MathConstants<float>::pi, true);
    g.strokePath (band, juce::PathStrokeType (1.8f));
    g.fillRoundedRectangle (0.5f, h * 0.55f, w * 0.28f, h * 0.42f, 2.0f);
    g.fillRoundedRectangle (w * 0.72f - 0.5f, h * 0.55f, w * 0.28f, h * 0.42f, 2.0f);
}

void drawPhoneIcon (Graphics& g, float w, float h)
{
    g.setColour (Colour (0xFFD0D0D0));
    g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f, 1.5f);
    g.fillRect (w * 0.35f, h - 4.5f, w * 0.3f, 1.2f);
}

} // namespace

void addTandem6Pictures (std::vector<PictureRecipe>& list)
{
    // Backgrounds.
    list.push_back ({ "t6_header", 1100, 68, drawHeader });
    list.push_back ({ "t6_statusbar", 1100, 24, drawStatusBar });
    list.push_back ({ "t6_input_strip", 138, 607, drawStrip });
    list.push_back ({ "t6_common_input_strip", 157, 288, drawStrip });
    list.push_back ({ "t6_common_output_strip", 170, 288, drawStrip });
    list.push_back ({ "t6_mixer", 157, 288, drawStrip });
    list.push_back ({ "t6_output_strip", 102, 288, drawStrip });
    const std::pair<const char*, int> captions[] = { { "t6_caption_inputs", 590 }, { "t6_caption_software", 510 },
                                                     { "t6_caption_mixes", 314 },  { "t6_caption_loopback", 306 },
                                                     { "t6_caption_outputs", 408 } };
    for (const auto& [name, width] : captions)
        list.push_back ({ name, width, 31, drawCaption });

    // Keys.
    addKeys (list, "t6_settings", "settings", 26, 26);
    addKeys (list, "t6_link", "link", 40, 25);
    addKeys (list, "t6_autosetup", "blank", 121, 26);
    addKeys (list, "t6_phantom", "phantom", 36, 25);
    addKeys (list, "t6_lowcut", "lowcut", 36, 25);
    addKeys (list, "t6_phase", "phase", 36, 25);
    addKeys (list, "t6_input_mute", "blank", 69, 26);
    addKeys (list, "t6_process_switch", "power", 21, 21);
    addKeys (list, "t6_window_button", "blank", 95, 21);
    addKeys (list, "t6_small_link", "link", 13, 13);
    addKeys (list, "t6_maximizer", "blank", 139, 21);
    addKeys (list, "t6_output_mute", "blank", 55, 26);
    addLetterKeys (list, "t6_send_a", "A", 26, 26);
    addLetterKeys (list, "t6_send_b", "B", 26, 26);

    // Knobs, faders, meters and scales.
    list.push_back ({ "t6_gain_knob", 94, 93, drawingOf (list, "knob_large") });
    list.push_back ({ "t6_maximizer_knob", 112, 111, drawingOf (list, "knob_large") });
    const std::pair<const char*, int> faderLengths[] = { { "163", 163 }, { "185", 185 }, { "150", 150 } };
    for (const auto& [suffix, length] : faderLengths)
    {
        list.push_back ({ std::string ("t6_fader_track_") + suffix, 4, length, drawingOf (list, "fader_track") });
        list.push_back ({ std::string ("t6_fader_track_disabled_") + suffix, 4, length, drawingOf (list, "fader_track_disabled") });
        list.push_back ({ std::string ("t6_fader_fill_") + suffix, 4, length, drawingOf (list, "fader_fill") });
    }
    list.push_back ({ "t6_fader_thumb", 20, 8, drawingOf (list, "fader_thumb") });
    list.push_back ({ "t6_fader_thumb_disabled", 20, 8, drawingOf (list, "fader_thumb_disabled") });
    const std::tuple<const char*, int, int> meters[] = { { "t6_input_meter", 21, 163 }, { "t6_common_meter", 9, 158 }, { "t6_output_meter", 9, 150 } };
    for (const auto& [name, w, h] : meters)
    {
        list.push_back ({ std::string (name) + "_unlit", w, h, drawingOf (list, "meter_unlit") });
        list.push_back ({ std::string (name) + "_lit", w, h, drawingOf (list, "meter_lit") });
    }
    list.push_back ({ "t6_input_scale", 12, 168, [] (Graphics& g, float w, float h) { drawScale (g, w, h, 163.0f); } });
    list.push_back ({ "t6_common_scale", 14, 166, [] (Graphics& g, float w, float h) { drawScale (g, w, h, 158.0f); } });
    list.push_back ({ "t6_output_scale", 12, 154, [] (Graphics& g, float w, float h) { drawScale (g, w, h, 150.0f); } });
    list.push_back ({ "t6_common_divider", 1, 158, drawDivider });
    list.push_back ({ "t6_output_divider", 1, 150, drawDivider });

    // Connection hints and output titles.
    list.push_back ({ "t6_connect_aux", 18, 106, [] (Graphics& g, float w, float h) { drawConnectHint (g, w, h, false); } });
    list.push_back ({ "t6_connect_mobile", 36, 106, [] (Graphics& g, float w, float h) { drawConnectHint (g, w, h, true); } });
    list.push_back ({ "t6_title_loopback", 26, 18, drawLoopbackIcon });
    list.push_back ({ "t6_title_speakers", 26, 19, drawSpeakerIcon });
    list.push_back ({ "t6_title_headphone", 20, 24, drawHeadphoneIcon });
    list.push_back ({ "t6_title_mobile", 13, 23, drawPhoneIcon });
}

} // namespace zt::artwork
