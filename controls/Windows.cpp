#include "Windows.h"

#include "controls/Artwork.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

#include <cmath>

namespace varsel::component
{

void showAtItsPlace (juce::DocumentWindow& window)
{
    // On its first paint the framework sends the window's bounds to the X server once more,
    // taken from the component. A window manager's reparenting read before that paint has
    // moved the component to where the frame was first made (the corner), and that place
    // would be sent and kept. Painted now, before any event of the window manager is read,
    // the bounds sent are the ones just set.
    // Only the frame's background is painted now, which takes no time; the content follows
    // with the next paint as usual.
    if (auto* peer = window.getPeer(); peer != nullptr && window.isVisible())
    {
        auto* content = window.getContentComponent();
        const bool contentShown = content != nullptr && content->isVisible();
        if (contentShown)
            content->setVisible (false);
        window.repaint();
        peer->performAnyPendingRepaintsNow();
        if (contentShown)
            content->setVisible (true);
    }
}

PopupWindow::PopupWindow (const juce::String& title, std::unique_ptr<juce::Component> content, bool withCloseButton)
    : juce::DocumentWindow (title, juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            withCloseButton ? juce::DocumentWindow::closeButton : 0, false)
{
    setUsingNativeTitleBar (true);
    setContentOwned (content.release(), true);
    setResizable (false, false);
    centreAroundComponent (juce::TopLevelWindow::getActiveTopLevelWindow(), getWidth(), getHeight());
    // The native window is made only now, at its size and place: the framework makes a new
    // one for a change of title bar and shows it at once, so a window made earlier would be
    // shown at the framework's smallest size in the corner, where a window manager may keep it.
    addToDesktop();
    setVisible (true);
    showAtItsPlace (*this);
}

PopupWindow::~PopupWindow() = default;

void PopupWindow::closeButtonPressed()
{
    delete this;
}

namespace box
{

AlertCallback::AlertCallback (std::function<void()> yes) : onYes (std::move (yes)) {}

void AlertCallback::modalStateFinished (int result)
{
    if (result == 1 && onYes)
        onYes();
}

void showYesNo (const juce::String& title, const juce::String& message, std::function<void()> onYes)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, title, message, juce::translate ("Yes"),
                                        juce::translate ("No"), nullptr, new AlertCallback (std::move (onYes)));
}

} // namespace box

DarkOverlay::DarkOverlay() = default;
DarkOverlay::~DarkOverlay() = default;

void DarkOverlay::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::overlayColourId));
}

DarkOverlayWithLabel::DarkOverlayWithLabel (const juce::String& caption)
{
    label = std::make_unique<juce::Label> (caption, juce::String());
    label->setFont (makeFont (15.0f));
    addAndMakeVisible (*label);
}

DarkOverlayWithLabel::~DarkOverlayWithLabel() = default;

void setCaptionText (DarkOverlayWithLabel& overlay, const juce::String& text)
{
    auto& label = *overlay.label;
    label.setText (text, juce::dontSendNotification);
    label.setSize ((int) std::ceil (label.getFont().getStringWidthFloat (text)), 15);
}

ButtonTransparentOverlay::ButtonTransparentOverlay() = default;
ButtonTransparentOverlay::~ButtonTransparentOverlay() = default;

void ButtonTransparentOverlay::paint (juce::Graphics& g)
{
    g.setColour (findColour (ZTLookAndFeel::transparentColourId));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
}

ButtonDisabledOverlay::ButtonDisabledOverlay (tooltips::TooltipRange range) : tooltip (range) {}
ButtonDisabledOverlay::~ButtonDisabledOverlay() = default;

void ButtonDisabledOverlay::mouseEnter (const juce::MouseEvent&)
{
    tooltips::TooltipDisplayComponent::showFor (this, tooltip);
}

void ButtonDisabledOverlay::mouseExit (const juce::MouseEvent&)
{
    tooltips::TooltipDisplayComponent::hideFor (this, tooltip);
}

void ButtonDisabledOverlay::paint (juce::Graphics& g)
{
    g.setColour (findColour (ZTLookAndFeel::disabledOverlayColourId));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
}

InformationBar::InformationBar (bool withCloseButton)
    : infoIcon (artwork::picture ("info_icon"), false, doNotResize),
      warningIcon (artwork::picture ("warning_icon"), false, doNotResize),
      closeButton (tooltips::TooltipRange::none, {}, { artwork::picture ("close_icon"), MultiRes(), MultiRes(), MultiRes() },
                   false, false, {},
                   { ZTLookAndFeel::textColourId, ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId,
                     ZTLookAndFeel::transparentColourId },
                   makeFont (12.0f), 0)
{
    messageLabel.setFont (makeFont (13.0f));
    messageLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::secondaryTextColourId));
    closeButton.onClick = [this] { setVisible (false); };

    addAndMakeVisible (infoIcon);
    addAndMakeVisible (warningIcon);
    addAndMakeVisible (messageLabel);
    addAndMakeVisible (closeButton);
    closeButton.setVisible (withCloseButton);
    backgroundColour = findColour (ZTLookAndFeel::windowBackgroundColourId);
}

InformationBar::~InformationBar() = default;

void InformationBar::setMessage (const juce::String& text, int kind)
{
    infoIcon.setVisible (kind == information);
    warningIcon.setVisible (kind == warning);
    messageLabel.setText (text, juce::dontSendNotification);
    setVisible (text.isNotEmpty());
    resized();
}

void InformationBar::resized()
{
    auto r = getLocalBounds();
    const int h = getHeight();

    if (infoIcon.isVisible() || warningIcon.isVisible())
    {
        const int s = juce::jmin (getWidth(), h);
        for (auto* icon : { &infoIcon, &warningIcon })
            icon->setBounds ((s - icon->images.width) / 2, (h - icon->images.height) / 2, icon->images.width,
                             icon->images.height);
        r.removeFromLeft (s + juce::jmin (6, getWidth() - s));
    }

    if (closeButton.isVisible())
    {
        const auto square = r.removeFromRight (juce::jmin (r.getWidth(), h));
        const auto& image = closeButton.images[0];
        closeButton.setBounds (square.getX() + (square.getWidth() - image.width) / 2,
                               square.getY() + (square.getHeight() - image.height) / 2, image.width, image.height);
    }

    messageLabel.setBounds (r);
}

void showMeasurementMessage (InformationBar& bar, const juce::String& text)
{
    bar.setMessage (text, InformationBar::warning);
}

void clearMeasurementMessage (InformationBar& bar)
{
    bar.setMessage ({}, InformationBar::plain);
}

StatusBar::StatusBar (MultiRes background) : Panel (std::move (background), true)
{
    statusLabel = std::make_unique<juce::Label> ("Status Text", juce::String());
    addAndMakeVisible (*statusLabel);
    statusLabel->setFont (makeFont (15.0f));
    statusLabel->setJustificationType (juce::Justification::centredLeft);
    statusLabel->setEditable (false);
    statusLabel->setMinimumHorizontalScale (1.0f);
    setSize (1304, 24);
}

StatusBar::~StatusBar() = default;

void StatusBar::paint (juce::Graphics& g)
{
    if (! images.isEmpty())
        Picture::paint (g);
    else
        g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void StatusBar::resized()
{
    statusLabel->setBounds (8, 0, juce::jmax (0, getWidth() - 16), getHeight());
}

void setPanelText (StatusBar& bar, const juce::String& text)
{
    bar.statusLabel->setText (text, juce::sendNotification);
}

} // namespace varsel::component
