#pragma once

#include "controls/Labels.h"
#include "controls/MultiRes.h"

#include <app/AppSettings.h>
#include <app/Tooltips.h>

#include <memory>

namespace varsel::component
{

// The base of every widget and panel of the program.
class Component : public juce::Component
{
public:
    using juce::Component::Component;
    ~Component() override;
};

// A component that paints an image set.
class Picture : public Component
{
public:
    Picture (MultiRes images, bool opaque, int placement);
    Picture (tooltips::TooltipRange tooltip, MultiRes images, bool opaque, int placement);
    ~Picture() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    tooltips::TooltipRange tooltip;
    MultiRes images;
    int placement;
};

// Fills the component with a frame colour and the inside (1 pixel in) with the given colour.
void paintFramedBackground (juce::Graphics& g, juce::Component& c, int colourId);

// A picture stretched to the panel, or a framed background when it has none.
class Panel : public Picture
{
public:
    Panel (MultiRes images, bool drawFrame);
    ~Panel() override;

    void paint (juce::Graphics&) override;

    bool drawFrame;
};

// A panel with a title; an editable title is remembered in the settings under
// "ChannelNames" and the title's full identity path.
class NamedPanel : public Panel, public juce::Label::Listener
{
public:
    NamedPanel (tooltips::TooltipRange tooltip, const juce::String& title, bool editable,
                std::vector<ref::IdentityPath> titlePaths, MultiRes background);
    NamedPanel (tooltips::TooltipRange tooltip, MultiRes background, MultiRes titleImage);
    ~NamedPanel() override;

    // The title text; empty for a panel titled by a picture.
    juce::String getTitle() const;
    // Calls the function now and whenever the title changes.
    void setTitleChangeCallback (std::function<void()> callback);
    // The settings key of the title; empty when the title has no path.
    juce::String getTitleSettingsKey() const;

    void resized() override;
    void labelTextChanged (juce::Label*) override;

    std::unique_ptr<LabelWithTooltip> titleLabel;
    std::unique_ptr<Picture> titlePicture;
    juce::String settingsPrefix { settings::channelNamesSection };

private:
    void loadTitle();
    bool isTitleEditable() const;
};

// A framed panel in one colour of the look-and-feel.
class EmptyPanel : public Component
{
public:
    EmptyPanel();
    ~EmptyPanel() override;
    void paint (juce::Graphics&) override;

    int colourId;
};

// A thin line across the middle of the component.
class SeparatorLine : public Component
{
public:
    explicit SeparatorLine (int vertical);
    ~SeparatorLine() override;
    void paint (juce::Graphics&) override;

    int vertical;
};

// A caption over a row of channel strips.
class ChannelsCaption : public Panel
{
public:
    ChannelsCaption (const juce::String& caption, MultiRes background);
    ~ChannelsCaption() override;
    void resized() override;

    juce::Label caption;
};

} // namespace varsel::component
