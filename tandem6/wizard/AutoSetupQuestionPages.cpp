#include "tandem6/wizard/AutoSetupPages.h"
#include "tandem6/wizard/PropertyPathRegistry.h"

#include <app/Fonts.h>
#include <controls/Artwork.h>
#include <controls/Layout.h>
#include <params/ProgramStrings.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{
namespace
{

const juce::Justification topLeft (juce::Justification::topLeft);          // 9
const juce::Justification centredLeft (juce::Justification::centredLeft);  // 33
const juce::Justification bottomLeft (juce::Justification::bottomLeft);   // 17
const juce::Justification centred (juce::Justification::centred);          // 36

std::unique_ptr<VarselTextButton> makeAnswerButton (const juce::String& text)
{
    return std::make_unique<VarselTextButton> (1, juce::translate (text), makeBoldFont (15.0f));
}

std::unique_ptr<Label> makeRowLabel (const juce::String& text, juce::Justification justification = centredLeft)
{
    return makeTextLine (juce::translate (text), justification, makeBoldFont (16.0f));
}

// The pages' own path list: the page itself first (standing for the input's group),
// then the properties it uses.
std::vector<ref::IdentityPath> pagePaths (std::initializer_list<juce::Identifier> properties)
{
    std::vector<ref::IdentityPath> paths { ref::IdentityPath() };
    for (const auto& p : properties)
        paths.emplace_back (p, true);
    return paths;
}

// The row (0, h - 24 - 47, w, 47) directly above the wizard's bottom strip.
juce::Rectangle<int> noteRow (const juce::Component& page)
{
    return { 0, page.getHeight() - 24 - 47, page.getWidth(), 47 };
}

} // namespace

std::unique_ptr<Label> makeTextLine (const juce::String& text, juce::Justification justification, const juce::Font& font)
{
    return std::make_unique<Label> (std::vector<ref::IdentityPath> {}, juce::String(), text, justification, font);
}

AnswerColumn makeAnswerColumn (const juce::String& answer, const juce::StringArray& lines)
{
    AnswerColumn column;
    column.button = makeAnswerButton (answer);
    for (const auto& line : lines)
    {
        AnswerColumn::Line l;
        const bool bulleted = line.startsWith ("*");
        if (bulleted)
            l.bullet = makeTextLine (constants::bullet, topLeft, makeFont (17.0f));
        l.text = makeTextLine (juce::translate (bulleted ? line.substring (1) : line), topLeft, makeFont (17.0f));
        column.lines.push_back (std::move (l));
    }
    return column;
}

void addColumn (juce::Component& page, AnswerColumn& column)
{
    for (auto& line : column.lines)
    {
        if (line.bullet != nullptr)
            page.addAndMakeVisible (*line.bullet);
        page.addAndMakeVisible (*line.text);
    }
}

void layoutColumn (AnswerColumn& column, juce::Rectangle<int> r, int x, int width, int bulletIndent, int textIndent,
                   int minimumButtonWidth)
{
    int y = r.getY() + juce::jmin (r.getHeight() - 30, 246);
    for (auto& line : column.lines)
    {
        if (line.bullet != nullptr)
            fitLabelToText (*line.bullet, x + bulletIndent, y);
        fitLabelToText (*line.text, x + textIndent, y);
        y += 20;
    }
    centreTextButton (*column.button, { x, r.getBottom() - 30, width, 30 }, minimumButtonWidth);
}

std::pair<juce::Range<int>, juce::Range<int>> twoColumns (juce::Rectangle<int> r)
{
    const int inner = juce::jmax (r.getWidth() - 300, 0);
    const int leftX = r.getX() + 150;
    const int leftWidth = juce::jmin (inner, inner / 2);
    const int rightWidth = juce::jmin (inner - leftWidth, inner / 2);
    return { juce::Range<int>::withStartAndLength (leftX, leftWidth),
             juce::Range<int>::withStartAndLength (leftX + leftWidth, rightWidth) };
}

// ---- page 0 ------------------------------------------------------------------------

