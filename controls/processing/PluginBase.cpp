#include "PluginBase.h"

#include <controls/Artwork.h>
#include <controls/Layout.h>

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

#include <cmath>

namespace varsel::component
{

namespace processing
{

std::array<MultiRes, 4> powerButtonImages()
{
    return { artwork::picture ("proc_power_normal"), artwork::picture ("proc_power_down"),
             artwork::picture ("proc_power_over"), artwork::picture ("proc_power_on") };
}

MultiRes knobImage()
{
    return artwork::picture ("proc_knob");
}

std::array<MultiRes, 2> levelMeterImages()
{
    return { artwork::picture ("proc_meter_track"), artwork::picture ("proc_meter_lit") };
}

} // namespace processing

namespace
{

// The whole number nearest to x, halves away from zero.
double nearest (double x)
{
    return std::round (x);
}

constexpr float knobPointerWidth = 2.7f;
constexpr float knobStartAngle = -141.0f;
constexpr float knobEndAngle = 141.0f;

void styleCaption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (makeFont (15.0f));
    label.setJustificationType (juce::Justification::centred);
}

// The knob row's knobs all share the picture, pointer and angles.
Knob makeRowKnob (ref::IdentityPath path, double minimum, double maximum, std::function<Knob::ValueDisplay (double)> display,
                  const juce::String& unit)
{
    return Knob (tooltips::TooltipRange::none, { std::move (path) }, processing::knobImage(), minimum, maximum, 33.0f,
                 knobPointerWidth, knobStartAngle, knobEndAngle, true, makeFont (16.0f), std::move (display), unit);
}

} // namespace

Knob::ValueDisplay ratioDisplay (double value, double maximum, bool wholeRatio)
{
    if (value >= maximum)
        return Knob::ValueDisplay (juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x9e")));
    if (wholeRatio)
        return Knob::ValueDisplay (juce::String (nearest (value)) + ":1");
    return Knob::ValueDisplay ("1:" + juce::String (nearest (value * 10.0) / 10.0));
}

Knob::ValueDisplay timeDisplay (double milliseconds)
{
    const double r = nearest (milliseconds);
    if (r < 100.0)
        return Knob::ValueDisplay (juce::String (r), juce::translate ("ms"));
    return Knob::ValueDisplay (juce::String (nearest (r / 10.0) / 100.0), juce::translate ("s"));
}

void meterLabelLayout (juce::Label& label, juce::Rectangle<int> column)
{
    const auto border = label.getBorderSize();
    const auto font = label.getFont();
    const int w = (int) std::ceil (font.getStringWidthFloat (label.getText())) + border.getLeftAndRight();
    const int h = (int) std::ceil (font.getHeight()) + border.getTopAndBottom();
    label.setBounds (column.getX() + (column.getWidth() - w) / 2, column.getY(), w, h);
}

ref::IdentityPath blockGroupPath (ref::Identity* owner, const juce::Identifier& block)
{
    auto path = ref::getAbsolutePath (owner);
    if (owner == nullptr || owner->paths.empty())
        return ref::IdentityPath (block, true);
    ref::appendPath (path, ref::IdentityPath (block, true));
    ref::normalisePath (path);
    return path;
}

// ---- PluginBaseComponent -------------------------------------------------------------

PluginBaseComponent::PluginBaseComponent (ref::IdentityPath ownPath, ref::Identity* owner, DeviceRoot* root,
                                          ref::IdentityPath activationPath, const juce::String& title,
                                          preset::PresetScope scope, MultiRes background)
    : Picture (std::move (background), true, stretchToFit),
      DeviceRootReferrer (root),
      ref::Identity (std::vector<ref::IdentityPath> { std::move (ownPath) }),
      onOffButton (tooltips::TooltipRange::none, { std::move (activationPath) }, processing::powerButtonImages(), true, false, {},
                   { ZTLookAndFeel::textColourId, ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId,
                     ZTLookAndFeel::transparentColourId },
                   makeFont (12.0f), 0),
      titleLabel ({}, title),
      presetLabel ({}, juce::translate ("Preset:")),
      presetManager (std::move (scope)),
      presetSelector (&presetManager, root != nullptr ? &root->getDeviceTree() : nullptr),
      statusBar (MultiRes())
{
    parent = owner;

    setOpaque (true);
    addAndMakeVisible (onOffButton);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (presetLabel);
    addAndMakeVisible (presetSelector);
    addAndMakeVisible (statusBar);

    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setBorderSize ({ 1, 1, 1, 1 });
    titleLabel.setColour (juce::Label::outlineColourId, findColour (ZTLookAndFeel::windowBackgroundColourId));
    titleLabel.setFont (makeFont (15.0f));
    presetLabel.setFont (makeFont (15.0f));
    presetLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));

    setSize (panelWidth, panelHeight);
}

