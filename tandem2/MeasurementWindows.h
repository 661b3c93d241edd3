#pragma once

#include <controls/Indicators.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>
#include <params/Identity.h>

#include <functional>
#include <memory>

namespace varsel::component::tandem2
{

class Tandem2Component;

// What tells the denoise and the auto-gain measurement apart.
struct MeasurementKind
{
    const char* title;
    const char* instruction;
    const char* failureText;
    float countdownSeconds;
    juce::Identifier startAction;
    bool startsFromGain; // sets the input gain to startGainDb before it starts
    bool paintsBackground;
    // Set until the first poll of this kind of measurement in the program's run: a
    // progress of 100 then is left over from an earlier measurement and counts as failure.
    bool* firstPoll;
};

const MeasurementKind& denoiseKind();
const MeasurementKind& autoGainKind();

// Sets both first-poll flags again, as at program start.
void resetFirstPollFlags();

class MeasurementMainComponent;

// The page of a measurement window: it starts the unit's measurement when it is bound,
// shows a countdown, polls the progress every 200 ms and shows the verdict.
class MeasurementComponent : public Component, public ref::ListeningPropertyBinder, public juce::Timer
{
public:
    MeasurementComponent (MeasurementMainComponent* main, const MeasurementKind& kind, std::function<void (bool)> onFinished);
    ~MeasurementComponent() override;

    void bindingsComplete() override;
    void timerCallback() override;
    // Ends the measurement with a result: 1 shows the failure and "Close", anything else
    // reports success and closes the window.
    void finish (juce::uint8 result);
    void onCloseClicked();
    // The one ending of every way the window goes ("Close", success, the window manager's
    // close, the screen deleting it): a measurement that did not pass gives the input its
    // mute and gain back, then the strip learns the outcome. Runs once.
    void conclude (bool passed);

    void resized() override;
    void paint (juce::Graphics&) override;

    static constexpr int pollMs = 200;
    static constexpr float startGainDb = 20.0f;
    // Polls after the countdown has run out before a measurement without a verdict is
    // given up, so the window always offers a way out.
    static constexpr int gracePolls = 15;

    const MeasurementKind& kind;
    std::function<void (bool)> onFinished;
    juce::Label titleLabel;
    juce::Label instructionLabel;
    VarselTextButton closeButton;
    juce::uint8 result = 1;
    MeasurementMainComponent* mainComponent;
    RoundCountdownTimerWidget countdown;
    int pollsDone = 0;
    bool measuring = false;
    bool failed = false;
    bool concluded = false;

private:
    juce::var valueAt (const juce::Identifier& property) const;
    void setValueAt (const juce::Identifier& property, const juce::var& value);
    // Puts back the mute and gain the measurement changed.
    void restoreInputs();
    void closeWindow();

    juce::var savedMute;
    juce::var savedVolume;
    bool restored = false;
};

// The denoise page.
class DenoiseComponent : public MeasurementComponent
{
public:
    DenoiseComponent (MeasurementMainComponent* main, std::function<void (bool)> onFinished);
};

// The auto-gain page.
class AutoGainComponent : public MeasurementComponent
{
public:
    AutoGainComponent (MeasurementMainComponent* main, std::function<void()> onFinished);
};

// The content of a measurement window (945 x 593): the page and the message line.
class MeasurementMainComponent : public Component, public ref::Identity
{
public:
    MeasurementMainComponent (ref::Identity* parentIdentity, bool paintsBackground);
    ~MeasurementMainComponent() override;

    void resized() override;
    void paint (juce::Graphics&) override;

    InformationBar informationBar { false };
    std::unique_ptr<MeasurementComponent> measurement;
    bool paintsBackground;
};

class DenoiseMainComponent : public MeasurementMainComponent
{
public:
    DenoiseMainComponent (ref::Identity* parentIdentity, std::function<void (bool)> onFinished);
};

class AutoGainMainComponent : public MeasurementMainComponent
{
public:
    AutoGainMainComponent (ref::Identity* parentIdentity, std::function<void()> onFinished);
};

// The windows, without title-bar buttons of their own. A window manager may still offer
// its close; that deletes the window, and the page's ending runs as for its own ways out.
class DenoiseWindow : public PopupWindow
{
public:
    DenoiseWindow (const juce::String& title, std::unique_ptr<DenoiseMainComponent> content);
};

class AutoGainWindow : public PopupWindow
{
public:
    AutoGainWindow (const juce::String& title, std::unique_ptr<AutoGainMainComponent> content);
};

// Binds a newly opened window's content to the screen's device tree, which starts its page.
void bindWindowContent (Tandem2Component& screen, juce::DocumentWindow& window);

} // namespace varsel::component::tandem2
