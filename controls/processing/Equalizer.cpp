#include "Equalizer.h"

#include <controls/Artwork.h>
#include <controls/OptionTables.h>

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <params/TreeIdentifiers.h>

#include <cmath>

namespace varsel::component
{

// ---- the response curve --------------------------------------------------------------

namespace
{

constexpr double pi = juce::MathConstants<double>::pi;

enum FilterType : juce::uint8
{
    lowShelf = 0,
    highShelf = 1,
    peak = 2,
    lowCut = 3,
    highCut = 4,
    notch = 5
};

// 10 log10 of the ratio of two squared magnitudes. Low in the range a narrow band's
// numerator and denominator are both far below any fixed floor while their ratio is
// the band's gain, so only the ratio is bounded: a zero on the unit circle (a notch
// right on the frequency) gives the floor, a pole on it (a shelf at its steepest) the
// ceiling, and rounding just below zero counts as zero.
double powerRatioToDb (double numerator, double denominator)
{
    constexpr double lowest = 1.0e-12, highest = 1.0e12;
    numerator = juce::jmax (numerator, 0.0);
    denominator = juce::jmax (denominator, 0.0);
    if (denominator == 0.0)
        return numerator == 0.0 ? 0.0 : 10.0 * std::log10 (highest);
    return 10.0 * std::log10 (juce::jlimit (lowest, highest, numerator / denominator));
}

} // namespace

BiquadCoefficients equalizerBandCoefficients (const ResponseGraph::Band& band, double fs)
{
    BiquadCoefficients c;
    if (! band.enabled || band.type > notch)
        return c;

    const double w0 = 2.0 * pi * band.frequency / fs;
    const double cosw = std::cos (w0), sinw = std::sin (w0);
    const double A = std::pow (10.0, band.gain / 40.0);
    const double Q = band.q;
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    if (band.type == lowShelf || band.type == highShelf)
    {
        // Q stands for the shelf slope. A steep slope at a deep cut makes the root's
        // argument negative; the shelf is then as steep as it can get, with alpha 0.
        const double root = std::sqrt (juce::jmax (0.0, (A + 1.0 / A) * (1.0 / Q - 1.0) + 2.0));
        const double alpha = sinw / 2.0 * root;
        const double twoRootAAlpha = 2.0 * std::sqrt (A) * alpha;
        if (band.type == lowShelf)
        {
            b0 = A * ((A + 1.0) - (A - 1.0) * cosw + twoRootAAlpha);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cosw);
            b2 = A * ((A + 1.0) - (A - 1.0) * cosw - twoRootAAlpha);
            a0 = (A + 1.0) + (A - 1.0) * cosw + twoRootAAlpha;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cosw);
            a2 = (A + 1.0) + (A - 1.0) * cosw - twoRootAAlpha;
        }
        else
        {
            b0 = A * ((A + 1.0) + (A - 1.0) * cosw + twoRootAAlpha);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cosw);
            b2 = A * ((A + 1.0) + (A - 1.0) * cosw - twoRootAAlpha);
            a0 = (A + 1.0) - (A - 1.0) * cosw + twoRootAAlpha;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cosw);
            a2 = (A + 1.0) - (A - 1.0) * cosw - twoRootAAlpha;
        }
    }
    else
    {
        const double alpha = sinw / (2.0 * Q);
        switch (band.type)
        {
            case peak:
                b0 = 1.0 + alpha * A, b1 = -2.0 * cosw, b2 = 1.0 - alpha * A;
                a0 = 1.0 + alpha / A, a1 = -2.0 * cosw, a2 = 1.0 - alpha / A;
                break;
            case lowCut:
                b0 = (1.0 + cosw) / 2.0, b1 = -(1.0 + cosw), b2 = (1.0 + cosw) / 2.0;
                a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
                break;
            case highCut:
                b0 = (1.0 - cosw) / 2.0, b1 = 1.0 - cosw, b2 = (1.0 - cosw) / 2.0;
                a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
                break;
            default: // notch
                b0 = 1.0, b1 = -2.0 * cosw, b2 = 1.0;
                a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
                break;
        }
    }

    c.b0 = b0 / a0, c.b1 = b1 / a0, c.b2 = b2 / a0, c.a1 = a1 / a0, c.a2 = a2 / a0;
    return c;
}

