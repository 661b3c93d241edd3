#pragma once

#include "AutoSetupWindow.h"

#include <controls/ImageButtons.h>
#include <controls/Labels.h>

#include <array>

namespace varsel::component::tandem2
{

// One line of text above an answer button; a continuation line carries no bullet.
struct ChoiceLine
{
    const char* text;
    bool continuation = false;
};

// One answer of a question page: the button's text and the lines above it.
struct ChoiceColumn
{
    const char* answer;
    std::vector<ChoiceLine> lines;
};

// A question page: two or three answer buttons along the bottom, bullet lines above
// each. A click writes the answer into the device tree and moves the wizard on.
class AutoSetupChoicePage : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    AutoSetupChoicePage (AutoSetupBaseComponent* owner, MultiRes background, const juce::String& title,
                         std::vector<ref::IdentityPath> paths, const std::vector<ChoiceColumn>& columns);
    ~AutoSetupChoicePage() override;

    // Writes answer `choice` (0 for the leftmost button) and moves on.
    virtual void select (int choice) = 0;

    void resized() override;

    struct LineLabels
    {
        std::unique_ptr<Label> bullet; // null for a continuation line
        std::unique_ptr<Label> text;
    };
    std::vector<std::vector<LineLabels>> columnLabels;
    std::vector<std::unique_ptr<VarselTextButton>> answerButtons;

protected:
    // The group a page works on: the instrument unless the wizard sets up the microphone.
    juce::Identifier workingGroup() const;
};

// Page 0: what is connected.
class AutoSetupConnectPanel : public AutoSetupChoicePage
{
public:
    explicit AutoSetupConnectPanel (AutoSetupBaseComponent* owner);
    void select (int choice) override;
};

// Page 1: phantom power of the microphone input.
class AutoSetupPhantomPowerSelectPanel : public AutoSetupChoicePage
{
public:
    AutoSetupPhantomPowerSelectPanel (AutoSetupBaseComponent* owner, std::vector<ref::IdentityPath> paths);
    void select (int choice) override;
};

// Pages 2 and 3: the low-cut filter of the input being set up.
class AutoSetupLowCutPanel : public AutoSetupChoicePage
{
public:
    explicit AutoSetupLowCutPanel (AutoSetupBaseComponent* owner);
    void select (int choice) override;
    void resized() override;

    Label warningLabel;
};

// Page 5: preamp style.
class AutoSetupPreampPanel : public AutoSetupChoicePage
{
public:
    explicit AutoSetupPreampPanel (AutoSetupBaseComponent* owner);
    void select (int choice) override;
};

// Page 6: compressor.
class AutoSetupCompressorPanel : public AutoSetupChoicePage
{
public:
    explicit AutoSetupCompressorPanel (AutoSetupBaseComponent* owner);
    void select (int choice) override;
};

// Page 7: whether to reduce background noise.
class AutoSetupExpanderPanel : public AutoSetupChoicePage
{
public:
    explicit AutoSetupExpanderPanel (AutoSetupBaseComponent* owner);
    void select (int choice) override;
};

// Page 9: clip guard.
class AutoSetupClipguardPanel : public AutoSetupChoicePage
{
public:
    explicit AutoSetupClipguardPanel (AutoSetupBaseComponent* owner);
    void select (int choice) override;
};

// A measurement page: the device measures while a countdown runs; a 200 ms poll of the
// progress ends the measurement at 100 and reads the result (1 is a failure).
class AutoSetupMeasurementPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder, public juce::Timer
{
public:
    AutoSetupMeasurementPanel (AutoSetupBaseComponent* owner, MultiRes background, const juce::String& title,
                               const juce::String& subtitle, std::vector<ref::IdentityPath> paths, float seconds,
                               bool& firstTick, const juce::String& failureText);
    ~AutoSetupMeasurementPanel() override;

    // "Start measure".
    void startMeasurement();
    void timerCallback() override;
    void finishMeasurement (std::uint8_t result);
    void resized() override;

    static constexpr int pollMs = 200;

    RoundCountdownTimerWidget countdown;
    VarselTextButton startButton;

protected:
    // The group whose progress and result the poll reads.
    juce::Identifier measuredGroup() const;
    // Gains and mutes written before the measurement is fired.
    virtual void prepare() {}
    // Writes the action that starts the device's measurement.
    virtual void fire() = 0;
    virtual void succeeded() = 0;

private:
    bool& firstTick;
    juce::String failureText;
};

// Page 4: the device sets the gain from 10 seconds of the user's sound.
class AutoSetupSoundTestPanel : public AutoSetupMeasurementPanel
{
public:
    explicit AutoSetupSoundTestPanel (AutoSetupBaseComponent* owner);
    // Remembers the gains and mutes it is about to change, then mutes the measured input.
    void bindingsComplete() override;

    // Set at program start; the first poll this page ever runs clears it.
    static inline bool measurementFirstTick = true;

protected:
    void prepare() override;
    void fire() override;
    void succeeded() override;
};

// Page 8: the device measures 5 seconds of background noise for its denoise.
class AutoSetupAmbientNoiseTestPanel : public AutoSetupMeasurementPanel
{
public:
    explicit AutoSetupAmbientNoiseTestPanel (AutoSetupBaseComponent* owner);

    static inline bool measurementFirstTick = true;

protected:
    void fire() override;
    void succeeded() override;
};

// Page 10: what the wizard set, as the device holds it; "Finish" closes the wizard.
class AutoSetupConfirmationPanel : public AutoSetupPanel, public ref::ListeningPropertyBinder
{
public:
    AutoSetupConfirmationPanel (AutoSetupBaseComponent* owner, MultiRes background);
    ~AutoSetupConfirmationPanel() override;

    void bindingsComplete() override;
    void valueChanged (juce::Value& value) override;
    void finish();
    void resized() override;

    // A gain as the summary shows it: the nearest whole decibel (halves to even) and "dB".
    static juce::String gainText (double decibels);

    Label phantomPowerCaption;
    Button phantomPowerIndicator;
    Label lowCutCaption;
    Button lowCutIndicator;
    Label microphoneGainCaption;
    Label microphoneGainValue;
    Label instrumentGainCaption;
    Label instrumentGainValue;
    Label denoiseCaption;
    Button denoiseIndicator;
    Label compressorCaption;
    Button compressorIndicator;
    Label clipguardCaption;
    Button clipguardIndicator;
    Label preampStyleCaption;
    Label preampStyleValue;
    VarselTextButton finishButton;

private:
    // Shows every row from the device tree's current values.
    void showValues();
};

} // namespace varsel::component::tandem2
