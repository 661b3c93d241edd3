#include <app/Fonts.h>
#include <app/WidgetHooks.h>
#include <app/ZTLookAndFeel.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using varsel::ZTLookAndFeel;

struct ColourCase
{
    int id;
    juce::uint32 argb;
};

TEST (AppZTLookAndFeel, ColourTableHoldsEveryEntryInOrder)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZTLookAndFeel lf;

    // The program's own identifiers, consecutive from the transparent colour.
    const juce::uint32 own[] = {
        0x00000000, 0xFF1F1E1E, 0xFF282828, 0xFF3E3E3E, 0xFFFFFFFF,
        0xFFC0C0C0, 0xFF000000, 0xFFB0B0B0, 0xFFA0A0A0, 0xFF808080,
        0xFF515151, 0xFF332F2F, 0xFF000000, 0xFF000000, 0xFF202020,
        0xFF707070, 0xFF000000, 0xFF999898, 0xFF000000, 0xFF999999,
        0xFFE0E0E0, 0xFF808080, 0xFF424242, 0xFFB0B0B0, 0xFF363434,
        0xFFFFA500, 0xFFFF0000, 0x99FFFFFF, 0xFF999999, 0xFFACACAC,
        0xFFDDDDDD, 0xFF96BE0D, 0x5096BE0D, 0xFFFB7933, 0xFF2184F5,
        0x502184F5, 0xFFFF0000, 0xFF515151, 0xFF79990A, 0xC0000000,
        0xA03E3E3E, 0xCC282828, 0xFF96BE0D, 0xFFC0C0C0, 0xFFFFFFFF,
        0xFFD0D0D0, 0xFFB0B0B0, 0x00000000, 0xFFC0C0C0, 0xFFFFFFFF,
        0xFFD0D0D0, 0xFFB0B0B0, 0xFFE0E0E0, 0xFF3C3C3C,
    };
    static_assert (std::size (own) == 54);
    EXPECT_EQ (ZTLookAndFeel::concertinaHeaderColourId, ZTLookAndFeel::transparentColourId + 53);
    for (int i = 0; i < 54; ++i)
        EXPECT_EQ (lf.findColour (ZTLookAndFeel::transparentColourId + i).getARGB(), own[i]) << "entry " << i;

    const ColourCase framework[] = {
        { juce::PopupMenu::backgroundColourId, 0xFF424242 },
        { juce::PopupMenu::textColourId, 0xFFFFFFFF },
        { juce::PopupMenu::headerTextColourId, 0xFFFFFFFF },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xFF383838 },
        { juce::PopupMenu::highlightedTextColourId, 0xFF96BE0D },
        { juce::AlertWindow::backgroundColourId, 0xFF1F1E1E },
        { juce::AlertWindow::outlineColourId, 0xFF3E3E3E },
        { juce::AlertWindow::textColourId, 0xFFFFFFFF },
        { juce::TextButton::buttonColourId, 0xFF000000 },
        { juce::TextButton::textColourOffId, 0xFFFFFFFF },
        { juce::ComboBox::outlineColourId, 0xFFFFFFFF },
    };
    for (const auto& c : framework)
        EXPECT_EQ (lf.findColour (c.id).getARGB(), c.argb) << std::hex << c.id;
}

TEST (AppColourFromText, ReadsHexWithAndWithoutHashAndNames)
{
    const ColourCase cases[] = {
        { 0, 0xFF3C3C3C },
        { 1, 0x5096BE0D },
        { 2, 0xFFFFFFFF },
        { 3, 0xFF808080 },
        { 4, 0xFFFB7933 },
    };
    const char* texts[] = { "3C3C3C", "#5096BE0D", "white", "gray", "#fb7933" };
    for (const auto& c : cases)
        EXPECT_EQ (varsel::colourFromText (texts[c.id]).getARGB(), c.argb) << texts[c.id];
}

TEST (AppLanguageFont, ChineseFamilyOnlyForChineseTranslationOnChineseSystem)
{
    juce::LocalisedStrings chinese ("language: Chinese\n", false);
    juce::LocalisedStrings german ("language: German\n", false);

    EXPECT_EQ (varsel::chooseLanguageFontFamily (nullptr, "zh"), "Arial");
    EXPECT_EQ (varsel::chooseLanguageFontFamily (&german, "zh"), "Arial");
    EXPECT_EQ (varsel::chooseLanguageFontFamily (&chinese, "en"), "Arial");
    EXPECT_EQ (varsel::chooseLanguageFontFamily (&chinese, "zh"), "DengXian");

    EXPECT_EQ (varsel::installedFontFamily ("Arial"), "Liberation Sans");
    EXPECT_EQ (varsel::installedFontFamily ("DengXian"), "WenQuanYi Micro Hei");
}