double biquadMagnitudeDb (const BiquadCoefficients& c, double frequency, double fs)
{
    const double s = std::sin (pi * frequency / fs);
    const double phi = s * s;
    const double numerator = (c.b0 + c.b1 + c.b2) * (c.b0 + c.b1 + c.b2)
                             - 4.0 * (c.b0 * c.b1 + 4.0 * c.b0 * c.b2 + c.b1 * c.b2) * phi + 16.0 * c.b0 * c.b2 * phi * phi;
    const double denominator = (1.0 + c.a1 + c.a2) * (1.0 + c.a1 + c.a2)
                               - 4.0 * (c.a1 + 4.0 * c.a2 + c.a1 * c.a2) * phi + 16.0 * c.a2 * phi * phi;
    if (! std::isfinite (numerator) || ! std::isfinite (denominator))
        return std::numeric_limits<double>::quiet_NaN();
    return juce::jmax (equalizerFloorDb, powerRatioToDb (numerator, denominator));
}

void computeEqualizerCurve (ResponseGraph::Curve& curve, const ResponseGraph::Parameters& parameters)
{
    curve.points.clear();
    const double fs = parameters.sampleRate;

    std::array<BiquadCoefficients, ResponseGraph::bandCount> bands;
    for (std::size_t b = 0; b < bands.size(); ++b)
        bands[b] = equalizerBandCoefficients (parameters.bands[b], fs);

    double exponent = 1.0;
    for (int i = 0; i < equalizerCurvePoints; ++i, exponent += 3.0 / 255.0)
    {
        const double f = 2.0 * std::pow (10.0, exponent);
        double response = 0.0;
        for (const auto& c : bands)
            response += biquadMagnitudeDb (c, f, fs);
        // A point that cannot be computed (no sample rate yet) is left out, never drawn.
        if (std::isfinite (response))
            curve.points.push_back ({ std::log10 (f), response });
    }
}

// ---- band strips ---------------------------------------------------------------------

EqualizerBandPanel::EqualizerBandPanel (const juce::Identifier& band, const juce::String& title)
    : ref::Identity (band),
      onOffButton (tooltips::TooltipRange::none, { ref::IdentityPath (ids::Enabled, true) }, processing::powerButtonImages(),
                   true, false, {},
                   { ZTLookAndFeel::textColourId, ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId,
                     ZTLookAndFeel::transparentColourId },
                   makeFont (12.0f), 0),
      titleLabel ({}, title),
      typeSelector ({ ref::IdentityPath (ids::Type, true) }, equalizerFilterTypeOptions())
{
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setBorderSize ({ 1, 1, 1, 1 });
    titleLabel.setColour (juce::Label::outlineColourId, findColour (ZTLookAndFeel::windowBackgroundColourId));
    titleLabel.setFont (makeFont (15.0f));

    addAndMakeVisible (onOffButton);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (typeSelector);
}

EqualizerBandPanel::~EqualizerBandPanel() = default;

void EqualizerBandPanel::resized()
{
    const int bw = onOffButton.images[0].width, bh = onOffButton.images[0].height;
    const int blockW = 125, blockH = 2 * bh + 5;
    const int x = (getWidth() - blockW) / 2, y = (getHeight() - blockH) / 2;
    onOffButton.setBounds (x, y, bw, bh);
    titleLabel.setBounds (x + bw + 5, y, blockW - bw - 5, bh);
    typeSelector.setBounds (x, y + blockH - bh, blockW, bh);
}

EqualizerBandsPanel::EqualizerBandsPanel() : Panel (MultiRes(), false)
{
    const juce::Identifier* bandIds[] = { &ids::Channel1, &ids::Channel2, &ids::Channel3, &ids::Channel4 };
    for (std::size_t n = 0; n < bands.size(); ++n)
    {
        bands[n] = std::make_unique<EqualizerBandPanel> (*bandIds[n], juce::translate ("Band " + juce::String ((int) n + 1)));
        addAndMakeVisible (*bands[n]);
    }
}

EqualizerBandsPanel::~EqualizerBandsPanel() = default;

void EqualizerBandsPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int left = juce::jmin (w, 10);
    const int right = juce::jmin (w - left, 20);
    const int column = (w - left - right) / 4;
    int x = left;
    for (auto& band : bands)
    {
        const int cw = juce::jmax (0, juce::jmin (column, w - x));
        band->setBounds (x, 0, cw, h);
        x += cw;
    }
}

// ---- meters and gain -----------------------------------------------------------------

