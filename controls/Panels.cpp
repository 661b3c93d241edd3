#include "Panels.h"

#include <app/AppSettings.h>
#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

namespace varsel::component
{

Component::~Component() = default;

Picture::Picture (MultiRes imageSet, bool opaque, int placementFlags)
    : Picture (tooltips::TooltipRange::none, std::move (imageSet), opaque, placementFlags)
{
}

Picture::Picture (tooltips::TooltipRange range, MultiRes imageSet, bool opaque, int placementFlags)
    : tooltip (range), images (std::move (imageSet)), placement (placementFlags)
{
    setOpaque (opaque);
}

Picture::~Picture() = default;

void Picture::mouseEnter (const juce::MouseEvent&)
{
    tooltips::TooltipDisplayComponent::showFor (this, tooltip);
}

void Picture::mouseExit (const juce::MouseEvent&)
{
    tooltips::TooltipDisplayComponent::hideFor (this, tooltip);
}

void Picture::paint (juce::Graphics& g)
{
    if (! images.isEmpty())
        images.draw (g, g.getInternalContext().getPhysicalPixelScaleFactor(), getLocalBounds().toFloat(), placement);
}

void paintFramedBackground (juce::Graphics& g, juce::Component& c, int colourId)
{
    const auto frame = c.findColour (ZTLookAndFeel::frameColourId);
    g.fillAll (frame);
    g.setColour (c.findColour (colourId));
    g.fillRect (1, 1, juce::jmax (0, c.getWidth() - 2), juce::jmax (0, c.getHeight() - 2));
    g.setColour (frame);
    g.drawRect (c.getLocalBounds(), 1);
}

Panel::Panel (MultiRes imageSet, bool frame)
    : Picture (std::move (imageSet), frame, stretchToFit), drawFrame (frame)
{
}

Panel::~Panel() = default;

void Panel::paint (juce::Graphics& g)
{
    if (! images.isEmpty())
        Picture::paint (g);
    else if (drawFrame)
        paintFramedBackground (g, *this, ZTLookAndFeel::panelBackgroundColourId);
}

NamedPanel::NamedPanel (tooltips::TooltipRange range, const juce::String& title, bool editable,
                        std::vector<ref::IdentityPath> titlePaths, MultiRes background)
    : Panel (std::move (background), true)
{
    const bool hasTooltip = range.first != 0 || range.end != 0 || range.table != nullptr;
    const auto titleTooltip = hasTooltip ? tooltips::singleId (range, 1) : tooltips::TooltipRange::none;

    titleLabel = std::make_unique<LabelWithTooltip> (titleTooltip, std::move (titlePaths), "Panel Name", title,
                                                     juce::Justification::centred, makeFont (11.0f));
    titleLabel->bindingsCompleteCallback = [this] { loadTitle(); };
    addAndMakeVisible (*titleLabel);

    titleLabel->setEditable (false, editable, false);
    titleLabel->setColour (juce::TextEditor::textColourId, findColour (ZTLookAndFeel::textColourId));
    titleLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    titleLabel->setMinimumHorizontalScale (1.0f);
    titleLabel->addListener (this);
}

NamedPanel::NamedPanel (tooltips::TooltipRange range, MultiRes background, MultiRes titleImage)
    : Panel (std::move (background), true)
{
    titlePicture = std::make_unique<Picture> (tooltips::singleId (range, 1), std::move (titleImage), false, doNotResize);
    addAndMakeVisible (*titlePicture);
}

NamedPanel::~NamedPanel()
{
    if (titleLabel != nullptr)
        titleLabel->removeListener (this);
}

juce::String NamedPanel::getTitle() const
{
    return titleLabel != nullptr ? titleLabel->getText() : juce::String();
}

void NamedPanel::setTitleChangeCallback (std::function<void()> callback)
{
    if (titleLabel == nullptr)
        return;
    titleLabel->onTextChange = callback;
    if (callback)
        callback();
}

bool NamedPanel::isTitleEditable() const
{
    return titleLabel != nullptr && (titleLabel->isEditableOnSingleClick() || titleLabel->isEditableOnDoubleClick());
}

juce::String NamedPanel::getTitleSettingsKey() const
{
    if (titleLabel == nullptr || titleLabel->paths.empty())
        return {};

    // The title's full path from the root group (e.g. Main.AuxIn.Name): the same key
    // the channel lists of the settings window read the user's names under.
    const auto path = ref::getAbsolutePath (titleLabel.get());
    if (path.elements.empty())
        return {};
    return settings::makeKey ({ settingsPrefix }, ref::joinPath (path, "."));
}

void NamedPanel::loadTitle()
{
    const auto key = getTitleSettingsKey();
    if (! isTitleEditable() || key.isEmpty())
        return;

    if (auto* store = AppSettings::getInstance())
        titleLabel->setText (store->getValue (key, titleLabel->getText()), juce::dontSendNotification);
}

void NamedPanel::labelTextChanged (juce::Label*)
{
    const auto key = getTitleSettingsKey();
    if (! isTitleEditable() || key.isEmpty())
        return;

    if (auto* store = AppSettings::getInstance())
        store->setValue (key, titleLabel->getText());
}

void NamedPanel::resized()
{
    if (titleLabel != nullptr)
        titleLabel->setBounds (0, 8, getWidth(), juce::jmax (0, juce::jmin (getHeight() - 16, 16)));
    if (titlePicture != nullptr)
        titlePicture->setBounds (0, 8, getWidth(), juce::jmax (0, juce::jmin (getHeight() - 16, titlePicture->images.height)));
}

EmptyPanel::EmptyPanel() : colourId (ZTLookAndFeel::raisedBackgroundColourId) {}
EmptyPanel::~EmptyPanel() = default;

void EmptyPanel::paint (juce::Graphics& g)
{
    paintFramedBackground (g, *this, colourId);
}

SeparatorLine::SeparatorLine (int isVertical) : vertical (isVertical) {}
SeparatorLine::~SeparatorLine() = default;

void SeparatorLine::paint (juce::Graphics& g)
{
    g.setColour (findColour (ZTLookAndFeel::frameColourId));
    const float w = (float) getWidth(), h = (float) getHeight();
    if (vertical != 0)
        g.fillRect ((w - 1.5f) * 0.5f, 0.0f, 1.5f, h);
    else
        g.fillRect (0.0f, (h - 1.5f) * 0.5f, w, 1.5f);
}

ChannelsCaption::ChannelsCaption (const juce::String& text, MultiRes background)
    : Panel (std::move (background), true)
{
    caption.setText (text, juce::dontSendNotification);
    addAndMakeVisible (caption);
    caption.setFont (juce::Font (getLanguageFontName(), "Bold", 13.0f));
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false);
    caption.setMinimumHorizontalScale (1.0f);
    setSize (100, 31);
}

ChannelsCaption::~ChannelsCaption() = default;

void ChannelsCaption::resized()
{
    caption.setBounds (getLocalBounds());
}

} // namespace varsel::component
