// Renders every widget kind in every state into PNG files in the build folder, at
// normal and double resolution, for a person to look at.
#include "TestSupport.h"

#include <controls/Artwork.h>
#include <controls/ComboBox.h>
#include <controls/ImageButtons.h>
#include <controls/Indicators.h>
#include <controls/Labels.h>
#include <controls/Meters.h>
#include <controls/OptionTables.h>
#include <controls/Panels.h>
#include <controls/PresetComboBox.h>
#include <controls/Sliders.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>

#include <app/Fonts.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace
{

using namespace zt::test;
using namespace varsel::component;
using L = varsel::ZTLookAndFeel;
namespace art = varsel::artwork;

// A sheet of widgets placed in rows, each with a caption below it.
class Sheet : public juce::Component
{
public:
    explicit Sheet (int width) { setSize (width, 10); }

    void paint (juce::Graphics& g) override { g.fillAll (findColour (L::windowBackgroundColourId)); }

    void heading (const juce::String& text)
    {
        newRow();
        auto& label = add (std::make_unique<juce::Label> (juce::String(), text));
        label.setFont (makeBoldFont (14.0f));
        label.setColour (juce::Label::textColourId, findColour (L::accentColourId));
        label.setBounds (8, y, getWidth() - 16, 20);
        y += 24;
    }

    // Places the widget at the cursor and writes the caption under it.
    template <typename W>
    W& place (std::unique_ptr<W> widget, int w, int h, const juce::String& caption)
    {
        if (x + w > getWidth() - 8)
            newRow();
        auto& ref = add (std::move (widget));
        ref.setBounds (x, y, w, h);
        auto& label = add (std::make_unique<juce::Label> (juce::String(), caption));
        label.setFont (makeFont (11.0f));
        label.setJustificationType (juce::Justification::centredTop);
        label.setColour (juce::Label::textColourId, findColour (L::secondaryTextColourId));
        label.setBorderSize ({});
        label.setBounds (x - 6, y + h + 3, juce::jmax (w + 12, 60), 14);
        x += juce::jmax (w + 12, 66);
        rowHeight = juce::jmax (rowHeight, h + 22);
        return ref;
    }

    void newRow()
    {
        if (x > 8)
            y += rowHeight + 6;
        x = 8;
        rowHeight = 0;
        setSize (getWidth(), y + 40);
    }

    void finish()
    {
        newRow();
        setSize (getWidth(), y + 8);
    }

private:
    template <typename W>
    W& add (std::unique_ptr<W> widget)
    {
        auto& ref = *widget;
        addAndMakeVisible (ref);
        owned.push_back (std::move (widget));
        return ref;
    }

    int x = 8, y = 8, rowHeight = 0;
    std::vector<std::unique_ptr<juce::Component>> owned;
};

struct ButtonState
{
    const char* name;
    juce::Button::ButtonState state;
    bool on;
    bool enabled = true;
};

const ButtonState buttonStates[] = {
    { "normal", juce::Button::buttonNormal, false }, { "over", juce::Button::buttonOver, false },
    { "down", juce::Button::buttonDown, false },     { "on", juce::Button::buttonNormal, true },
    { "on+over", juce::Button::buttonOver, true },   { "disabled", juce::Button::buttonNormal, false, false },
};

template <typename B>
B& withState (B& button, const ButtonState& s)
{
    button.setToggleState (s.on, juce::dontSendNotification);
    button.setState (s.state);
    button.setEnabled (s.enabled);
    return button;
}

std::array<MultiRes, 2> tracks() { return { art::picture ("fader_track"), art::picture ("fader_track_disabled") }; }
std::array<MultiRes, 3> thumbs()
{
    return { art::picture ("fader_thumb"), art::picture ("fader_thumb_pressed"), art::picture ("fader_thumb_disabled") };
}

void buildWidgetSheet (Sheet& sheet, varsel::preset::PresetManager& presets, varsel::component::DeviceTree& tree)
{
    const auto none = varsel::tooltips::TooltipRange::none;

    sheet.heading ("Key buttons (normal, over, down, on)");
    for (const char* symbol : { "power", "mute", "link", "phase", "lowcut", "phantom", "settings", "window", "blank" })
        for (const auto& s : { buttonStates[0], buttonStates[1], buttonStates[2], buttonStates[3] })
        {
            auto& b = sheet.place (std::make_unique<Button> (none, std::vector<varsel::ref::IdentityPath> {}, art::keyButton (symbol),
                                                             true, false, "", std::array<int, 4> {}, makeFont (12.0f), 0),
                                   44, 26, juce::String (symbol) + " " + s.name);
            withState (b, s);
        }

    sheet.heading ("Captioned image button (caption colours normal / on)");
    for (const auto& s : buttonStates)
    {
        auto& b = sheet.place (std::make_unique<Button> (none, std::vector<varsel::ref::IdentityPath> {}, art::keyButton ("blank"),
                                                         true, false, "EQ",
                                                         std::array<int, 4> { L::textColourId, L::transparentColourId,
                                                                              L::transparentColourId, L::accentColourId },
                                                         makeBoldFont (12.0f), 0),
                               64, 26, s.name);
        withState (b, s);
    }

    const char* styleNames[] = { "plain", "accent", "dark accent", "dark white", "flat", "blue toggle" };
    for (int style = 0; style <= 5; ++style)
    {
        sheet.heading (juce::String ("Text button style ") + juce::String (style) + " (" + styleNames[style] + ")");
        for (const auto& s : buttonStates)
        {
            auto& b = sheet.place (std::make_unique<VarselTextButton> (style, "Button", makeFont (14.0f)), 86, 28, s.name);
            withState (b, s);
        }
    }

    sheet.heading ("Capsule toggle and radio button");
    for (const auto& s : buttonStates)
        withState (sheet.place (std::make_unique<CapsuleToggleButton> (std::vector<varsel::ref::IdentityPath> {}), 40, 20,
                                juce::String ("capsule ") + s.name),
                   s);
    for (const auto& s : buttonStates)
        withState (sheet.place (std::make_unique<CircleRadioButton> (std::vector<varsel::ref::IdentityPath> {}, 1u), 24, 24,
                                juce::String ("radio ") + s.name),
                   s);
    auto& colour = sheet.place (std::make_unique<ColorButton> (std::vector<varsel::ref::IdentityPath> {}, nullptr, nullptr), 60, 28, "colour");
    colour.colour = juce::Colour (0xFF2184F5);

    sheet.heading ("Knobs (minimum, middle, maximum) and the decoupled knob");
    struct KnobLook { const char* image; int size; float radius; float width; };
    for (const auto& look : { KnobLook { "knob_small", 64, 27.0f, 2.7f }, KnobLook { "knob_medium", 76, 33.0f, 2.5f },
                              KnobLook { "knob_large", 80, 35.0f, 2.5f } })
        for (double v : { -60.0, -24.0, 12.0 })
        {
            auto knob = std::make_unique<Knob> (none, std::vector<varsel::ref::IdentityPath> {}, art::picture (look.image), -60.0,
                                                12.0, look.radius, look.width, -141.0f, 141.0f, look.size > 64, makeBoldFont (15.0f),
                                                [] (double x) { return Knob::ValueDisplay (juce::String (x, 1), "dB"); }, "dB");
            knob->setValue (v, juce::dontSendNotification);
            knob->updateLabels (v);
            sheet.place (std::move (knob), look.size + 8, look.size + 8, juce::String (look.image) + " " + juce::String (v));
        }
    auto hacky = std::make_unique<HackyKnob> (none, std::vector<varsel::ref::IdentityPath> {}, art::picture ("knob_medium"), 1.0,
                                              8.0, 33.0f, 2.5f, -141.0f, 141.0f, makeBoldFont (15.0f), nullptr, ":1");
    hacky->setValue (3.0, juce::dontSendNotification);
    hacky->updateLabels (3.0);
    sheet.place (std::move (hacky), 84, 84, "decoupled");

    sheet.heading ("Faders (minimum, -20, 0 dB, maximum, disabled) and threshold handle");
    for (double v : { -60.0, -20.0, 0.0, 12.0 })
    {
        auto fader = std::make_unique<VertSlider> (std::vector<varsel::ref::IdentityPath> {}, -60.0, 12.0, tracks(),
                                                   art::picture ("fader_fill"), thumbs(), nullptr, nullptr, nullptr);
        fader->setValue (v, juce::dontSendNotification);
        sheet.place (std::move (fader), 40, 180, juce::String (v) + " dB");
    }
    auto disabled = std::make_unique<VertSlider> (std::vector<varsel::ref::IdentityPath> {}, -60.0, 12.0, tracks(),
                                                  art::picture ("fader_fill"), thumbs(), nullptr, nullptr, nullptr);
    disabled->setValue (-10.0, juce::dontSendNotification);
    disabled->setEnabled (false);
    sheet.place (std::move (disabled), 40, 180, "disabled");
    auto handle = std::make_unique<InvisibleVertSlider> (std::vector<varsel::ref::IdentityPath> {}, -60.0, 0.0, nullptr,
                                                         art::picture ("threshold_handle"));
    handle->setValue (-18.0, juce::dontSendNotification);
    sheet.place (std::move (handle), 40, 180, "threshold");

    sheet.heading ("Meters (up at -60, -30, -6, 0; down at -12) and rings");
    for (float level : { -60.0f, -30.0f, -6.0f, 0.0f })
    {
        auto meter = std::make_unique<Meter> (std::vector<varsel::ref::IdentityPath> {}, -60.0f, 0.0f,
                                              std::array<MultiRes, 2> { art::picture ("meter_unlit"), art::picture ("meter_lit") },
                                              nullptr, false);
        meter->level = level;
        sheet.place (std::move (meter), 8, 160, juce::String (level));
    }
    auto reduction = std::make_unique<Meter> (std::vector<varsel::ref::IdentityPath> {}, -60.0f, 0.0f,
                                              std::array<MultiRes, 2> { art::picture ("meter_unlit"), art::picture ("meter_reduction_lit") },
                                              nullptr, true);
    reduction->level = -12.0f;
    sheet.place (std::move (reduction), 8, 160, "down");
    for (auto [level, colourId, fromEnd] : { std::tuple { -20.0f, (int) L::accentColourId, false },
                                             std::tuple { -40.0f, (int) L::orangeAccentColourId, true } })
    {
        auto ring = std::make_unique<RotaryMeter> (varsel::ref::IdentityPath(), -60.0f, 0.0f, colourId, 40.5f, 3.0f, -141.0f,
                                                   141.0f, fromEnd, 0.0f);
        ring->level = level;
        sheet.place (std::move (ring), 90, 90, fromEnd ? "ring from end" : "ring");
    }
    for (bool clipped : { false, true })
    {
        auto mark = std::make_unique<ClipMark> (varsel::ref::IdentityPath());
        mark->setClipped (clipped);
        sheet.place (std::move (mark), 24, 6, clipped ? "clip on" : "clip off");
    }

    sheet.heading ("Selectors");
    struct BoxCase { const std::vector<SelectorOption>& (*table)(); int value; const char* caption; };
    for (const auto& c : { BoxCase { equalizerFilterTypeOptions, 2, "filter type" }, BoxCase { equalizerFilterTypeOptions, 3, "low cut" },
                           BoxCase { sampleRateOptions, 48000, "sample rate" }, BoxCase { masterTargetOptionsTandem6, 3, "no selection" } })
    {
        auto box = std::make_unique<ComboBox> (std::vector<varsel::ref::IdentityPath> {}, c.table());
        box->setSelectedId (c.value + 1, juce::dontSendNotification);
        sheet.place (std::move (box), 150, 28, c.caption);
    }
    auto disabledBox = std::make_unique<ComboBox> (std::vector<varsel::ref::IdentityPath> {}, bufferSizeOptions());
    disabledBox->setSelectedId (257, juce::dontSendNotification);
    disabledBox->setEnabled (false);
    sheet.place (std::move (disabledBox), 150, 28, "disabled");
    sheet.place (std::make_unique<PresetComboBox> (&presets, &tree), 150, 28, "preset (none)");

    sheet.heading ("Panels, captions, bars and indicators");
    sheet.place (std::make_unique<Panel> (MultiRes(), true), 90, 60, "framed panel");
    sheet.place (std::make_unique<EmptyPanel>(), 90, 60, "empty panel");
    sheet.place (std::make_unique<SeparatorLine> (1), 20, 60, "line");
    sheet.place (std::make_unique<SeparatorLine> (0), 60, 20, "flat line");
    sheet.place (std::make_unique<ChannelsCaption> ("INPUTS", MultiRes()), 100, 31, "caption");
    sheet.place (std::make_unique<NamedPanel> (none, "Input 1", true, std::vector<varsel::ref::IdentityPath> {}, MultiRes()), 120, 90,
                 "named panel");
    sheet.place (std::make_unique<NamedPanel> (none, MultiRes(), art::picture ("filter_peak")), 120, 90, "picture title");
    sheet.place (std::make_unique<LabelWithTooltip> (none, std::vector<varsel::ref::IdentityPath> {}, "Gain", "+12 dB",
                                                     juce::Justification::centred, makeFont (15.0f)),
                 80, 24, "label");
    auto row = std::make_unique<LabelAndEdit> ("Serial number");
    row->valueLabel.setText ("ZT6-000123", juce::dontSendNotification);
    sheet.place (std::move (row), 240, 24, "name and value");
    for (int kind : { 1, 2, 0 })
    {
        auto bar = std::make_unique<InformationBar> (true);
        bar->setSize (300, 23);
        bar->setMessage (kind == 1 ? "Measurement finished." : kind == 2 ? "Signal too low." : "Plain message", kind);
        sheet.place (std::move (bar), 300, 23, kind == 1 ? "information" : kind == 2 ? "warning" : "no icon");
    }
    auto status = std::make_unique<StatusBar> (MultiRes());
    setPanelText (*status, "Phantom power: +48 V on the XLR input");
    sheet.place (std::move (status), 360, 24, "status bar");

    for (int filled : { 0, 2, 5 })
    {
        auto dots = std::make_unique<Dots> (7.0f, 10.0f);
        dots->numDots = 5;
        dots->filledCount = filled;
        dots->setDotColour (sheet.findColour (L::accentColourId));
        sheet.place (std::move (dots), 110, 20, juce::String (filled) + " filled");
    }

    // A collapsed and an open section header; each sits in its own holder.
    for (bool open : { false, true })
    {
        auto holder = std::make_unique<juce::Component>();
        auto header = new ConcertinaHeader (open ? "Open section" : "Closed section", makeBoldFont (15.0f), juce::Colours::white,
                                            sheet.findColour (L::concertinaArrowColourId), { 0, 0, 0, 0 }, 8);
        header->collapsedTop = open ? 100000 : -1;
        holder->addAndMakeVisible (header);
        header->setBounds (0, 0, 220, 36);
        struct Holder : juce::Component
        {
            std::unique_ptr<juce::Component> child;
        };
        auto owner = std::make_unique<Holder>();
        owner->child.reset (header);
        owner->addAndMakeVisible (header);
        sheet.place (std::move (owner), 220, 36, open ? "expanded" : "collapsed");
    }

    juce::uint32 fakeNow = 0;
    for (bool running : { false, true })
    {
        auto countdown = std::make_unique<RoundCountdownTimerWidget> (10.0f, [&fakeNow] { return fakeNow; });
        if (running)
        {
            startCountdown (*countdown);
            countdown->stopTimer();
            countdown->now = 3400;
            countdown->updateDisplay();
        }
        sheet.place (std::move (countdown), 150, 150, running ? "countdown at 3.4 s" : "countdown idle");
    }

    sheet.heading ("Overlays over a button");
    for (int kind = 0; kind < 3; ++kind)
    {
        struct Covered : juce::Component
        {
            VarselTextButton button { 1, "Start", makeFont (14.0f) };
            std::unique_ptr<juce::Component> overlay;
            void resized() override
            {
                button.setBounds (getLocalBounds().reduced (10));
                if (overlay != nullptr)
                    overlay->setBounds (dynamic_cast<DarkOverlayWithLabel*> (overlay.get()) != nullptr ? getLocalBounds() : button.getBounds());
            }
        };
        auto covered = std::make_unique<Covered>();
        covered->addAndMakeVisible (covered->button);
        if (kind == 0)
            covered->overlay = std::make_unique<ButtonDisabledOverlay> (none);
        else if (kind == 1)
            covered->overlay = std::make_unique<DarkOverlay>();
        else
        {
            auto labelled = std::make_unique<DarkOverlayWithLabel> ("Measuring");
            setCaptionText (*labelled, "Measuring...");
            labelled->label->setTopLeftPosition (20, 18);
            covered->overlay = std::move (labelled);
        }
        covered->addAndMakeVisible (*covered->overlay);
        sheet.place (std::move (covered), 120, 50, kind == 0 ? "disabled overlay" : kind == 1 ? "dark overlay" : "overlay with label");
    }
    sheet.finish();
}

void buildArtworkSheet (Sheet& sheet)
{
    sheet.heading ("Every picture at its logical size");
    for (const auto& name : art::pictureNames())
    {
        const auto set = art::picture (name.toRawUTF8());
        const bool tall = set.height > 100;
        sheet.place (std::make_unique<Picture> (set, false, tall ? stretchToFit : doNotResize), set.width,
                     tall ? 120 : set.height, name.replace ("key_", ""));
    }
    sheet.finish();
}

void writePng (juce::Component& c, float scale, const juce::File& file)
{
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (image, out));
}