AutoSetupConnectPanel::AutoSetupConnectPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard, artwork::picture ("t6wiz_connect"), juce::translate ("What did you connect?"), {}),
      ref::ListeningPropertyBinder (pagePaths ({ ids::PhantomPower }))
{
    columns[0] = makeAnswerColumn ("Condenser microphone", { "*XLR input", "*+48V active, provides power", "for your microphone" });
    columns[1] = makeAnswerColumn ("Dynamic microphone", { "*XLR input" });
    columns[2] = makeAnswerColumn ("Line input", { "*1/4 inch input" });
    for (auto& column : columns)
        addColumn (*this, column);
    for (int i = 0; i < 3; ++i)
    {
        addAndMakeVisible (*columns[i].button);
        columns[i].button->onClick = [this, i] { select (i); };
    }
}

AutoSetupConnectPanel::~AutoSetupConnectPanel() = default;

void AutoSetupConnectPanel::select (int index)
{
    ref::setBoolValue (*this, { ids::PhantomPower, true }, index == 0);
    nextPage();
}

void AutoSetupConnectPanel::resized()
{
    const auto r = layoutAreas();
    const int third = r.getWidth() / 3;
    for (int i = 0; i < 3; ++i)
    {
        const int bulletIndent = i == 0 ? 45 : 55;
        layoutColumn (columns[i], r, r.getX() + third * i, third, bulletIndent, bulletIndent + 17, 160);
    }
}

// ---- page 1 ------------------------------------------------------------------------

AutoSetupAdvancedOrBasicPanel::AutoSetupAdvancedOrBasicPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard, artwork::picture ("t6wiz_mode"), juce::translate ("Which settings do you want to optimize?"), {})
{
    gainRow = makeRowLabel ("Gain");
    lowCutRow = makeRowLabel ("Low-cut filter");
    expanderRow = makeRowLabel ("Expander", bottomLeft);
    expanderNote = makeTextLine (juce::translate ("Reduces background noise"), topLeft, makeFont (11.0f));
    compressorRow = makeRowLabel ("Compressor", bottomLeft);
    compressorNote = makeTextLine (juce::translate ("Provides a consistent level"), topLeft, makeFont (11.0f));
    durationRow = makeRowLabel ("Estimated duration");
    advancedDuration = makeRowLabel ("45 sec", centred);
    basicDuration = makeRowLabel ("15 sec", centred);
    note = makeTextLine (juce::translate ("Attention! Microphone will be unmuted if currently muted."), centred, makeFont (17.0f));
    for (auto* label : { gainRow.get(), lowCutRow.get(), expanderRow.get(), expanderNote.get(), compressorRow.get(),
                         compressorNote.get(), durationRow.get(), advancedDuration.get(), basicDuration.get(), note.get() })
        addAndMakeVisible (*label);

    advancedButton = makeAnswerButton ("Advanced");
    basicButton = makeAnswerButton ("Basic");
    addAndMakeVisible (*advancedButton);
    addAndMakeVisible (*basicButton);
    advancedButton->onClick = [this] {
        if (owner != nullptr)
            owner->advancedMode = true;
        nextPage();
    };
    basicButton->onClick = [this] {
        if (owner != nullptr)
            owner->advancedMode = false;
        goToPage (AutoSetupBaseComponent::soundTestPage);
    };
}

AutoSetupAdvancedOrBasicPanel::~AutoSetupAdvancedOrBasicPanel() = default;

