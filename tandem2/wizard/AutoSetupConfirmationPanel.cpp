#include "AutoSetupPages.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

// Slots of the summary's binder.
enum Slot
{
    microphoneGainSlot = 1,
    instrumentGainSlot,
    phantomSlot,
    lowCutSlot,
    denoiseSlot,
    compressSlot,
    clipGainSlot,
    cleanSlot,
    warmSlot,
    vividSlot
};

juce::Identifier summaryGroup (AutoSetupBaseComponent* owner)
{
    return owner != nullptr && owner->applyTo == applyto::microphone ? ids::Microphone : ids::Instrument;
}

std::vector<ref::IdentityPath> summaryPaths (AutoSetupBaseComponent* owner)
{
    const auto group = summaryGroup (owner);
    const bool microphone = owner != nullptr && owner->applyTo == applyto::microphone;
    return { {},
             groupPath (ids::Microphone, ids::Volume),
             groupPath (ids::Instrument, ids::Volume),
             microphone ? groupPath (ids::Microphone, ids::PhantomPower) : groupPath (ids::Instrument, ids::Volume),
             groupPath (group, ids::HighPassFilter),
             groupPath (group, ids::Denoise),
             groupPath (group, ids::Compress),
             groupPath (group, ids::ClipGain),
             groupPath (group, ids::CleanPreampType),
             groupPath (group, ids::WarmPreampType),
             groupPath (group, ids::VividPreampType) };
}

Label caption (const char* text)
{
    return Label ({}, {}, juce::translate (text), juce::Justification::centredLeft, makeBoldFont (16.0f));
}

Label valueLabel()
{
    return Label ({}, {}, {}, juce::Justification::centred, makeBoldFont (16.0f));
}

Button indicator (const char* pair)
{
    const juce::String name (pair);
    return Button (tooltips::TooltipRange::none, {},
                   { artwork::picture ((name + "_off").toRawUTF8()), MultiRes(), MultiRes(),
                     artwork::picture ((name + "_on").toRawUTF8()) },
                   false, false, {},
                   { ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId,
                     ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId },
                   makeFont (12.0f), 0);
}

} // namespace

AutoSetupConfirmationPanel::AutoSetupConfirmationPanel (AutoSetupBaseComponent* owner, MultiRes background)
    : AutoSetupPanel (owner, std::move (background), juce::translate ("Autosetup has optimized these settings for you:"), {}),
      ref::ListeningPropertyBinder (summaryPaths (owner)),
      phantomPowerCaption (caption ("+48V")),
      phantomPowerIndicator (indicator ("t2_wizard_indicator_a")),
      lowCutCaption (caption ("Low-cut filter")),
      lowCutIndicator (indicator ("t2_wizard_indicator_b")),
      microphoneGainCaption (caption ("Gain level")),
      microphoneGainValue (valueLabel()),
      instrumentGainCaption (caption ("Gain level")),
      instrumentGainValue (valueLabel()),
      denoiseCaption (caption ("Denoise")),
      denoiseIndicator (indicator ("t2_wizard_indicator_b")),
      compressorCaption (caption ("Compressor")),
      compressorIndicator (indicator ("t2_wizard_indicator_a")),
      clipguardCaption (caption ("Clipguard")),
      clipguardIndicator (indicator ("t2_wizard_indicator_a")),
      preampStyleCaption (caption ("Preamp style")),
      preampStyleValue (valueLabel()),
      finishButton (1, juce::translate ("Finish"), makeBoldFont (15.0f))
{
    const auto applyTo = getApplyTo();
    if (applyTo == applyto::both)
    {
        for (auto* c : std::initializer_list<juce::Component*> { &microphoneGainCaption, &instrumentGainCaption,
                                                                 &microphoneGainValue, &instrumentGainValue })
            addAndMakeVisible (c);
    }
    else
    {
        for (auto* c : std::initializer_list<juce::Component*> {
                 &phantomPowerCaption, &phantomPowerIndicator, &lowCutCaption, &lowCutIndicator, &denoiseCaption,
                 &denoiseIndicator, &compressorCaption, &compressorIndicator, &clipguardCaption, &clipguardIndicator,
                 &preampStyleCaption, &preampStyleValue })
            addAndMakeVisible (c);
        if (applyTo == applyto::microphone)
        {
            addAndMakeVisible (microphoneGainCaption);
            addAndMakeVisible (microphoneGainValue);
        }
        else
        {
            addAndMakeVisible (instrumentGainCaption);
            addAndMakeVisible (instrumentGainValue);
        }
    }
    for (auto* b : { &phantomPowerIndicator, &lowCutIndicator, &denoiseIndicator, &compressorIndicator, &clipguardIndicator })
        b->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (finishButton);
    finishButton.onClick = [this] { finish(); };
}

AutoSetupConfirmationPanel::~AutoSetupConfirmationPanel() = default;

