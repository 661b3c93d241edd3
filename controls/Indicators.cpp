#include "Indicators.h"

#include "controls/Layout.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

#include <cmath>

namespace varsel::component
{

Dots::Dots (float radius, float gap) : dotRadius (radius), spacing (gap) {}
Dots::~Dots() = default;

void Dots::setDotColour (juce::Colour c)
{
    colour = c;
    repaint();
}

void Dots::paint (juce::Graphics& g)
{
    const float d = 2.0f * dotRadius;
    const float rowWidth = (d + spacing) * (float) numDots - spacing;
    const float x0 = ((float) getWidth() - rowWidth) * 0.5f;
    const float y = ((float) getHeight() - d) * 0.5f;

    g.setColour (colour);
    for (int i = 0; i < numDots; ++i)
    {
        const float x = x0 + (float) i * (d + spacing);
        if (i < filledCount)
            g.fillEllipse (x, y, d, d);
        else
            g.drawEllipse (x, y, d, d, 1.0f);
    }
}

ConcertinaHeader::ConcertinaHeader (const juce::String& title, const juce::Font& font, juce::Colour textColour,
                                    juce::Colour arrow, juce::Rectangle<int> marginRect, int indent)
    : name (title), arrowColour (arrow), margin (marginRect), labelIndent (indent)
{
    setName (title);
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setColour (juce::Label::textColourId, textColour);
    titleLabel.setFont (font);
    titleLabel.setBorderSize ({ 0, 0, 0, 0 });
    addAndMakeVisible (titleLabel);
    setOpaque (false);
}

ConcertinaHeader::~ConcertinaHeader() = default;

juce::Rectangle<int> ConcertinaHeader::getContentRectangle() const
{
    auto r = getLocalBounds();
    r.removeFromLeft (juce::jmin (margin.getX(), r.getWidth()));
    r.removeFromTop (juce::jmin (margin.getY(), r.getHeight()));
    r.removeFromRight (juce::jmin (margin.getX() + margin.getWidth(), r.getWidth()));
    r.removeFromBottom (juce::jmin (margin.getY() + margin.getHeight(), r.getHeight()));
    return r;
}

void ConcertinaHeader::resized()
{
    auto content = getContentRectangle().toFloat();
    const float side = juce::jmin (content.getWidth(), content.getHeight());
    arrowArea = content.removeFromRight (side);
    headerLabelLayout (titleLabel, content.toNearestInt(), labelIndent);
}

void ConcertinaHeader::paint (juce::Graphics& g)
{
    g.setColour (findColour (ZTLookAndFeel::concertinaHeaderColourId));
    g.fillRoundedRectangle (getContentRectangle().toFloat(), 2.0f);

    g.setColour (arrowColour);
    auto area = arrowArea;
    arrowPath = makeArrowPath (area, isExpanded() ? down : left, juce::Justification::centred);
    g.fillPath (arrowPath);
}

namespace
{

int holderTop (const juce::Component& header)
{
    const auto* holder = header.getParentComponent();
    if (holder == nullptr)
        return header.getY();
    return holder->getBoundsInParent().getY();
}

} // namespace

bool ConcertinaHeader::isExpanded() const
{
    if (holderTop (*this) > collapsedTop)
        return false;
    if (next == nullptr)
        return true;
    return holderTop (*next) > next->collapsedTop;
}

void ConcertinaHeader::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown())
        sendChangeMessage();
}

RoundCountdownTimerWidget::RoundCountdownTimerWidget (float durationSeconds, Clock customClock)
    : ring ({}, 0.0f, durationSeconds, ZTLookAndFeel::accentColourId, 72.0f, 5.0f, 0.0f, 360.0f, false, 0.0f),
      duration (durationSeconds),
      clock (customClock ? std::move (customClock) : Clock ([] { return juce::Time::getMillisecondCounter(); }))
{
    addAndMakeVisible (ring);
    addAndMakeVisible (secondsLabel);
    secondsLabel.setFont (makeFont (28.0f));
    secondsLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    secondsLabel.setJustificationType (juce::Justification::centred);
    startTime = now = clock();
    updateDisplay();
}

RoundCountdownTimerWidget::~RoundCountdownTimerWidget()
{
    stopTimer();
}

void RoundCountdownTimerWidget::updateDisplay()
{
    if (! running)
    {
        secondsLabel.setText (juce::String (duration), juce::dontSendNotification);
        ring.level = 0.0f;
    }
    else
    {
        const float elapsed = elapsedSeconds();
        const int remaining = juce::jmax (0, (int) std::ceil (duration - elapsed));
        secondsLabel.setText (juce::String (remaining), juce::dontSendNotification);
        ring.level = elapsed;
    }
    ring.repaint();
}

float RoundCountdownTimerWidget::elapsedSeconds() const
{
    return (float) (juce::uint32) (now - startTime) / 1000.0f;
}

void startCountdown (RoundCountdownTimerWidget& widget)
{
    // The last reading moves to the start too: a restart while running must not measure
    // from an older reading, which would wrap to a countdown that has long run out.
    widget.startTime = widget.now = widget.clock();
    widget.updateDisplay();
    widget.startTimer (RoundCountdownTimerWidget::tickMs);
    widget.running = true;
}

void RoundCountdownTimerWidget::timerCallback()
{
    now = clock();
    updateDisplay();
    if (elapsedSeconds() >= duration)
    {
        stopTimer();
        running = false;
        if (onFinished)
            onFinished();
    }
}

void RoundCountdownTimerWidget::resized()
{
    ring.setBounds (getLocalBounds());
    secondsLabel.setBounds (getLocalBounds());
}

} // namespace varsel::component