// Whether the typeface draws the character with an outline of its own, not with the box it
// draws for every character it lacks.
bool drawsOwnGlyph (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Path own, missing;
    typeface.getOutlineForGlyph (static_cast<int> (character), own);
    typeface.getOutlineForGlyph (0x0378, missing); // unassigned in every font
    return ! own.isEmpty() && own.toString() != missing.toString();
}

// With a Chinese translation on a Chinese system every text is drawn in the stand-in for the
// Chinese family: the translated texts, and the numbers, units and names that stay English.
TEST (AppLanguageFont, ChineseFamilyDrawsLatinDigitsAndChinese)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZTLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    const char* previousLanguage = std::getenv ("LANG");
    const std::string savedLanguage = previousLanguage != nullptr ? previousLanguage : "";
    ::setenv ("LANG", "zh_CN.UTF-8", 1);
    ::unsetenv ("LC_ALL");
    ::unsetenv ("LC_MESSAGES");
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
        juce::String::fromUTF8 ("language: Chinese\n"
                                "\"Preset:\" = \"\xe9\xa2\x84\xe8\xae\xbe\xef\xbc\x9a\"\n"         // 预设：
                                "\"Quit\" = \"\xe9\x80\x80\xe5\x87\xba\"\n"                          // 退出
                                "\"Show mixer panel\" = \"\xe6\x98\xbe\xe7\xa4\xba\xe6\xb7\xb7\xe9\x9f\xb3\xe5\x8f\xb0\"\n" // 显示混音台
                                "\"No VARSEL device connected!\" = \"\xe6\x9c\xaa\xe8\xbf\x9e\xe6\x8e\xa5 VARSEL \xe8\xae\xbe\xe5\xa4\x87\xef\xbc\x81\"\n"), // 未连接 VARSEL 设备！
        false));

    for (const auto& font : { varsel::component::makeFont (14.0f), varsel::component::makeBoldFont (14.0f) })
    {
        EXPECT_EQ (font.getTypefaceName(), "WenQuanYi Micro Hei");
        auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "WenQuanYi Micro Hei");

        juce::String texts = "0123456789 kHz dB Input Preset: Out";
        for (const char* english : { "Preset:", "Quit", "Show mixer panel", "No VARSEL device connected!" })
        {
            const auto translated = juce::translate (english);
            EXPECT_NE (translated, english);
            texts << translated;
        }
        for (auto p = texts.getCharPointer(); ! p.isEmpty(); ++p)
            if (! juce::CharacterFunctions::isWhitespace (*p))
                EXPECT_TRUE (drawsOwnGlyph (*typeface, *p)) << "no glyph for U+" << juce::String::toHexString ((int) *p);
    }

    juce::LocalisedStrings::setCurrentMappings (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    if (previousLanguage != nullptr)
        ::setenv ("LANG", savedLanguage.c_str(), 1);
    else
        ::unsetenv ("LANG");
}

TEST (AppLanguageFont, FontsUseTheInstalledLatinFamily)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    const auto font = varsel::component::makeFont (13.0f);
    EXPECT_EQ (font.getTypefaceName(), "Liberation Sans");
    EXPECT_EQ (font.getTypefaceStyle(), "Regular");
    EXPECT_TRUE (varsel::component::makeBoldFont (12.0f).isBold());
}

struct StyledButton : juce::TextButton, varsel::ColourSetButton
{
    varsel::TextButtonColourSet colours;
    const varsel::TextButtonColourSet& getColourSet() const override { return colours; }
};

juce::Colour centrePixel (juce::Component& c)
{
    auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    return image.getPixelAt (image.getWidth() / 2, 2);
}

TEST (AppZTLookAndFeel, ToggledButtonDrawsOnColoursEvenWhilePressed)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZTLookAndFeel lf;
    StyledButton button;
    button.setLookAndFeel (&lf);
    button.colours.fill = { juce::Colours::red, juce::Colours::green, juce::Colours::blue, juce::Colours::yellow };
    button.colours.outline.fill (juce::Colours::black);
    button.colours.text.fill (juce::Colours::transparentBlack);
    button.setSize (60, 24);
    button.setToggleState (true, juce::dontSendNotification);
    button.setState (juce::Button::buttonDown);

    EXPECT_EQ (centrePixel (button), juce::Colours::yellow);
    button.setLookAndFeel (nullptr);
}

