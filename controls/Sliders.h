#pragma once

#include "controls/MultiRes.h"

#include <app/Tooltips.h>
#include <app/WidgetHooks.h>
#include <params/Identity.h>

#include <functional>
#include <memory>

namespace varsel::component
{

// A slider bound to a double property. The slider keeps its own value: a device value
// is shown without being written back (one outside the range is shown at the limit,
// never clamped into the device), and only the user's changes are written.
class Slider : public juce::Slider, public ref::ListeningPropertyBinder, public SliderAreaProvider
{
public:
    explicit Slider (std::vector<ref::IdentityPath> paths);
    ~Slider() override;

    void valueChanged (juce::Value&) override;
    // The user (or the program on the user's behalf) moved the slider: write it.
    void valueChanged() override;

    juce::Rectangle<int> getSliderArea (juce::Rectangle<int> bounds) override;

protected:
    ref::PropertyInterface* boundProperty() const;
    // Shows the bound property's current value without notifying anyone.
    void showBoundValue();
    // Where the value lies in the range, 0 at the minimum and 1 at the maximum.
    double proportion() const;
};

// A rotary knob: one picture, a rotating pointer, and value and unit labels.
class Knob : public Slider
{
public:
    struct ValueDisplay
    {
        ValueDisplay (juce::String value) : valueText (std::move (value)) {}
        ValueDisplay (juce::String value, juce::String unit) : valueText (std::move (value)), unitText (std::move (unit)) {}

        juce::String valueText;
        juce::String unitText;
    };

    Knob (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths, MultiRes image, double minimum,
          double maximum, float pointerRadius, float pointerWidth, float startAngle, float endAngle, bool withLabels,
          const juce::Font& valueFont, std::function<ValueDisplay (double)> valueDisplay, const juce::String& unitText);
    ~Knob() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;
    using Slider::valueChanged;

    // Puts the value (and the display's unit) into the labels.
    void updateLabels (double value);

    tooltips::TooltipRange tooltip;
    MultiRes image;
    float pointerRadius;
    float pointerLength = 10.0f;
    float pointerWidth;
    juce::Colour pointerColour;
    float startAngle;
    float endAngle;
    std::function<ValueDisplay (double)> valueDisplay;
    std::unique_ptr<juce::Label> valueLabel;
    std::unique_ptr<juce::Label> unitLabel;
};

// A knob that can be decoupled from its property while the user drags it: device
// values arriving during the drag and 200 ms after it are not shown; when that hold
// ends the knob shows what the property then holds.
class HackyKnob : public Knob, public juce::Slider::Listener, public juce::Timer
{
public:
    HackyKnob (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths, MultiRes image, double minimum,
               double maximum, float pointerRadius, float pointerWidth, float startAngle, float endAngle,
               const juce::Font& valueFont, std::function<ValueDisplay (double)> valueDisplay,
               const juce::String& unitText);
    ~HackyKnob() override;

    static constexpr int holdMs = 200;

    void bind (ref::PropertyInterface* property, std::size_t slot) override;
    void valueChanged (juce::Value&) override;
    using Knob::valueChanged;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void timerCallback() override;

    bool decoupled = false;
    bool dragging = false;
};

// A vertical fader drawn from track, fill and thumb pictures, with an optional enable
// binding, a stereo link to a partner and Ctrl-click to 0. A linked partner follows
// the user's moves only: values from the device (a tick, a loaded preset) move each
// fader alone, so they are never rewritten by the link.
class VertSlider : public Slider
{
public:
    VertSlider (std::vector<ref::IdentityPath> paths, double minimum, double maximum,
                const std::array<MultiRes, 2>& trackImages, MultiRes fillImage,
                const std::array<MultiRes, 3>& thumbImages, VertSlider* partner, juce::Button* linkButton,
                const bool* changeFlag);
    ~VertSlider() override;

    // Disables the fader while the bool at the path is true.
    void bindEnabled (ref::IdentityPath path);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void valueChanged() override;
    void valueChanged (juce::Value&) override;
    virtual void enabledValueChanged (juce::Value&);

    // Binder slots of a linked fader.
    enum LinkSlot { ownLevelSlot = 0, partnerLevelSlot = 1, linkFlagSlot = 2 };

    const bool* changeFlag;
    std::array<MultiRes, 2> trackImages;
    MultiRes fillImage;
    std::array<MultiRes, 3> thumbImages;
    VertSlider* partner;
    juce::Button* linkButton;
    double linkOffset = 0.0;
    int enableSlot = -1;
    bool enableInverted = false;

private:
    // The value of the property bound at the slot; void when the slot is not bound.
    juce::var slotValue (int slot) const;
    bool isLinked() const;
    // The top edge of the thumb at the current value.
    int thumbTop() const;

    // True while this fader follows its partner, so it does not push back.
    bool followingPartner = false;
};

// A fader without a visible track whose thumb alone can be grabbed.
class InvisibleVertSlider : public Slider
{
public:
    InvisibleVertSlider (std::vector<ref::IdentityPath> paths, double minimum, double maximum,
                         std::function<void (bool)> dragCallback, MultiRes thumbImage);
    ~InvisibleVertSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::Rectangle<int> getSliderArea (juce::Rectangle<int> bounds) override;

    juce::Rectangle<int> getThumbRectangle() const;

    MultiRes thumbImage;
    std::function<void (bool)> dragCallback;
    bool dragging = false;
};

} // namespace varsel::component
