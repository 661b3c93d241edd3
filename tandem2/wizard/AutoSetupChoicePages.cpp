#include "AutoSetupPages.h"

#include <app/Fonts.h>
#include <controls/Artwork.h>
#include <controls/Layout.h>
#include <params/ProgramStrings.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

std::unique_ptr<Label> makeLineLabel (const juce::String& text)
{
    return std::make_unique<Label> (std::vector<ref::IdentityPath> {}, juce::String(), text,
                                    juce::Justification::topLeft, makeFont (17.0f));
}

juce::Identifier groupFor (std::uint32_t applyTo)
{
    return applyTo == applyto::microphone ? ids::Microphone : ids::Instrument;
}

} // namespace

AutoSetupChoicePage::AutoSetupChoicePage (AutoSetupBaseComponent* owner, MultiRes background, const juce::String& title,
                                          std::vector<ref::IdentityPath> paths, const std::vector<ChoiceColumn>& columns)
    : AutoSetupPanel (owner, std::move (background), title, {}), ref::ListeningPropertyBinder (std::move (paths))
{
    for (const auto& column : columns)
    {
        auto& labels = columnLabels.emplace_back();
        for (const auto& line : column.lines)
        {
            LineLabels entry;
            if (! line.continuation)
                entry.bullet = makeLineLabel (constants::bullet);
            entry.text = makeLineLabel (juce::translate (line.text));
            labels.push_back (std::move (entry));
        }
    }
    for (const auto& column : columns)
        answerButtons.push_back (std::make_unique<VarselTextButton> (1, juce::translate (column.answer), makeBoldFont (15.0f)));

    for (auto& labels : columnLabels)
        for (auto& entry : labels)
        {
            if (entry.bullet != nullptr)
                addAndMakeVisible (*entry.bullet);
            addAndMakeVisible (*entry.text);
        }
    for (std::size_t i = 0; i < answerButtons.size(); ++i)
    {
        addAndMakeVisible (*answerButtons[i]);
        answerButtons[i]->onClick = [this, i] { select ((int) i); };
    }
}

AutoSetupChoicePage::~AutoSetupChoicePage() = default;

juce::Identifier AutoSetupChoicePage::workingGroup() const
{
    return groupFor (getApplyTo());
}

void AutoSetupChoicePage::resized()
{
    const auto area = getContentArea();
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = juce::jmax (area.getHeight(), 0);
    const int band = juce::jmin (h, 30);
    const int bandTop = y + h - band;
    const int textTop = y + juce::jmin (h - band, 246);

    struct Column
    {
        int x, width, bulletIndent, textIndent;
    };
    std::vector<Column> layout;
    if (columnLabels.size() == 3)
    {
        const int third = w / 3;
        const int c1 = juce::jmin (w, third);
        const int c2 = juce::jmin (w - c1, third);
        const int c3 = juce::jmin (w - c1 - c2, third);
        layout = { { x, c1, 45, 62 }, { x + c1, c2, 55, 72 }, { x + c1 + c2, c3, 55, 72 } };
    }
    else
    {
        const int x0 = x + 150;
        const int usable = juce::jmax (w - 300, 0);
        layout = { { x0, usable / 2, 45, 62 }, { x0 + usable / 2, juce::jmin (usable - usable / 2, usable / 2), 45, 62 } };
    }

    for (std::size_t c = 0; c < columnLabels.size() && c < layout.size(); ++c)
    {
        const auto& column = layout[c];
        int lineY = textTop;
        for (auto& entry : columnLabels[c])
        {
            if (entry.bullet != nullptr)
                fitLabelToText (*entry.bullet, column.x + column.bulletIndent, lineY);
            fitLabelToText (*entry.text, column.x + column.textIndent, lineY);
            lineY += 20;
        }
        if (c < answerButtons.size())
            centreTextButton (*answerButtons[c], { column.x, bandTop, column.width, band }, 160);
    }
}

// ---- page 0 ---------------------------------------------------------------------------