juce::String AutoSetupConfirmationPanel::gainText (double decibels)
{
    return juce::String (juce::roundToInt (decibels)) + " " + juce::translate ("dB");
}

void AutoSetupConfirmationPanel::bindingsComplete()
{
    showValues();
}

void AutoSetupConfirmationPanel::showValues()
{
    const auto group = summaryGroup (getOwner());
    const auto applyTo = getApplyTo();
    auto flag = [this] (const ref::IdentityPath& p) { return (bool) getPathValue (*this, p); };

    if (applyTo == applyto::microphone)
        phantomPowerIndicator.setToggleState (flag (groupPath (ids::Microphone, ids::PhantomPower)), juce::dontSendNotification);
    lowCutIndicator.setToggleState (flag (groupPath (group, ids::HighPassFilter)), juce::dontSendNotification);
    if (applyTo != applyto::instrument)
        microphoneGainValue.setText (gainText ((double) getPathValue (*this, groupPath (ids::Microphone, ids::Volume))),
                                     juce::dontSendNotification);
    if (applyTo != applyto::microphone)
        instrumentGainValue.setText (gainText ((double) getPathValue (*this, groupPath (ids::Instrument, ids::Volume))),
                                     juce::dontSendNotification);
    denoiseIndicator.setToggleState (flag (groupPath (group, ids::Denoise)), juce::dontSendNotification);
    compressorIndicator.setToggleState (flag (groupPath (group, ids::Compress)), juce::dontSendNotification);
    clipguardIndicator.setToggleState (flag (groupPath (group, ids::ClipGain)), juce::dontSendNotification);

    const juce::String style = flag (groupPath (group, ids::WarmPreampType))    ? "Warm"
                               : flag (groupPath (group, ids::VividPreampType)) ? "Vivid"
                                                                                : "Clean";
    preampStyleValue.setText (juce::translate (style), juce::dontSendNotification);
}

void AutoSetupConfirmationPanel::valueChanged (juce::Value&)
{
    // Every row follows the device while the summary is shown, so it tells what the unit
    // holds, also where the unit did not take an answer.
    showValues();
}

void AutoSetupConfirmationPanel::finish()
{
    if (auto* o = getOwner())
        o->finishWizard();
}

void AutoSetupConfirmationPanel::resized()
{
    const auto area = getContentArea();
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const int xc = x + juce::jmin (w, 147);
    const int wc = juce::jmin (w - juce::jmin (w, 147), 557);
    const int xv = xc + wc;
    const int wv = juce::jmin (w - juce::jmin (w, 147) - wc, 100);

    if (getApplyTo() == applyto::both)
    {
        microphoneGainCaption.setText (juce::translate ("Microphone gain level"), juce::dontSendNotification);
        instrumentGainCaption.setText (juce::translate ("Instrument gain level"), juce::dontSendNotification);
    }

    struct Row
    {
        Label* caption;
        juce::Component* value; // a value label or an indicator
    };
    std::vector<Row> rows;
    switch (getApplyTo())
    {
        case applyto::microphone:
            rows = { { &phantomPowerCaption, &phantomPowerIndicator }, { &lowCutCaption, &lowCutIndicator },
                     { &microphoneGainCaption, &microphoneGainValue }, { &preampStyleCaption, &preampStyleValue },
                     { &denoiseCaption, &denoiseIndicator },           { &compressorCaption, &compressorIndicator },
                     { &clipguardCaption, &clipguardIndicator } };
            break;
        case applyto::instrument:
            rows = { { &lowCutCaption, &lowCutIndicator },   { &instrumentGainCaption, &instrumentGainValue },
                     { &preampStyleCaption, &preampStyleValue }, { &denoiseCaption, &denoiseIndicator },
                     { &compressorCaption, &compressorIndicator }, { &clipguardCaption, &clipguardIndicator } };
            break;
        default:
            rows = { { nullptr, nullptr }, { nullptr, nullptr }, { &microphoneGainCaption, &microphoneGainValue },
                     { &instrumentGainCaption, &instrumentGainValue } };
            break;
    }

    int rowTop = y + juce::jmin (h, 26);
    for (const auto& row : rows)
    {
        const int rowHeight = juce::jmin (y + h - rowTop, 47);
        if (row.caption != nullptr)
        {
            row.caption->setBounds (xc, rowTop, wc, rowHeight);
            if (dynamic_cast<Label*> (row.value) != nullptr)
                row.value->setBounds (xv, rowTop, wv, rowHeight);
            else
                row.value->setBounds (juce::Rectangle<int> (23, 23).withCentre ({ xv + wv / 2, rowTop + rowHeight / 2 }));
        }
        rowTop += rowHeight;
    }

    const int band = juce::jmin (h, 30);
    finishButton.setBounds (x + (w - 160) / 2, y + h - band + (band - 30) / 2, 160, 30);
}

} // namespace varsel::component::tandem2