PluginBaseComponent::~PluginBaseComponent() = default;

void PluginBaseComponent::paint (juce::Graphics& g)
{
    if (images.isEmpty())
        g.fillAll (findColour (ZTLookAndFeel::panelBackgroundColourId));
    else
        Picture::paint (g);
}

void PluginBaseComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    const int header = juce::jmin (h, 54);
    const auto& image = onOffButton.images[0];
    const int bw = image.width, bh = image.height;
    const int y = (header - bh) / 2;

    // Each element takes its nominal width or what is left of the row.
    int x = juce::jmin (w, 38);
    const auto take = [&] (juce::Component& c, int gap, int width) {
        x = juce::jmin (w, x + gap);
        const int cw = juce::jmax (0, juce::jmin (width, w - x));
        c.setBounds (x, y, cw, bh);
        x += cw;
    };
    take (onOffButton, 0, bw);
    take (titleLabel, 8, 180);
    take (presetLabel, 56, 56);
    take (presetSelector, 0, 237);

    const int status = juce::jmin (h, 24);
    statusBar.setBounds (0, h - status, w, status);
}

// ---- PluginKnobsPanel ----------------------------------------------------------------

PluginKnobsPanel::PluginKnobsPanel (ref::IdentityPath thresholdPath, ref::IdentityPath ratioPath, ref::IdentityPath attackPath,
                                    ref::IdentityPath releasePath, double thresholdMin, double thresholdMax, double ratioMin,
                                    double ratioMax, bool wholeRatio, bool decoupledRatio, double attackMin, double attackMax,
                                    double releaseMin, double releaseMax)
    : Panel (MultiRes(), false),
      threshold (makeRowKnob (std::move (thresholdPath), thresholdMin, thresholdMax, nullptr, juce::translate ("dB"))),
      ratio (tooltips::TooltipRange::none, { std::move (ratioPath) }, processing::knobImage(), ratioMin, ratioMax, 33.0f,
             knobPointerWidth, knobStartAngle, knobEndAngle, makeFont (16.0f),
             [ratioMax, wholeRatio] (double v) { return ratioDisplay (v, ratioMax, wholeRatio); }, {}),
      attack (makeRowKnob (std::move (attackPath), attackMin, attackMax, timeDisplay, {})),
      release (makeRowKnob (std::move (releasePath), releaseMin, releaseMax, timeDisplay, {}))
{
    ratio.decoupled = decoupledRatio;

    const juce::String texts[] = { juce::translate ("Threshold"), juce::translate ("Ratio"), juce::translate ("Attack"),
                                   juce::translate ("Release") };
    for (size_t i = 0; i < captions.size(); ++i)
    {
        styleCaption (captions[i], texts[i]);
        addAndMakeVisible (captions[i]);
    }
    for (auto* knob : std::initializer_list<Knob*> { &threshold, &ratio, &attack, &release })
        addAndMakeVisible (*knob);
}

PluginKnobsPanel::~PluginKnobsPanel() = default;

void layoutKnobRow (juce::Component& row, std::array<juce::Label, 4>& captions, std::array<Knob*, 4> knobs)
{
    const int w = row.getWidth(), h = row.getHeight();
    const int kw = knobs[0]->image.width, kh = knobs[0]->image.height;
    const int left = juce::jmin (w, 90);
    const int right = juce::jmin (w - left, 70);
    const int gap = (w - left - right - 4 * kw) / 3;
    const int band = juce::jmin (h, 20);

    for (size_t i = 0; i < 4; ++i)
    {
        const int x = left + (int) i * (kw + gap);
        placeLabelAtTop (captions[i], { x, 0, kw, h });
        knobs[i]->setBounds (x, (h - kh - band) / 2 + band, kw, kh);
    }
}

void PluginKnobsPanel::resized()
{
    layoutKnobRow (*this, captions, { &threshold, &ratio, &attack, &release });
}

