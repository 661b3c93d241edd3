#include "ZTLookAndFeel.h"

#include "Fonts.h"
#include "WidgetHooks.h"

#include <cmath>

namespace varsel
{
namespace
{

// One entry of the colour table; a null text is the fully transparent colour and
// copyOf names an earlier entry whose value is taken.
struct ColourEntry
{
    int id;
    const char* text;
    int copyOf = -1;
};

using L = ZTLookAndFeel;

const ColourEntry colourTable[] = {
    { L::transparentColourId, nullptr },
    { L::windowBackgroundColourId, "#1F1E1E" },
    { L::panelBackgroundColourId, "#282828" },
    { L::raisedBackgroundColourId, "#3E3E3E" },
    { L::textColourId, "white" },
    { L::secondaryTextColourId, "#C0C0C0" },
    { L::textOnAccentColourId, "black" },
    { L::spare07ColourId, "#B0B0B0" },
    { L::mutedLabelTextColourId, "#A0A0A0" },
    { L::dimLabelTextColourId, "#808080" },
    { L::buttonColourId, "#515151" },
    { L::buttonHighlightedColourId, "#332F2F" },
    { L::buttonDownColourId, "black" },
    { L::darkButtonColourId, "black" },
    { L::darkButtonHighlightedColourId, "#202020" },
    { L::darkButtonDownColourId, "#707070" },
    { L::frameColourId, "black" },
    { L::spare17ColourId, "#999898" },
    { L::spare18ColourId, "black" },
    { L::spare19ColourId, "#999999" },
    { L::knobPointerColourId, "#E0E0E0" },
    { L::knobValueTextColourId, "gray" },
    { L::comboBoxColourId, "#424242" },
    { L::comboBoxArrowColourId, "#B0B0B0" },
    { L::clipOffColourId, "#363434" },
    { L::spare25ColourId, "orange" },
    { L::spare26ColourId, "red" },
    { L::spare27ColourId, "#99FFFFFF" },
    { L::spare28ColourId, "#999999" },
    { L::graphFrameColourId, "#ACACAC" },
    { L::graphMarkerColourId, "#DDDDDD" },
    { L::accentColourId, "#96BE0D" },
    { L::accentTranslucentColourId, "#5096BE0D" },
    { L::orangeAccentColourId, "#fb7933" },
    { L::blueAccentColourId, "#2184f5" },
    { L::spare35ColourId, "#502184f5" },
    { L::clipOnColourId, "#ff0000" },
    { L::infoTipColourId, "#515151" },
    { L::spare38ColourId, "#79990a" },
    { L::overlayColourId, "#C0000000" },
    { L::noticeLabelBackgroundColourId, "#A03E3E3E" },
    { L::disabledOverlayColourId, "#CC282828" },
    { L::capsuleOnColourId, nullptr, L::accentColourId },
    { L::capsuleOutlineColourId, "#C0C0C0" },
    { L::capsuleThumbColourId, "white" },
    { L::capsuleThumbHighlightedColourId, "#D0D0D0" },
    { L::capsuleThumbDownColourId, "#B0B0B0" },
    { L::radioFillColourId, nullptr, L::transparentColourId },
    { L::radioRingColourId, "#C0C0C0" },
    { L::radioDotColourId, "white" },
    { L::radioDotHighlightedColourId, "#D0D0D0" },
    { L::radioDotDownColourId, "#B0B0B0" },
    { L::concertinaArrowColourId, "#E0E0E0" },
    { L::concertinaHeaderColourId, "3C3C3C" },
};

static_assert (std::size (colourTable) == L::numColourIds);
static_assert (L::numColourIds == 54);
static_assert (L::capsuleThumbHighlightedColourId == L::capsuleThumbColourId + 1);
static_assert (L::radioDotHighlightedColourId == L::radioDotColourId + 1);

// Framework colours that follow the program's table: {framework id, own id or -1, literal text}.
struct FrameworkColourEntry
{
    int frameworkId;
    int ownId;
    const char* text;
};

const FrameworkColourEntry frameworkColourTable[] = {
    { juce::PopupMenu::backgroundColourId, L::comboBoxColourId, nullptr },
    { juce::PopupMenu::textColourId, L::textColourId, nullptr },
    { juce::PopupMenu::headerTextColourId, L::textColourId, nullptr },
    { juce::PopupMenu::highlightedBackgroundColourId, -1, "#383838" },
    { juce::PopupMenu::highlightedTextColourId, L::accentColourId, nullptr },
    { juce::AlertWindow::backgroundColourId, L::windowBackgroundColourId, nullptr },
    { juce::AlertWindow::outlineColourId, L::raisedBackgroundColourId, nullptr },
    { juce::AlertWindow::textColourId, L::textColourId, nullptr },
    { juce::TextButton::buttonColourId, -1, "black" },
    { juce::TextButton::textColourOffId, L::textColourId, nullptr },
    { juce::ComboBox::outlineColourId, L::textColourId, nullptr },
};

TextButtonColourSet::State stateOf (const juce::Button& button, bool highlighted, bool down)
{
    if (button.getToggleState())
        return TextButtonColourSet::on;
    if (down)
        return TextButtonColourSet::down;
    if (highlighted)
        return TextButtonColourSet::highlighted;
    return TextButtonColourSet::normal;
}

bool isAffirmativeButton (const juce::Button& button)
{
    return dynamic_cast<const juce::TextButton*> (&button) != nullptr
           && button.getButtonText() == juce::translate ("Yes");
}

} // namespace

juce::Colour colourFromText (const juce::String& text)
{
    if (text.startsWith ("#"))
        return colourFromText (text.substring (1));

    const auto hex = text.length() >= 8 ? text : "ff" + text;
    const auto fromHex = juce::Colour ((juce::uint32) hex.getHexValue32());
    return juce::Colours::findColourForName (text, fromHex);
}

ZTLookAndFeel::ZTLookAndFeel()
{
    // Text in the framework's default font (the colour picker's values and names, among
    // others) is drawn only when the family is installed here.
    setDefaultSansSerifTypefaceName (installedFontFamily ("Helvetica"));

    for (const auto& entry : colourTable)
    {
        if (entry.copyOf >= 0)
            setColour (entry.id, findColour (entry.copyOf));
        else if (entry.text == nullptr)
            setColour (entry.id, juce::Colour());
        else
            setColour (entry.id, colourFromText (entry.text));
    }

    for (const auto& entry : frameworkColourTable)
        setColour (entry.frameworkId, entry.ownId >= 0 ? findColour (entry.ownId) : colourFromText (entry.text));
}

juce::Typeface::Ptr ZTLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = findCollectionTypeface (font.getTypefaceName()))
        return typeface;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void drawButtonShape (juce::Graphics& g, const juce::Button& button, juce::Colour fill, juce::Colour outline,
                      float cornerSize, float lineThickness)
{
    auto area = button.getLocalBounds().toFloat();
    area = { area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (0.0f, area.getWidth() - 1.0f),
             juce::jmax (0.0f, area.getHeight() - 1.0f) };

    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    if (! (left || right || top || bottom))
    {
        g.setColour (fill);
        g.fillRoundedRectangle (area, cornerSize);
        g.setColour (outline);
        g.drawRoundedRectangle (area, cornerSize, lineThickness);
        return;
    }

    juce::Path path;
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize, cornerSize,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    g.setColour (fill);
    g.fillPath (path);
    g.setColour (outline);
    g.strokePath (path, juce::PathStrokeType (lineThickness));
}