TEST (AppZTLookAndFeel, DisabledButtonFadesFillButNotOutline)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZTLookAndFeel lf;
    StyledButton button;
    button.setLookAndFeel (&lf);
    button.colours.fill.fill (juce::Colours::white);
    button.colours.outline.fill (juce::Colours::red);
    button.colours.text.fill (juce::Colours::transparentBlack);
    button.colours.cornerSize = 0.0f;
    button.setSize (60, 24);
    button.setEnabled (false);

    auto image = juce::Image (juce::Image::ARGB, 60, 24, true);
    {
        juce::Graphics g (image);
        lf.drawButtonBackground (g, button, {}, false, false);
    }
    EXPECT_NEAR (image.getPixelAt (30, 12).getAlpha(), 128, 1);
    EXPECT_EQ (image.getPixelAt (30, 0).getRed(), 255);
    button.setLookAndFeel (nullptr);
}

TEST (AppZTLookAndFeel, ToggleFontIsCappedAtFifty)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ZTLookAndFeel lf;
    juce::ToggleButton toggle ("Phantom");
    toggle.setLookAndFeel (&lf);
    toggle.setBounds (0, 0, 10, 80);
    lf.changeToggleButtonWidthToFitText (toggle);
    const auto expected = (int) std::ceil (varsel::component::makeFont (50.0f).getStringWidthFloat ("Phantom"))
                          + 55 + 14; // the tick is 1.1 times the capped font height
    EXPECT_EQ (toggle.getWidth(), expected);
    toggle.setLookAndFeel (nullptr);
}

TEST (AppMakeArrowPath, PointsTheWayAskedAndFitsEightByFive)
{
    juce::Rectangle<float> area (0, 0, 40, 20);
    auto up = varsel::makeArrowPath (area, 0, juce::Justification::centred);
    EXPECT_EQ (area, juce::Rectangle<float> (16, 7.5f, 8, 5));
    EXPECT_EQ (up.getBounds(), area);

    juce::Rectangle<float> right (0, 0, 40, 20);
    auto down = varsel::makeArrowPath (right, 2, juce::Justification::centredRight);
    EXPECT_EQ (right.getRight(), 40.0f);
    // Pointing down: the wide edge is at the top, the tip at the bottom.
    EXPECT_TRUE (down.contains (right.getX() + 0.5f, right.getY() + 0.3f));
    EXPECT_FALSE (down.contains (right.getX() + 0.5f, right.getBottom() - 0.3f));
}

} // namespace

namespace
{

TEST (AppZTLookAndFeel, AffirmativeButtonIsDrawnInTheAccentColour)
{
    juce::ScopedJuceInitialiser_GUI gui;
    varsel::ZTLookAndFeel lf;
    juce::TextButton yes ("Yes"), no ("No");
    for (auto* b : { &yes, &no })
    {
        b->setLookAndFeel (&lf);
        b->setSize (80, 30);
    }
    juce::Image image (juce::Image::ARGB, 80, 30, true);
    {
        juce::Graphics g (image);
        lf.drawButtonBackground (g, yes, juce::Colours::red, false, false);
    }
    EXPECT_EQ (image.getPixelAt (40, 15), lf.findColour (varsel::ZTLookAndFeel::accentColourId));

    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        lf.drawButtonBackground (g, no, juce::Colours::red, false, false);
    }
    EXPECT_NE (image.getPixelAt (40, 15), lf.findColour (varsel::ZTLookAndFeel::accentColourId));
    for (auto* b : { &yes, &no })
        b->setLookAndFeel (nullptr);
}

TEST (AppZTLookAndFeel, ComboBoxChevronsSitAtTheRightEdge)
{
    juce::ScopedJuceInitialiser_GUI gui;
    varsel::ZTLookAndFeel lf;
    juce::ComboBox box;
    box.setLookAndFeel (&lf);
    box.setSize (100, 30);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    juce::Image image (juce::Image::ARGB, 100, 30, true);
    {
        juce::Graphics g (image);
        lf.drawComboBox (g, 100, 30, false, 0, 0, 0, 0, box);
    }
    // Apex of the upward chevron at (88, 6), of the downward one at (88, 24).
    EXPECT_GT (image.getPixelAt (88, 7).getBrightness(), 0.5f);
    EXPECT_GT (image.getPixelAt (88, 23).getBrightness(), 0.5f);
    EXPECT_LT (image.getPixelAt (88, 15).getBrightness(), 0.2f);
    box.setLookAndFeel (nullptr);
}

} // namespace