class ControlsGallery : public GuiTest
{
};

TEST_F (ControlsGallery, RendersEveryWidgetInEveryStateAtBothResolutions)
{
    const juce::File folder (ZT_GALLERY_DIR);
    folder.createDirectory();

    FakeDevice device;
    varsel::preset::PresetManager presets ({ "compressor", {}, {} });

    Sheet widgets (1180);
    buildWidgetSheet (widgets, presets, device.deviceTree);
    Sheet pictures (1180);
    buildArtworkSheet (pictures);

    for (auto [sheet, name] : { std::pair { &widgets, "widgets" }, std::pair { &pictures, "pictures" } })
        for (float scale : { 1.0f, 2.0f })
        {
            const auto file = folder.getChildFile (juce::String (name) + (scale > 1.0f ? "@2x" : "") + ".png");
            writePng (*sheet, scale, file);
            auto image = juce::ImageFileFormat::loadFrom (file);
            ASSERT_TRUE (image.isValid()) << file.getFullPathName();
            EXPECT_EQ (image.getWidth(), juce::roundToInt (sheet->getWidth() * scale));
        }
}


// The widget painted on its own, without the clip its parent would give it, into a
// transparent image with a margin of four logical pixels around it.
constexpr int margin = 4;

juce::Image drawAlone (juce::Component& widget, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) (widget.getWidth() + 2 * margin) * scale),
                       juce::roundToInt ((float) (widget.getHeight() + 2 * margin) * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (margin, margin);
    widget.paintEntireComponent (g, true);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            count += d > 24 ? 1 : 0;
        }
    return count;
}

