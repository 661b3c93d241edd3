#pragma once

#include "controls/ImageButtons.h"
#include "controls/Panels.h"

#include <functional>
#include <memory>

namespace varsel::component
{

// The document window of every secondary window; it owns its content and deletes
// itself when closed.
class PopupWindow : public juce::DocumentWindow
{
public:
    PopupWindow (const juce::String& title, std::unique_ptr<juce::Component> content, bool withCloseButton);
    ~PopupWindow() override;

    void closeButtonPressed() override;
};

// Paints a window that has just been put on the desktop and made visible at once, so it
// stays where it was put under a window manager (see the definition).
void showAtItsPlace (juce::DocumentWindow& window);

namespace box
{

// Runs the function when the box is answered with "Yes".
class AlertCallback : public juce::ModalComponentManager::Callback
{
public:
    explicit AlertCallback (std::function<void()> onYes);
    void modalStateFinished (int result) override;

    std::function<void()> onYes;
};

// Opens the program's yes/no box; returns at once.
void showYesNo (const juce::String& title, const juce::String& message, std::function<void()> onYes);

} // namespace box

// Dims whatever it covers and swallows clicks on it.
class DarkOverlay : public Component
{
public:
    DarkOverlay();
    ~DarkOverlay() override;
    void paint (juce::Graphics&) override;
};

// A dimming overlay with a caption.
class DarkOverlayWithLabel : public DarkOverlay
{
public:
    explicit DarkOverlayWithLabel (const juce::String& text);
    ~DarkOverlayWithLabel() override;

    std::unique_ptr<juce::Label> label;
};

// Sets the overlay's caption and sizes its label to it.
void setCaptionText (DarkOverlayWithLabel& overlay, const juce::String& text);

// Catches clicks on a button without drawing anything.
class ButtonTransparentOverlay : public Component
{
public:
    ButtonTransparentOverlay();
    ~ButtonTransparentOverlay() override;
    void paint (juce::Graphics&) override;
};

// Greys out a button and still explains it on mouse-over.
class ButtonDisabledOverlay : public Component
{
public:
    explicit ButtonDisabledOverlay (tooltips::TooltipRange tooltip);
    ~ButtonDisabledOverlay() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    tooltips::TooltipRange tooltip;
};

// A message line with an information or warning icon and a close button.
class InformationBar : public Component
{
public:
    explicit InformationBar (bool withCloseButton);
    ~InformationBar() override;

    enum Kind { plain = 0, information = 1, warning = 2 };

    // Shows the text with the icon of the kind; an empty text hides the bar.
    void setMessage (const juce::String& text, int kind);
    void resized() override;

    int preferredHeight = 23;
    juce::Colour backgroundColour;
    Picture infoIcon;
    Picture warningIcon;
    juce::Label messageLabel;
    Button closeButton;
};

// Shows a warning on a measurement page's information bar.
void showMeasurementMessage (InformationBar& bar, const juce::String& text);
// Clears a measurement page's information bar.
void clearMeasurementMessage (InformationBar& bar);

// The line at the bottom of a screen or panel that shows help and status texts.
class StatusBar : public Panel
{
public:
    explicit StatusBar (MultiRes background);
    ~StatusBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::unique_ptr<juce::Label> statusLabel;
};

// Sets the status bar's text.
void setPanelText (StatusBar& bar, const juce::String& text);

} // namespace varsel::component
