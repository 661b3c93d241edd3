#pragma once

#include "controls/MultiRes.h"

#include <app/Tooltips.h>
#include <params/Identity.h>

#include <array>

namespace varsel::component
{

// An image button mirroring a bool property (optionally inverted), drawn from the
// image sets normal, down, over and on, with an optional caption.
class Button : public juce::Button, public ref::ListeningPropertyBinder
{
public:
    Button (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths, const std::array<MultiRes, 4>& images,
            bool toggles, bool inverted, const juce::String& caption, const std::array<int, 4>& captionColours,
            const juce::Font& captionFont, int captionIndent);
    ~Button() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void clicked() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void valueChanged (juce::Value&) override;

    enum ImageIndex { normalImage = 0, downImage = 1, overImage = 2, onImage = 3 };

    tooltips::TooltipRange tooltip;
    std::array<MultiRes, 4> images;
    juce::String caption;
    std::array<int, 4> captionColours;
    juce::Font captionFont;
    int captionIndent;
    bool inverted;
};

// An on/off switch drawn as a capsule with a round thumb.
class CapsuleToggleButton : public juce::Button, public ref::ListeningPropertyBinder
{
public:
    explicit CapsuleToggleButton (std::vector<ref::IdentityPath> paths);
    ~CapsuleToggleButton() override;

    void clicked() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void valueChanged (juce::Value&) override;
};

// A round radio button standing for one value of an enumeration property.
class CircleRadioButton : public juce::Button, public ref::ListeningPropertyBinder
{
public:
    CircleRadioButton (std::vector<ref::IdentityPath> paths, juce::uint32 value);
    ~CircleRadioButton() override;

    void clicked() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void valueChanged (juce::Value&) override;

    juce::uint32 value;
};

} // namespace varsel::component
