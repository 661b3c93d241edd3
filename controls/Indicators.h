#pragma once

#include "controls/Meters.h"
#include "controls/Panels.h"

#include <functional>

namespace varsel::component
{

// A row of page dots; the first filledCount are filled.
class Dots : public Component
{
public:
    Dots (float dotRadius, float spacing);
    ~Dots() override;

    void setDotColour (juce::Colour colour);
    void paint (juce::Graphics&) override;

    int numDots = 3;
    int filledCount = 0;
    float dotRadius;
    float spacing;
    juce::Colour colour { juce::Colours::white };
};

// The clickable header of a collapsible settings section.
class ConcertinaHeader : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ConcertinaHeader (const juce::String& name, const juce::Font& font, juce::Colour textColour, juce::Colour arrowColour,
                      juce::Rectangle<int> margin, int labelIndent);
    ~ConcertinaHeader() override;

    // Whether this header's section is the open one of its accordion.
    bool isExpanded() const;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    enum Direction { up = 0, right = 1, down = 2, left = 3 };

    int collapsedTop = 0;
    ConcertinaHeader* next = nullptr;
    juce::String name;
    juce::Label titleLabel;
    juce::Rectangle<float> arrowArea;
    juce::Path arrowPath;
    juce::Colour arrowColour;
    juce::Rectangle<int> margin;
    int labelIndent;

private:
    juce::Rectangle<int> getContentRectangle() const;
};

// A round countdown: a ring that fills up over the duration and the seconds left.
class RoundCountdownTimerWidget : public Component, public juce::Timer
{
public:
    using Clock = std::function<juce::uint32()>;

    // The clock defaults to the framework's millisecond counter.
    explicit RoundCountdownTimerWidget (float durationSeconds, Clock clock = {});
    ~RoundCountdownTimerWidget() override;

    void resized() override;
    void timerCallback() override;
    void updateDisplay();
    // Seconds from the start to the last clock reading; a wrapped millisecond counter still counts forward.
    float elapsedSeconds() const;

    static constexpr int tickMs = 50;

    std::function<void()> onFinished;
    RotaryMeter ring;
    juce::Label secondsLabel;
    float duration;
    bool running = false;
    juce::uint32 startTime;
    juce::uint32 now;
    Clock clock;
};

// Starts (or restarts) the countdown from its full duration.
void startCountdown (RoundCountdownTimerWidget& widget);

} // namespace varsel::component