void AutoSetupAdvancedOrBasicPanel::resized()
{
    auto r = layoutAreas();
    auto rest = r;
    rest.removeFromTop (juce::jmin (rest.getHeight(), 105));
    const int labelX = r.getX() + juce::jmin (r.getWidth(), 148);
    const int labelWidth = juce::jmin (r.getWidth() - 148, 230);

    auto nextRow = [&rest] { return rest.removeFromTop (juce::jmin (47, rest.getHeight())); };
    auto labelCell = [&] (juce::Rectangle<int> row) { return juce::Rectangle<int> (labelX, row.getY(), labelWidth, row.getHeight()); };

    gainRow->setBounds (labelCell (nextRow()));
    lowCutRow->setBounds (labelCell (nextRow()));
    for (auto [upper, lower] : { std::pair { expanderRow.get(), expanderNote.get() }, std::pair { compressorRow.get(), compressorNote.get() } })
    {
        auto cell = labelCell (nextRow());
        upper->setBounds (cell.removeFromTop (juce::jmin (cell.getHeight(), 26)));
        lower->setBounds (cell);
    }
    const auto durations = nextRow();
    durationRow->setBounds (labelCell (durations));
    const int advancedX = r.getX() + juce::jmin (r.getWidth(), 378);
    const int basicX = advancedX + 169 + 83;
    advancedDuration->setBounds (advancedX, durations.getY(), juce::jmin (169, juce::jmax (0, r.getRight() - advancedX)), durations.getHeight());
    basicDuration->setBounds (basicX, durations.getY(), juce::jmin (169, juce::jmax (0, r.getRight() - basicX)), durations.getHeight());

    const auto buttons = rest.removeFromBottom (juce::jmin (30, rest.getHeight()));
    centreTextButton (*advancedButton, { advancedX, buttons.getY(), 169, buttons.getHeight() }, 169);
    centreTextButton (*basicButton, { basicX, buttons.getY(), 169, buttons.getHeight() }, 169);

    note->setBounds (noteRow (*this));
}

// ---- page 2 ------------------------------------------------------------------------

AutoSetupSingOrTalkPanel::AutoSetupSingOrTalkPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard, artwork::picture ("t6wiz_activity"), juce::translate ("What would you like to do?"), {}),
      ref::ListeningPropertyBinder (pagePaths ({}))
{
    const char* answers[] = { "Sing", "Talk", "Play" };
    for (int i = 0; i < 3; ++i)
    {
        buttons[i] = makeAnswerButton (answers[i]);
        addAndMakeVisible (*buttons[i]);
        buttons[i]->onClick = [this] { nextPage(); };
    }
}

AutoSetupSingOrTalkPanel::~AutoSetupSingOrTalkPanel() = default;

void AutoSetupSingOrTalkPanel::resized()
{
    const auto r = layoutAreas();
    const int third = r.getWidth() / 3;
    for (int i = 0; i < 3; ++i)
        centreTextButton (*buttons[i], { r.getX() + third * i, r.getBottom() - 30, third, 30 }, 160);
}

// ---- page 3 ------------------------------------------------------------------------

AutoSetupLowCutPanel::AutoSetupLowCutPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard, artwork::picture ("t6wiz_lowcut"), juce::translate ("Would you like to use a low-cut filter?"), {}),
      ref::ListeningPropertyBinder (pagePaths ({ ids::HighPassFilter }))
{
    columns[0] = makeAnswerColumn ("Low-cut ON", { "*Perfect for vocal recording", "*Remove low frequency rumble",
                                                   "*Ideal for most applications" });
    columns[1] = makeAnswerColumn ("Low-cut OFF", { "*Use when recording bass", "heavy instruments" });
    for (int i = 0; i < 2; ++i)
    {
        addColumn (*this, columns[i]);
        addAndMakeVisible (*columns[i].button);
        columns[i].button->onClick = [this, i] { select (i); };
    }
}

AutoSetupLowCutPanel::~AutoSetupLowCutPanel() = default;

void AutoSetupLowCutPanel::select (int index)
{
    ref::setBoolValue (*this, { ids::HighPassFilter, true }, index == 0);
    nextPage();
}

void AutoSetupLowCutPanel::resized()
{
    const auto r = layoutAreas();
    const auto [left, right] = twoColumns (r);
    layoutColumn (columns[0], r, left.getStart(), left.getLength(), 45, 62, 160);
    layoutColumn (columns[1], r, right.getStart(), right.getLength(), 45, 62, 160);
}

} // namespace varsel::component::tandem6
