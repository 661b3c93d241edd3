#include "tandem6/wizard/AutoSetupBaseComponent.h"

#include "tandem6/wizard/AutoSetupPages.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Layout.h>
#include <params/ProgramStrings.h>

namespace varsel::component::tandem6
{
namespace
{

constexpr int wizardWidth = 945;
constexpr int wizardHeight = 593;

std::unique_ptr<AutoSetupPanel> makePage (int index, AutoSetupBaseComponent* owner)
{
    using W = AutoSetupBaseComponent;
    switch (index)
    {
        case W::connectPage: return std::make_unique<AutoSetupConnectPanel> (owner);
        case W::advancedOrBasicPage: return std::make_unique<AutoSetupAdvancedOrBasicPanel> (owner);
        case W::singOrTalkPage: return std::make_unique<AutoSetupSingOrTalkPanel> (owner);
        case W::lowCutPage: return std::make_unique<AutoSetupLowCutPanel> (owner);
        case W::soundTestPage: return std::make_unique<AutoSetupSoundTestPanel> (owner);
        case W::compressorPage: return std::make_unique<AutoSetupCompressorPanel> (owner);
        case W::expanderPage: return std::make_unique<AutoSetupExpanderPanel> (owner);
        case W::ambientNoiseTestPage: return std::make_unique<AutoSetupAmbientNoiseTestPanel> (owner);
        case W::confirmationPage: return std::make_unique<AutoSetupConfirmationPanel> (owner);
        default: return nullptr;
    }
}

} // namespace

AutoSetupBaseComponent::AutoSetupBaseComponent (ref::Identity& stripIdentity, DeviceRoot* root)
    : DeviceRootReferrer (root),
      ref::Identity (std::vector<ref::IdentityPath> { ref::IdentityPath() }),
      backButton (2, {}, makeFont (13.0f)),
      informationBar (true)
{
    parent = &stripIdentity;

    addAndMakeVisible (backButton);
    addChildComponent (informationBar);
    backButton.setButtonText (constants::leftArrow + " " + juce::translate ("Back"));
    backButton.setFont (makeBoldFont (15.0f));
    backButton.onClick = [this] { goBack(); };

    setSize (wizardWidth, wizardHeight);
    showCurrentPage();
}

AutoSetupBaseComponent::~AutoSetupBaseComponent()
{
    // The page goes first: a measurement page may still write to the input on its way out.
    if (page != nullptr)
        removeChildComponent (page.get());
    page.reset();
}

void AutoSetupBaseComponent::goBack()
{
    if (! pageHistory.empty())
    {
        currentPage = pageHistory.back();
        pageHistory.pop_back();
    }
    else
    {
        currentPage = 0;
    }
    showCurrentPage();
}

void AutoSetupBaseComponent::goToPage (int index)
{
    if (index == currentPage)
        return;
    pageHistory.push_back (currentPage);
    currentPage = index;
    showCurrentPage();
}

void AutoSetupBaseComponent::nextPage()
{
    pageHistory.push_back (currentPage);
    ++currentPage;
    showCurrentPage();
}

void AutoSetupBaseComponent::showCurrentPage()
{
    if (currentPage < 0 || currentPage >= pageCount)
        return;
    setPage (makePage (currentPage, this), currentPage != 0);
}

void AutoSetupBaseComponent::setPage (std::unique_ptr<AutoSetupPanel> newPage, bool showBackButton)
{
    if (page != nullptr)
        removeChildComponent (page.get());
    // The old page goes only after the new one is in place; its members (a running
    // countdown among them) end with it.
    auto old = std::move (page);
    page = std::move (newPage);
    old.reset();

    if (page != nullptr)
    {
        addAndMakeVisible (*page);
        page->toBack();
        if (auto* identity = dynamic_cast<ref::Identity*> (page.get()))
            if (deviceRoot != nullptr && deviceRoot->getDeviceTree().root != nullptr)
                ref::bindComponentTree (identity, deviceRoot->getDeviceTree().root.get());
    }

    backButton.setVisible (showBackButton);
    resized();
    repaint();
}

void AutoSetupBaseComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void AutoSetupBaseComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    if (page != nullptr)
        page->setBounds (0, 0, w, h);

    fitTextButton (backButton, { 30, 37, juce::jmax (w - 60, 0), juce::jmax (juce::jmin (h, 100) - 74, 0) }, 80);

    const int strip = juce::jmin (h - juce::jmin (h, 100), 24);
    const int barHeight = informationBar.preferredHeight;
    informationBar.setBounds (10, h - strip + (strip - barHeight) / 2, w - 10, barHeight);
}

AutoSetupWindow::AutoSetupWindow (const juce::String& title, std::unique_ptr<AutoSetupBaseComponent> content)
    : PopupWindow (title, std::move (content), true)
{
}

AutoSetupWindow::~AutoSetupWindow() = default;

AutoSetupBaseComponent* AutoSetupWindow::getWizard() const
{
    return dynamic_cast<AutoSetupBaseComponent*> (getContentComponent());
}

AutoSetupPanel::AutoSetupPanel (AutoSetupBaseComponent* wizard, MultiRes images, const juce::String& title,
                                const juce::String& subtitle)
    : Picture (std::move (images), true, stretchToFit), owner (wizard)
{
    const auto textColour = findColour (ZTLookAndFeel::textColourId);
    if (title.isNotEmpty())
    {
        addAndMakeVisible (titleLabel);
        titleLabel.setText (title, juce::dontSendNotification);
        titleLabel.setFont (makeFont (33.0f));
        titleLabel.setJustificationType (juce::Justification::centred);
        titleLabel.setColour (juce::Label::textColourId, textColour);
    }
    if (subtitle.isNotEmpty())
    {
        addAndMakeVisible (subtitleLabel);
        subtitleLabel.setText (subtitle, juce::dontSendNotification);
        subtitleLabel.setJustificationType (juce::Justification::centred);
        subtitleLabel.setFont (makeFont (22.0f));
        subtitleLabel.setColour (juce::Label::textColourId, textColour);
    }
}

AutoSetupPanel::~AutoSetupPanel() = default;

juce::Rectangle<int> AutoSetupPanel::layoutAreas()
{
    const int w = getWidth(), h = getHeight();
    const int t = juce::jmin (h, 100);
    if (titleLabel.getParentComponent() == this)
        titleLabel.setBounds (0, 0, w, t);
    if (subtitleLabel.getParentComponent() == this)
    {
        const int top = juce::jmin (t + 35, juce::jmax (h - 24, t));
        const int height = juce::jmax (0, juce::jmin (25, h - 24 - top));
        subtitleLabel.setBounds (0, top, w, height);
    }
    const int c = juce::jmin (h - 98, t);
    return { 0, c, w, juce::jmax (0, (h - 98) - c) };
}

void AutoSetupPanel::goToPage (int index)
{
    if (owner != nullptr)
        owner->goToPage (index);
}

void AutoSetupPanel::nextPage()
{
    if (owner != nullptr)
        owner->nextPage();
}

} // namespace varsel::component::tandem6