AutoSetupConnectPanel::AutoSetupConnectPanel (AutoSetupBaseComponent* owner)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_connect"), juce::translate ("Apply autosetup to:"),
                           { {},
                             groupPath (ids::Microphone, ids::Denoise),
                             groupPath (ids::Microphone, ids::Compress),
                             groupPath (ids::Instrument, ids::Denoise),
                             groupPath (ids::Instrument, ids::Compress) },
                           { { "Microphone", { { "Guided walkthrough of all" }, { "settings", true }, { "45 sec" } } },
                             { "Instrument", { { "Guided walkthrough of all" }, { "settings", true }, { "45 sec" } } },
                             { "Mic + instrument", { { "Quick setup of mic and" }, { "instrument gain", true }, { "10 sec" } } } })
{
}

void AutoSetupConnectPanel::select (int choice)
{
    const std::uint32_t applyTo = choice == 0 ? applyto::microphone : choice == 1 ? applyto::instrument : applyto::both;
    if (auto* o = getOwner())
        o->applyTo = applyTo;

    if (applyTo != applyto::instrument)
    {
        setPathValue (*this, groupPath (ids::Microphone, ids::Denoise), false);
        setPathValue (*this, groupPath (ids::Microphone, ids::Compress), false);
    }
    if (applyTo != applyto::microphone)
    {
        setPathValue (*this, groupPath (ids::Instrument, ids::Denoise), false);
        setPathValue (*this, groupPath (ids::Instrument, ids::Compress), false);
    }
    goToPage (applyTo == applyto::microphone   ? (int) page::phantomPower
              : applyTo == applyto::instrument ? (int) page::lowCutInstrument
                                               : (int) page::soundTest);
}

// ---- page 1 ---------------------------------------------------------------------------

AutoSetupPhantomPowerSelectPanel::AutoSetupPhantomPowerSelectPanel (AutoSetupBaseComponent* owner,
                                                                    std::vector<ref::IdentityPath> paths)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_phantom"), juce::translate ("Does your microphone need +48V?"),
                           std::move (paths),
                           { { "+48V ON", { { "Condenser microphones" }, { "Active dynamic microphones" } } },
                             { "+48V OFF", { { "Passive dynamic microphones" }, { "Passive ribbon microphones" } } } })
{
}

void AutoSetupPhantomPowerSelectPanel::select (int choice)
{
    setPathValue (*this, groupPath (ids::Microphone, ids::PhantomPower), choice == 0);
    goToPage ((int) page::lowCutMicrophone);
}

// ---- pages 2 and 3 --------------------------------------------------------------------

AutoSetupLowCutPanel::AutoSetupLowCutPanel (AutoSetupBaseComponent* owner)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_lowcut"), juce::translate ("Would you like to use a low-cut filter?"),
                           { {}, groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::HighPassFilter) },
                           { { "Low-cut ON",
                               { { "Perfect for vocal recording" }, { "Remove low frequency rumble" }, { "Ideal for most applications" } } },
                             { "Low-cut OFF", { { "Use when recording bass" }, { "heavy instruments", true } } } }),
      warningLabel ({}, {}, {}, juce::Justification::centred, makeFont (17.0f))
{
    addAndMakeVisible (warningLabel);
}

void AutoSetupLowCutPanel::select (int choice)
{
    setPathValue (*this, groupPath (workingGroup(), ids::HighPassFilter), choice == 0);
    goToPage ((int) page::soundTest);
}

void AutoSetupLowCutPanel::resized()
{
    AutoSetupChoicePage::resized();
    const int bottom = getHeight() - juce::jmin (24, getHeight());
    const int height = juce::jmin (47, bottom);
    warningLabel.setBounds (0, bottom - height, getWidth(), height);
    warningLabel.setText (getApplyTo() != applyto::microphone
                              ? juce::translate ("Attention! Instrument will be unmuted if currently muted.")
                              : juce::translate ("Attention! Microphone will be unmuted if currently muted."),
                          juce::dontSendNotification);
}

// ---- page 5 ---------------------------------------------------------------------------

