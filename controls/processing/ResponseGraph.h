#pragma once

#include <controls/Panels.h>

#include <params/Identity.h>

#include <array>
#include <functional>
#include <vector>

namespace varsel::component
{

class ControlPointInfoTip;

// A component bounds constrainer that also keeps the bounds a given inset inside the limits.
class ComponentBoundsConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    int leftInset = 0;
    int topInset = 0;
    int rightInset = 0;
    int bottomInset = 0;
};

// The handle of one equaliser band: drag for frequency and gain, Ctrl-drag or the wheel
// for Q, double-click to reset the gain. Slots: 0 frequency, 1 Q, 2 gain, 3 enabled.
class ControlPoint : public Component, public ref::ListeningPropertyBinder
{
public:
    enum Slot { frequencySlot = 0, qSlot = 1, gainSlot = 2, enabledSlot = 3 };

    ControlPoint (std::vector<ref::IdentityPath> paths, const juce::String& labelText, float lowestFrequency,
                  float highestFrequency, float lowestGain, float highestGain, float highestDragGain,
                  ControlPointInfoTip* tip, MultiRes normalImage, MultiRes draggingImage, MultiRes disabledImage,
                  double lowestQ, double highestQ, double qPerPixel, double doubleClickGain, double wheelFactor);
    ~ControlPoint() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;

    // Puts the point's centre where its band's frequency and gain lie on the graph.
    void place();
    // Keeps the centre inside the graph and below the highest drag gain.
    void updateConstrainer();
    // Shows the info tip beside the point for the next five seconds.
    void showTip();

    // The value of a slot; a void var when the slot is not bound.
    juce::var slotValue (int slot) const;
    // The band's switch; an unbound switch reads as off.
    bool bandEnabled() const;
    // The picture for the band's state: disabled, being dragged, or normal.
    const MultiRes& currentImage() const;
    void writeSlot (int slot, double value);

    MultiRes normalImage;
    MultiRes draggingImage;
    MultiRes disabledImage;
    juce::Label numberLabel;
    float logLowestFrequency;
    float logHighestFrequency;
    float lowestGain;
    float highestGain;
    float highestDragGain;
    bool positionDrag = false;
    bool qDrag = false;
    double qAtDragStart = 0.0;
    double qPerPixel;
    double doubleClickGain;
    double wheelFactor;
    double lowestQ;
    double highestQ;
    ControlPointInfoTip* tip;
    ComponentBoundsConstrainer constrainer;
    juce::ComponentDragger dragger;
};

// The box beside a band's handle with its frequency, gain and Q.
class ControlPointInfoTip : public Component, public ref::ListeningPropertyBinder, public juce::Timer
{
public:
    static constexpr int width = 74;
    static constexpr int height = 80;
    static constexpr int visibleMs = 5000;

    ControlPointInfoTip (std::vector<ref::IdentityPath> paths, ControlPoint* point);
    ~ControlPointInfoTip() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;
    void timerCallback() override;

    ControlPoint* point;
    juce::Label frequencyLabel;
    juce::Label gainLabel;
    juce::Label qLabel;
    juce::Colour enabledFrameColour;
    juce::Colour disabledFrameColour;
    juce::Colour bodyColour;
};

// The text of the tip's lines.
juce::String frequencyText (double hertz);
juce::String gainText (double decibels);
juce::String qText (double q);

// The combined response of the equaliser's bands over a logarithmic frequency axis, with
// one handle per band. The owner's curve function computes the curve lazily at the first
// paint after a bound value changed.
class ResponseGraph : public Component, public ref::ListeningPropertyBinder
{
public:
    static constexpr int bandCount = 4;

    struct Band
    {
        double frequency = 0.0;
        double q = 0.0;
        double gain = 0.0;
        juce::uint8 type = 0;
        bool enabled = false;
    };

    struct Parameters
    {
        std::array<Band, bandCount> bands;
        double sampleRate = 0.0;
    };

    struct Point
    {
        double x; // log10 of the frequency
        double y; // gain in dB
    };

    struct Curve
    {
        std::vector<Point> points;
        float logLowestFrequency = 0.0f;
        float logHighestFrequency = 0.0f;
        float lowestGain = 0.0f;
        float highestGain = 0.0f;
        float thickness = 1.0f;
    };

    using CurveFunction = std::function<void (Curve&, const Parameters&)>;

    // Paths: per band frequency, Q, gain, type, enabled; then the sample rate.
    ResponseGraph (std::vector<ref::IdentityPath> paths, float lowestFrequency, float highestFrequency, float lowestGain,
                   float highestGain, CurveFunction curveFunction, float thickness);
    ~ResponseGraph() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;

    // The band settings as the bound slots hold them; unbound slots read as zero.
    Parameters readParameters() const;
    // Recomputes the curve when a bound value changed since the last time.
    void updateCurve();

    Curve curve;
    CurveFunction curveFunction;
    juce::Colour curveColour;
    bool curveOutOfDate = true;
    std::vector<std::unique_ptr<ControlPoint>> points;
    std::vector<std::unique_ptr<ControlPointInfoTip>> tips;
};

} // namespace varsel::component
