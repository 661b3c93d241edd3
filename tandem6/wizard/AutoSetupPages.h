#pragma once

#include "tandem6/wizard/AutoSetupBaseComponent.h"

#include <controls/ImageButtons.h>
#include <controls/Labels.h>

#include <memory>
#include <vector>

namespace varsel::component::tandem6
{

// A line of text on a page, in the regular 17-point font unless given another.
std::unique_ptr<Label> makeTextLine (const juce::String& text, juce::Justification justification, const juce::Font& font);

// One column of an answer page: its answer button and its text lines, each line
// optionally led by a bullet.
struct AnswerColumn
{
    struct Line
    {
        std::unique_ptr<Label> bullet; // null for a line without one
        std::unique_ptr<Label> text;
    };

    std::unique_ptr<VarselTextButton> button;
    std::vector<Line> lines;
};

// Builds a column: each entry starting with "*" gets a bullet, the rest is its text.
AnswerColumn makeAnswerColumn (const juce::String& answer, const juce::StringArray& lines);

// Adds the column's button and lines to the page.
void addColumn (juce::Component& page, AnswerColumn& column);

// Places a column's text lines and centres its button in the bottom 30 pixels of the
// content area r, within the column [x, x + width).
void layoutColumn (AnswerColumn& column, juce::Rectangle<int> r, int x, int width, int bulletIndent, int textIndent,
                   int minimumButtonWidth);

// The two columns of a two-answer page within the content area r.
std::pair<juce::Range<int>, juce::Range<int>> twoColumns (juce::Rectangle<int> r);

// Page 0: what is connected, which sets phantom power.
class AutoSetupConnectPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    explicit AutoSetupConnectPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupConnectPanel() override;

    // Phantom power := (index is 0), then the next page.
    void select (int index);
    void resized() override;

    AnswerColumn columns[3];
};

// Page 1: the Advanced or the Basic road.
class AutoSetupAdvancedOrBasicPanel : public AutoSetupPanel
{
public:
    explicit AutoSetupAdvancedOrBasicPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupAdvancedOrBasicPanel() override;

    void resized() override;

    std::unique_ptr<Label> gainRow, lowCutRow, expanderRow, expanderNote, compressorRow, compressorNote, durationRow,
        advancedDuration, basicDuration, note;
    std::unique_ptr<VarselTextButton> advancedButton, basicButton;
};

// Page 2: what the user wants to do; the answer changes nothing on the unit.
class AutoSetupSingOrTalkPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    explicit AutoSetupSingOrTalkPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupSingOrTalkPanel() override;

    void resized() override;

    std::unique_ptr<VarselTextButton> buttons[3];
};

// Page 3: the low-cut filter.
class AutoSetupLowCutPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    explicit AutoSetupLowCutPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupLowCutPanel() override;

    // Low cut := (index is 0), then the next page.
    void select (int index);
    void resized() override;

    AnswerColumn columns[2];
};

// Page 4: the unit calibrates the input's gain while the user performs for 15 seconds.
class AutoSetupSoundTestPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder, private Distributor::Listener
{
public:
    explicit AutoSetupSoundTestPanel (AutoSetupBaseComponent* owner);
    // Leaving the page during a measurement ends it without success: the gain it raised goes back.
    ~AutoSetupSoundTestPanel() override;

    void bindingsComplete() override;
    void valueChanged (juce::Value&) override;
    void startMeasurement();
    void onMeasurementFinished();
    void resized() override;

    RoundCountdownTimerWidget countdown;
    VarselTextButton startButton;
    double savedVolume = 20.0;
    bool clippingDetected = false;
    // The unit reported something after this start: a status that is no result yet, or
    // a result other than the one it reported before the start. Only then is a result at
    // the end this run's and not one left from an earlier run.
    bool calibrationSeenRunning = false;
    // The status the unit last reported before this start.
    int statusBeforeStart = 0;

private:
    void tick() override;
    void endMeasurement();

    bool listeningToTicks = false;
};

// Page 7: the unit measures the ambient noise while the user stays quiet for 10 seconds.
class AutoSetupAmbientNoiseTestPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    explicit AutoSetupAmbientNoiseTestPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupAmbientNoiseTestPanel() override;

    void valueChanged (juce::Value&) override;
    void startMeasurement();
    void onMeasurementFinished();
    void resized() override;

    RoundCountdownTimerWidget countdown;
    VarselTextButton startButton;
    bool clippingDetected = false;
};

// Pages 5 and 6: switch the compressor or the expander on with a fixed preset, or off.
class AutoSetupProcessingChoicePanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    AutoSetupProcessingChoicePanel (AutoSetupBaseComponent* owner, MultiRes images, const juce::String& title,
                                    std::vector<ref::IdentityPath> paths, const juce::String& onAnswer,
                                    const juce::StringArray& onLines, const juce::String& offAnswer,
                                    const juce::StringArray& offLines, const juce::String& noteText);
    ~AutoSetupProcessingChoicePanel() override;

    void resized() override;

    AnswerColumn columns[2];
    std::unique_ptr<Label> note;
};

class AutoSetupCompressorPanel : public AutoSetupProcessingChoicePanel
{
public:
    explicit AutoSetupCompressorPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupCompressorPanel() override;

    void answerOn();
    void answerOff();
};

class AutoSetupExpanderPanel : public AutoSetupProcessingChoicePanel
{
public:
    explicit AutoSetupExpanderPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupExpanderPanel() override;

    void answerOn();
    void answerOff();
};

// Page 8: what the unit now holds; "Finish" closes the wizard.
class AutoSetupConfirmationPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    explicit AutoSetupConfirmationPanel (AutoSetupBaseComponent* owner);
    ~AutoSetupConfirmationPanel() override;

    void bindingsComplete() override;
    void valueChanged (juce::Value&) override;
    void resized() override;
    // Closes the wizard's window once the click that asked for it has been handled.
    void finish();

    Label phantomLabel;
    Button phantomIndicator;
    Label lowCutLabel;
    Button lowCutIndicator;
    Label gainLabel;
    Label gainValue;
    Label expanderLabel;
    Button expanderIndicator;
    Label compressorLabel;
    Button compressorIndicator;
    Label equalizerLabel;
    Label equalizerNote;
    Button equalizerIndicator;
    VarselTextButton finishButton;
};

} // namespace varsel::component::tandem6
