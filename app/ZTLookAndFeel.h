#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel
{

// The program's look-and-feel: one colour table that restyles every widget, the
// language font for all texts and the drawing of buttons, menus and combo boxes.
class ZTLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // The program's own colour identifiers, consecutive, above the framework's ranges.
    enum ColourIds
    {
        transparentColourId = 0x5a170000,
        windowBackgroundColourId,
        panelBackgroundColourId,
        raisedBackgroundColourId,
        textColourId,
        secondaryTextColourId,
        textOnAccentColourId,
        spare07ColourId,
        mutedLabelTextColourId,
        dimLabelTextColourId,
        buttonColourId,
        buttonHighlightedColourId,
        buttonDownColourId,
        darkButtonColourId,
        darkButtonHighlightedColourId,
        darkButtonDownColourId,
        frameColourId,
        spare17ColourId,
        spare18ColourId,
        spare19ColourId,
        knobPointerColourId,
        knobValueTextColourId,
        comboBoxColourId,
        comboBoxArrowColourId,
        clipOffColourId,
        spare25ColourId,
        spare26ColourId,
        spare27ColourId,
        spare28ColourId,
        graphFrameColourId,
        graphMarkerColourId,
        accentColourId,
        accentTranslucentColourId,
        orangeAccentColourId,
        blueAccentColourId,
        spare35ColourId,
        clipOnColourId,
        infoTipColourId,
        spare38ColourId,
        overlayColourId,
        noticeLabelBackgroundColourId,
        disabledOverlayColourId,
        capsuleOnColourId,
        capsuleOutlineColourId,
        capsuleThumbColourId,
        capsuleThumbHighlightedColourId,
        capsuleThumbDownColourId,
        radioFillColourId,
        radioRingColourId,
        radioDotColourId,
        radioDotHighlightedColourId,
        radioDotDownColourId,
        concertinaArrowColourId,
        concertinaHeaderColourId,
        numColourIds = concertinaHeaderColourId - transparentColourId + 1
    };

    ZTLookAndFeel();
    ~ZTLookAndFeel() override = default;

    // Upper limit of a toggle button's font height.
    float maxToggleFontHeight = 50.0f;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Families kept in font collections come from there; the rest as the framework finds them.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    bool isProgressBarOpaque (juce::ProgressBar&) override;

private:
    // A toggle button's font height: three quarters of the button, at most maxToggleFontHeight.
    float toggleFontHeight (const juce::ToggleButton&) const;
};

// Converts a colour text ("#RRGGBB", "#AARRGGBB", "RRGGBB" or a colour name) to a colour.
juce::Colour colourFromText (const juce::String& text);

// A small triangle (at most 8 x 5) in the area, pointing up (0), right (1), down (2) or
// left (3); the area becomes the arrow's rectangle.
juce::Path makeArrowPath (juce::Rectangle<float>& area, int direction, juce::Justification justification);

// Fills and outlines a button's shape, rounding only the corners whose edges are free.
void drawButtonShape (juce::Graphics&, const juce::Button&, juce::Colour fill, juce::Colour outline,
                      float cornerSize, float lineThickness);

// Draws a text button's text in the given colour with the framework's layout.
void drawButtonLabel (juce::Graphics&, juce::TextButton&, juce::Colour colour);

} // namespace varsel