// Pixels with any ink in the margin around the widget.
int inkOutside (const juce::Image& image, float scale)
{
    const auto inside = juce::Rectangle<int> (image.getWidth(), image.getHeight()).reduced (juce::roundToInt ((float) margin * scale));
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += ! inside.contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
    return count;
}

// Neighbouring pixels, side by side or one above the other, that differ sharply: the edges
// of what is drawn. Drawn anew at twice the size, a picture has twice as many; scaled up
// from the single size, its edges blur over two pixels and the sharp steps go.
int sharpSteps (const juce::Image& image)
{
    auto step = [] (juce::Colour p, juce::Colour q) {
        return std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                           std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) })
               > 96;
    };
    int count = 0;
    for (int y = 0; y + 1 < image.getHeight(); ++y)
        for (int x = 0; x + 1 < image.getWidth(); ++x)
            count += (step (image.getPixelAt (x, y), image.getPixelAt (x + 1, y)) ? 1 : 0)
                     + (step (image.getPixelAt (x, y), image.getPixelAt (x, y + 1)) ? 1 : 0);
    return count;
}

struct WidgetCase
{
    std::string name;
    std::function<std::unique_ptr<juce::Button>()> make;
    int width, height;
    std::set<std::string> drawnApart; // states whose look differs from the normal state's
    bool picture = false;             // drawn from artwork of both resolutions
};