EqualizerInOutMetersPanel::EqualizerInOutMetersPanel (ref::IdentityPath inputPath, ref::IdentityPath outputPath,
                                                      const juce::String& inputCaption, const juce::String& outputCaption,
                                                      const juce::String& knobCaption, ref::IdentityPath knobPath,
                                                      double knobMin, double knobMax, const juce::String& knobUnit)
    : Panel (MultiRes(), false),
      input ({ std::move (inputPath) }, -60.0f, 0.0f, processing::levelMeterImages(), nullptr, false),
      output ({ std::move (outputPath) }, -60.0f, 0.0f, processing::levelMeterImages(), nullptr, false),
      scale (artwork::picture ("proc_scale_equalizer"), true, doNotResize),
      knob (tooltips::TooltipRange::none, { std::move (knobPath) }, processing::knobImage(), knobMin, knobMax, 27.0f, 2.7f,
            -141.0f, 141.0f, true, makeFont (16.0f), nullptr, knobUnit)
{
    const juce::String texts[] = { inputCaption, outputCaption, knobCaption };
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        labels[i].setText (texts[i], juce::dontSendNotification);
        labels[i].setFont (makeFont (15.0f));
    }

    addAndMakeVisible (scale);
    for (auto& label : labels)
        addAndMakeVisible (label);
    addAndMakeVisible (knob);
    addAndMakeVisible (input);
    addAndMakeVisible (output);
}

EqualizerInOutMetersPanel::~EqualizerInOutMetersPanel() = default;

void EqualizerInOutMetersPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mw = input.unlitImage.width, mh = input.unlitImage.height;
    const int ma = juce::jmin (h, 375);
    const int x0 = (w - 111) / 2, y0 = (ma - mh) / 2;

    input.setBounds (x0, y0, mw, mh);
    output.setBounds (x0 + 111 - mw, y0, mw, mh);
    const int sw = scale.images.width, sh = scale.images.height;
    scale.setBounds (x0 + (111 - sw) / 2, y0 + (mh - sh) / 2, sw, sh);

    meterLabelLayout (labels[0], { x0, y0 + mh + 8, mw, 0 });
    meterLabelLayout (labels[1], { x0 + 111 - mw, y0 + mh + 8, mw, 0 });
    const int band = juce::jmin (h - ma, 20);
    meterLabelLayout (labels[2], { 0, ma, w, 0 });

    const int kw = knob.image.width, kh = knob.image.height;
    knob.setBounds ((w - kw) / 2, ma + band + (h - ma - band - kh) / 2, kw, kh);
}

// ---- EqualizerComponent --------------------------------------------------------------

namespace
{

std::vector<ref::IdentityPath> equalizerGraphPaths()
{
    std::vector<ref::IdentityPath> list;
    for (const auto* band : { &ids::Channel1, &ids::Channel2, &ids::Channel3, &ids::Channel4 })
        for (const auto* value : { &ids::Frequency, &ids::Q, &ids::Gain, &ids::Type, &ids::Enabled })
            list.push_back (ref::IdentityPath ({ *band, *value }, true));
    list.push_back (ref::IdentityPath ({ ids::Main, ids::HardwareBox, ids::SampleRate }, false));
    return list;
}

} // namespace

EqualizerComponent::EqualizerComponent (ref::Identity* owner, DeviceRoot* root)
    : PluginBaseComponent (ref::IdentityPath (ids::Equalizer, true), owner, root, ref::IdentityPath (ids::Active, true),
                           juce::translate ("Equalizer"), { "equalizer", {}, blockGroupPath (owner, ids::Equalizer) },
                           artwork::picture ("proc_background_equalizer")),
      inOutPanel (ref::IdentityPath (ids::InLevel, true), ref::IdentityPath (ids::OutLevel, true), juce::translate ("In"),
                  juce::translate ("Out"), juce::translate ("Gain"), ref::IdentityPath (ids::Gain, true), -20.0, 20.0,
                  juce::translate ("dB")),
      graph (equalizerGraphPaths(), 20.0f, 20000.0f, -20.0f, 20.0f, computeEqualizerCurve, 1.5f)
{
    addAndMakeVisible (bandsPanel);
    addAndMakeVisible (inOutPanel);
    addAndMakeVisible (graph);
    setPanelText (statusBar, juce::translate ("Pull and drag the knobs to set gain/frequency. Hold Ctrl to change Q factor."));
    resized();
}

EqualizerComponent::~EqualizerComponent() = default;

void EqualizerComponent::resized()
{
    PluginBaseComponent::resized();

    const int w = getWidth(), h = getHeight();
    const int top = juce::jmin (h, 54);
    const int rest = h - top;
    const int c = rest - juce::jmin (rest, 24);
    const int band = juce::jmin (c, 397);
    const int left = juce::jmin (w, 745);

    bandsPanel.setBounds (0, top + band, left, c - band);
    inOutPanel.setBounds (left, top, w - left, c);
    graph.setBounds (81, top + 58, 619, 329);
}

} // namespace varsel::component