AutoSetupPreampPanel::AutoSetupPreampPanel (AutoSetupBaseComponent* owner)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_preamp"), juce::translate ("Choose a sound for your preamps"),
                           { {},
                             groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::CleanPreampType),
                             groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::WarmPreampType),
                             groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::VividPreampType),
                             groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::Compress),
                             groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::Denoise) },
                           { { "Clean", { { "Unparalleled clarity" }, { "Capture the raw signal" }, { "and process it later", true } } },
                             { "Warm", { { "Smooth high end" }, { "Rich body" } } },
                             { "Vivid", { { "Open and lively sound" }, { "Brighten up any mic" } } } })
{
}

void AutoSetupPreampPanel::select (int choice)
{
    const juce::Identifier styles[] = { ids::CleanPreampType, ids::WarmPreampType, ids::VividPreampType };
    const auto group = workingGroup();
    setPathValue (*this, groupPath (group, styles[juce::jlimit (0, 2, choice)]), true);

    // At 96 kHz the device runs neither compressor nor denoise: those questions are
    // skipped and both stay off.
    if (auto* o = getOwner(); o != nullptr && o->isHighSampleRate())
    {
        setPathValue (*this, groupPath (group, ids::Compress), false);
        setPathValue (*this, groupPath (group, ids::Denoise), false);
        goToPage ((int) page::clipguard);
        return;
    }
    nextPage();
}

// ---- page 6 ---------------------------------------------------------------------------

AutoSetupCompressorPanel::AutoSetupCompressorPanel (AutoSetupBaseComponent* owner)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_compressor"), juce::translate ("Would you like to use a compressor?"),
                           { {}, groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::Compress) },
                           { { "Compressor ON",
                               { { "Provides a consistent level" }, { "Signal sounds louder" }, { "Ideal for finished sound" } } },
                             { "Compressor OFF", { { "Capture the raw signal" }, { "and process it later", true } } } })
{
}

void AutoSetupCompressorPanel::select (int choice)
{
    const bool highRate = getOwner() != nullptr && getOwner()->isHighSampleRate();
    setPathValue (*this, groupPath (workingGroup(), ids::Compress), choice == 0 && ! highRate);
    nextPage();
}

// ---- page 7 ---------------------------------------------------------------------------

AutoSetupExpanderPanel::AutoSetupExpanderPanel (AutoSetupBaseComponent* owner)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_expander"),
                           juce::translate ("Would you like to reduce background noise?"),
                           { {}, groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::Denoise) },
                           { { "Denoise ON", { { "Good for live streaming" } } },
                             { "Denoise OFF", { { "Good for recording" }, { "Capture the raw signal" }, { "and process it later", true } } } })
{
}

void AutoSetupExpanderPanel::select (int choice)
{
    const bool highRate = getOwner() != nullptr && getOwner()->isHighSampleRate();
    const bool reduce = choice == 0 && ! highRate;
    setPathValue (*this, groupPath (workingGroup(), ids::Denoise), reduce);
    if (reduce)
        nextPage();
    else
        goToPage ((int) page::clipguard);
}

// ---- page 9 ---------------------------------------------------------------------------

AutoSetupClipguardPanel::AutoSetupClipguardPanel (AutoSetupBaseComponent* owner)
    : AutoSetupChoicePage (owner, artwork::picture ("t2_wizard_clipguard"), juce::translate ("Would you like to use a clipguard?"),
                           { {}, groupPath (groupFor (owner != nullptr ? owner->applyTo : 0), ids::ClipGain) },
                           { { "Clipguard ON", { { "Protection from distortion" }, { "Streaming" }, { "Online meetings" } } },
                             { "Clipguard OFF", { { "Good for recording" }, { "Capture the raw signal" }, { "and process it later", true } } } })
{
}

void AutoSetupClipguardPanel::select (int choice)
{
    setPathValue (*this, groupPath (workingGroup(), ids::ClipGain), choice == 0);
    nextPage();
}

} // namespace varsel::component::tandem2