// ---- PluginInOutMetersPanel ----------------------------------------------------------

PluginInOutMetersPanel::PluginInOutMetersPanel (
    ref::IdentityPath firstPath, std::vector<ref::IdentityPath> secondPaths, std::vector<ref::IdentityPath> thirdPaths,
    std::array<MultiRes, 2> firstImages, std::array<MultiRes, 2> secondImages, std::array<MultiRes, 2> thirdImages,
    LevelFunction secondFunction, LevelFunction thirdFunction, MultiRes firstScaleImage, MultiRes secondScaleImage,
    const juce::String& topCaption, const juce::String& firstCaption, const juce::String& thirdCaption,
    const juce::String& knobCaption, ref::IdentityPath knobPath, double knobMin, double knobMax, const juce::String& knobUnit)
    : Panel (MultiRes(), false),
      first ({ std::move (firstPath) }, -60.0f, 0.0f, std::move (firstImages), nullptr, false),
      second (std::move (secondPaths), -60.0f, 0.0f, std::move (secondImages), std::move (secondFunction), true),
      third (std::move (thirdPaths), -60.0f, 0.0f, std::move (thirdImages), std::move (thirdFunction), false),
      firstScale (std::move (firstScaleImage), true, doNotResize),
      secondScale (std::move (secondScaleImage), true, doNotResize),
      knob (tooltips::TooltipRange::none, { std::move (knobPath) }, processing::knobImage(), knobMin, knobMax, 33.0f,
            knobPointerWidth, knobStartAngle, knobEndAngle, true, makeFont (16.0f), nullptr, knobUnit)
{
    const juce::String texts[] = { topCaption, firstCaption, thirdCaption, knobCaption };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        labels[i].setText (texts[i], juce::dontSendNotification);
        labels[i].setFont (makeFont (15.0f));
    }

    addAndMakeVisible (firstScale);
    addAndMakeVisible (secondScale);
    for (auto& label : labels)
        addAndMakeVisible (label);
    addAndMakeVisible (knob);
    addAndMakeVisible (first);
    addAndMakeVisible (second);
    addAndMakeVisible (third);
}

PluginInOutMetersPanel::~PluginInOutMetersPanel() = default;

int layoutMeterColumn (juce::Component& column, std::array<Meter*, 3> meters, std::array<Picture*, 2> scales,
                       std::array<juce::Label*, 3> captions, int meterArea)
{
    constexpr int blockWidth = 124, meterWidth = 13, meterHeight = 293;
    const int top = juce::jmin (column.getHeight(), 20);
    const int x0 = (column.getWidth() - blockWidth) / 2;
    const int y0 = (meterArea - meterHeight) / 2 + top;

    meters[0]->setBounds (x0, y0, meterWidth, meterHeight);
    meters[1]->setBounds (x0 + 55, y0, meterWidth, meterHeight);
    meters[2]->setBounds (x0 + 111, y0, meterWidth, meterHeight);

    const auto& left = scales[0]->images;
    scales[0]->setBounds (x0 + 17, y0 + (meterHeight - left.height) / 2, left.width, left.height);
    const auto& right = scales[1]->images;
    scales[1]->setBounds (x0 + 100 - right.width, y0 + (meterHeight - right.height) / 2, right.width, right.height);

    meterLabelLayout (*captions[0], { x0, y0 - 32, blockWidth, 0 });
    meterLabelLayout (*captions[1], { x0, y0 + 301, meterWidth, 0 });
    meterLabelLayout (*captions[2], { x0 + 111, y0 + 301, meterWidth, 0 });
    return y0;
}

void PluginInOutMetersPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int top = juce::jmin (h, 20);
    const int rest = h - top;
    const int ma = juce::jmin (rest, 340);
    const int ka = juce::jmin (rest - ma, 140);

    layoutMeterColumn (*this, { &first, &second, &third }, { &firstScale, &secondScale }, { &labels[0], &labels[1], &labels[2] }, ma);

    meterLabelLayout (labels[3], { 0, h - ka, w, 0 });
    const int band = juce::jmin (ka, 20);
    const int kw = knob.image.width, kh = knob.image.height;
    knob.setBounds ((w - kw) / 2, h - ka + band + (ka - band - kh) / 2, kw, kh);
}

} // namespace varsel::component