void drawButtonLabel (juce::Graphics& g, juce::TextButton& button, juce::Colour colour)
{
    const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (colour);

    const int yIndent = juce::jmin (4, juce::roundToInt (button.getHeight() * 0.3f));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2,
                          juce::Justification::centred, 2);
}

void ZTLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                          bool highlighted, bool down)
{
    if (auto* styled = dynamic_cast<ColourSetButton*> (&button))
    {
        const auto& colours = styled->getColourSet();
        const auto state = stateOf (button, highlighted, down);
        const auto fill = colours.fill[(size_t) state].withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
        drawButtonShape (g, button, fill, colours.outline[(size_t) state], colours.cornerSize, 1.0f);
        return;
    }

    if (isAffirmativeButton (button))
    {
        const auto colour = findColour (accentColourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
        drawButtonShape (g, button, colour, colour, 6.0f, 1.0f);
        return;
    }

    LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);
}

juce::Font ZTLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    if (auto* carrier = dynamic_cast<FontCarryingButton*> (&button))
        if (const auto* own = carrier->getOwnFont())
            return *own;

    return component::makeFont (juce::jmin (0.6f * (float) buttonHeight, 16.0f));
}

void ZTLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const float alpha = button.isEnabled() ? 1.0f : 0.5f;

    if (auto* styled = dynamic_cast<ColourSetButton*> (&button))
    {
        const auto state = stateOf (button, highlighted, down);
        drawButtonLabel (g, button, styled->getColourSet().text[(size_t) state].withMultipliedAlpha (alpha));
        return;
    }

    if (isAffirmativeButton (button))
    {
        drawButtonLabel (g, button, findColour (textOnAccentColourId).withMultipliedAlpha (alpha));
        return;
    }

    LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
}

float ZTLookAndFeel::toggleFontHeight (const juce::ToggleButton& button) const
{
    return juce::jmin (0.75f * (float) button.getHeight(), maxToggleFontHeight);
}

void ZTLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const float fontSize = toggleFontHeight (button);
    const float tickWidth = fontSize * 1.1f;

    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (component::makeFont (fontSize));
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

void ZTLookAndFeel::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    const float fontSize = toggleFontHeight (button);
    const float tickWidth = fontSize * 1.1f;
    const auto font = component::makeFont (fontSize);
    const int width = (int) std::ceil (font.getStringWidthFloat (button.getButtonText())) + juce::roundToInt (tickWidth) + 14;
    button.setSize (width, button.getHeight());
}

juce::Font ZTLookAndFeel::getAlertWindowTitleFont() { return component::makeBoldFont (18.0f); }
juce::Font ZTLookAndFeel::getAlertWindowMessageFont() { return component::makeFont (16.0f); }
juce::Font ZTLookAndFeel::getAlertWindowFont() { return component::makeFont (14.0f); }

void ZTLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

juce::Font ZTLookAndFeel::getPopupMenuFont() { return component::makeFont (13.0f); }

void ZTLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const bool inPropertyPanel = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr;
    const float cornerSize = inPropertyPanel ? 0.0f : 3.0f;

    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (area, cornerSize);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (area.reduced (0.5f), cornerSize, 1.0f);

    if (auto* icons = dynamic_cast<IconComboBoxHooks*> (&box); icons != nullptr && icons->hasOptionIcons())
    {
        const int value = box.getSelectedId() - 1;
        const auto iconSize = icons->getOptionIconSize (value);
        if (iconSize.x > 0 || iconSize.y > 0)
        {
            const int slotWidth = juce::jmax (0, icons->getOptionIconWidth());
            const int innerHeight = juce::jmax (0, height - 4);
            const juce::Rectangle<float> iconArea ((float) ((slotWidth - iconSize.x) / 2 + 2),
                                                   (float) ((innerHeight - iconSize.y) / 2 + 2),
                                                   (float) iconSize.x, (float) iconSize.y);
            icons->drawOptionIcon (g, value, g.getInternalContext().getPhysicalPixelScaleFactor(), iconArea);
        }
    }

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    const float w = (float) width;
    const float c = (float) (height / 2);

    // An upward chevron above the middle and a downward one below it.
    for (const float side : { -1.0f, 1.0f })
    {
        juce::Path chevron;
        chevron.startNewSubPath (w - 18.0f, c + 3.0f * side);
        chevron.lineTo (w - 12.0f, c + 9.0f * side);
        chevron.lineTo (w - 6.0f, c + 3.0f * side);
        g.strokePath (chevron, juce::PathStrokeType (2.0f));
    }
}

juce::Font ZTLookAndFeel::getComboBoxFont (juce::ComboBox&) { return component::makeFont (13.0f); }

void ZTLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    int iconOffset = 0;
    if (auto* icons = dynamic_cast<IconComboBoxHooks*> (&box); icons != nullptr && icons->hasOptionIcons())
        iconOffset = icons->getOptionIconWidth();
    if (iconOffset >= 1)
        iconOffset += 4;

    label.setBounds (iconOffset + 1, 1, box.getWidth() - iconOffset - 18, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

juce::Slider::SliderLayout ZTLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    if (auto* provider = dynamic_cast<SliderAreaProvider*> (&slider))
    {
        juce::Slider::SliderLayout layout;
        layout.sliderBounds = provider->getSliderArea (slider.getLocalBounds());
        return layout;
    }
    return LookAndFeel_V2::getSliderLayout (slider);
}

void ZTLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                           const juce::String& columnName, int, int width, int height, bool, bool,
                                           int columnFlags)
{
    auto area = juce::Rectangle<int> (10, 0, juce::jmax (0, width - 20), height);

    const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const bool backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;
    if (forwards || backwards)
    {
        juce::Path triangle;
        triangle.addTriangle (0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);
        const auto strip = area.removeFromRight (juce::jmin (height / 2, area.getWidth())).reduced (2).toFloat();
        g.setColour (juce::Colour (0x99000000));
        g.fillPath (triangle, triangle.getTransformToScaleToFit (strip, true));
    }

    g.setColour (header.findColour (juce::TableHeaderComponent::textColourId));
    g.setFont (juce::Font (getLanguageFontName(), "Bold", 14.0f));
    g.drawFittedText (columnName, area, juce::Justification::centredLeft, 1);
}

bool ZTLookAndFeel::isProgressBarOpaque (juce::ProgressBar&) { return false; }

juce::Path makeArrowPath (juce::Rectangle<float>& area, int direction, juce::Justification justification)
{
    const float arrowWidth = juce::jmin (8.0f, area.getWidth());
    const float arrowHeight = juce::jmin (5.0f, area.getHeight());
    const float y = area.getY() + (area.getHeight() - arrowHeight) * 0.5f;

    juce::Rectangle<float> arrow;
    switch (justification.getFlags())
    {
        case juce::Justification::centred:
            arrow = { area.getCentreX() - arrowWidth * 0.5f, y, arrowWidth, arrowHeight };
            break;
        case juce::Justification::centredRight:
            arrow = { area.getRight() - arrowWidth, y, arrowWidth, arrowHeight };
            break;
        case juce::Justification::centredLeft:
            arrow = { area.getX(), y, arrowWidth, arrowHeight };
            break;
        default:
            arrow = { area.getX(), y, area.getWidth(), arrowHeight };
            break;
    }

    juce::Path path;
    path.startNewSubPath (arrow.getBottomLeft());
    path.lineTo (arrow.getCentreX(), arrow.getY());
    path.lineTo (arrow.getBottomRight());
    path.closeSubPath();
    path.applyTransform (juce::AffineTransform::rotation ((float) direction * juce::MathConstants<float>::halfPi,
                                                          arrow.getCentreX(), arrow.getCentreY()));
    area = arrow;
    return path;
}

} // namespace varsel