TEST_F (ControlsGallery, EveryButtonStateLooksItsOwnAtBothResolutionsAndStaysInsideTheWidget)
{
    const auto none = varsel::tooltips::TooltipRange::none;
    const std::vector<varsel::ref::IdentityPath> unbound;
    const std::set<std::string> all { "over", "down", "on", "on+over" };
    std::vector<WidgetCase> cases = {
        { "key button",
          [&] {
              return std::make_unique<Button> (none, unbound, art::keyButton ("mute"), true, false, "", std::array<int, 4> {},
                                               makeFont (12.0f), 0);
          },
          44, 26, all, true },
        { "capsule", [&] { return std::make_unique<CapsuleToggleButton> (unbound); }, 40, 20, all },
        // Off, the radio button shows no dot for the mouse to change.
        { "radio", [&] { return std::make_unique<CircleRadioButton> (unbound, 1u); }, 24, 24, { "on", "on+over" } },
    };
    for (int style = 0; style <= 5; ++style)
        cases.push_back ({ "text button style " + std::to_string (style),
                           [style] { return std::make_unique<VarselTextButton> (style, "Button", makeFont (14.0f)); }, 86, 28,
                           // Style 3 is on as it is off; style 4 is one flat colour under the mouse and pressed.
                           style == 3 ? std::set<std::string> { "over", "down" }
                           : style == 4 ? std::set<std::string> { "on", "on+over" }
                                        : all });

    for (const auto& c : cases)
    {
        std::map<std::string, juce::Image> normal;
        for (const auto& s : buttonStates)
        {
            auto widget = c.make();
            widget->setSize (c.width, c.height);
            withState (*widget, s);
            const auto single = drawAlone (*widget, 1.0f);
            const auto twice = drawAlone (*widget, 2.0f);
            const auto where = c.name + " " + s.name;

            EXPECT_EQ (inkOutside (single, 1.0f), 0) << where;
            EXPECT_EQ (inkOutside (twice, 2.0f), 0) << where;

            // A picture drawn from its double-resolution image, not the single one scaled up.
            if (c.picture)
                EXPECT_GT (sharpSteps (twice) * 10, sharpSteps (single) * 16) << where;

            if (std::string (s.name) == "normal")
                normal = { { "1", single }, { "2", twice } };
            else if (c.drawnApart.count (s.name) != 0)
            {
                EXPECT_GT (differingPixels (single, normal["1"]), 0) << where;
                EXPECT_GT (differingPixels (twice, normal["2"]), 0) << where;
            }
        }
    }
}

} // namespace
