// The intro tour of the six-channel screen: a welcome page with the two privacy switches,
// then one page per section of the screen, dimming the others.
#include "tandem6/Tandem6Component.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Layout.h>

namespace varsel::component::tandem6
{

namespace
{

// A page whose listed overlays stay bright and all others are shown (dimmed).
TourPage sectionPage (std::initializer_list<int> bright, const char* heading, std::initializer_list<const char*> lines,
                      juce::Point<int> origin, std::vector<TourOutlinePoint> outline, bool last = false)
{
    TourPage page;
    page.dimmed.fill (true);
    for (int i : bright)
        page.dimmed[(std::size_t) i] = false;
    page.heading = heading;
    page.text = juce::StringArray (lines.begin(), (int) lines.size()).joinIntoString ("\n");
    page.back = "Back";
    page.next = last ? "Finish" : "Next";
    page.skip = last ? "" : "Skip";
    page.origin = origin;
    page.outline = std::move (outline);
    return page;
}

// Every line through the translation, joined again.
juce::String translateLines (const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines (text);
    for (auto& line : lines)
        line = juce::translate (line);
    return lines.joinIntoString ("\n");
}

juce::String translated (const juce::String& text)
{
    return text.isEmpty() ? juce::String() : juce::translate (text);
}

} // namespace

const std::vector<TourPage>& tourPages()
{
    static const std::vector<TourPage> pages = [] {
        std::vector<TourPage> list (7);
        auto& welcome = list[1];
        welcome.title = "Welcome to TANDEM 6";
        welcome.heading = "Make yourself heard.";
        welcome.text = juce::StringArray ({ "Take control of your VARSEL TANDEM 6", "with the ZENTROP app. Quickly",
                                            "set and monitor your levels, mute", "microphones or control your mixes from",
                                            "your computer." })
                           .joinIntoString ("\n");
        welcome.next = "Next";
        welcome.skip = "Skip";
        welcome.origin = { 100, 250 };

        list[2] = sectionPage ({ 1, 6, 7, 8, 9 }, "Hardware inputs", { "Connect a mic, instrument, line or", "mobile device to your TANDEM 6" },
                               { 670, 140 },
                               { { 1, 0, 1.5f, 1 }, { 1, 1, 1.5f, 1 }, { 9, 3, 1.5f, 0 }, { 8, 2, -1.5f, 0 }, { 7, 3, 1.5f, 1 }, { 6, 2, 1.5f, 1 } });
        list[3] = sectionPage ({ 2, 10, 11, 12, 13 }, "Software channels", { "Route audio from your computer software", "to the master mixes" },
                               { 80, 140 }, { { 2, 0, 1.5f, 1 }, { 2, 1, 1.5f, 1 }, { 13, 3, 1.5f, 1 }, { 10, 2, 1.5f, 1 } });
        list[4] = sectionPage ({ 3, 14, 15 }, "Master mixes", { "Create a mix and send it to your outputs" }, { 610, 450 },
                               { { 3, 0, 1.5f, 1 }, { 3, 1, 1.5f, 1 }, { 15, 3, 1.5f, 1 }, { 14, 2, 1.5f, 1 } });
        list[5] = sectionPage ({ 4, 16, 17, 18 }, "Loopback", { "Record any input including your", "computer audio back into the computer" },
                               { 60, 450 }, { { 4, 0, 1.5f, 1 }, { 4, 1, 1.5f, 1 }, { 18, 3, 1.5f, 1 }, { 16, 2, 1.5f, 1 } });
        list[6] = sectionPage ({ 5, 19, 20, 21, 22 }, "Hardware outputs", { "Send any channel or mix to a hardware", "output" }, { 150, 450 },
                               { { 5, 0, 1.5f, 1 }, { 5, 1, 1.5f, 1 }, { 22, 3, 1.5f, 1 }, { 19, 2, 1.5f, 1 } }, true);
        return list;
    }();
    return pages;
}

void Tandem6Component::initTourWidgets()
{
    for (auto& overlay : overlays)
        addChildComponent (overlay);
    addChildComponent (tourDots);
    addChildComponent (tourOutline);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &tourTitle, &tourHeading, &tourText, &tourBack, &tourNext,
                                                                       &tourSkip, &automaticUpdatesToggle, &dataAnalyticsToggle })
        addChildComponent (c);

    tourTitle.setFont (juce::Font (getLanguageFontName(), "Bold", 22.0f));
    tourHeading.setFont (juce::Font (getLanguageFontName(), "Bold", 55.0f));
    tourText.setFont (makeFont (24.0f));
    for (auto* button : { &tourBack, &tourNext, &tourSkip })
        button->setFont (makeBoldFont (16.0f));

    tourTitle.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::accentColourId));
    tourHeading.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    tourText.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    for (auto* toggle : { &automaticUpdatesToggle, &dataAnalyticsToggle })
    {
        toggle->setColour (juce::ToggleButton::textColourId, findColour (ZTLookAndFeel::textColourId));
        toggle->setColour (juce::ToggleButton::tickColourId, findColour (ZTLookAndFeel::accentColourId));
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, findColour (ZTLookAndFeel::accentColourId));
    }
    automaticUpdatesToggle.setButtonText (juce::translate ("Enable automatic updates"));
    dataAnalyticsToggle.setButtonText (juce::translate ("Send data analytics"));

    tourOutline.setFill (juce::FillType (juce::Colours::transparentBlack));
    tourOutline.setStrokeFill (juce::FillType (findColour (ZTLookAndFeel::accentColourId)));
    tourOutline.setStrokeThickness (2.0f);
    tourOutline.setInterceptsMouseClicks (false, false);

    tourDots.setDotColour (findColour (ZTLookAndFeel::accentColourId));
    tourDots.setInterceptsMouseClicks (false, false);
}

void Tandem6Component::startTour()
{
    showTourStep (1);
}

void Tandem6Component::showTourStep (int n)
{
    const int page = n < 7 && n >= 0 ? n : 0;
    applyTourPage (page);

    for (auto* button : { &tourBack, &tourNext, &tourSkip })
        button->onClick = nullptr;
    if (page != 0)
    {
        tourBack.onClick = [this, page] { showTourStep (page - 1); };
        tourNext.onClick = [this, page] { onTourButton (page); };
        tourSkip.onClick = [this] { skipTour(); };
    }
}

void Tandem6Component::applyTourPage (int p)
{
    tourPage = p;
    const auto& page = tourPages()[(std::size_t) p];

    for (std::size_t i = 0; i < overlays.size(); ++i)
        overlays[i].setVisible (page.dimmed[i]);

    int x = page.origin.x, y = page.origin.y;
    const std::pair<juce::Label*, juce::String> labels[] = { { &tourTitle, translated (page.title) },
                                                             { &tourHeading, translated (page.heading) },
                                                             { &tourText, translateLines (page.text) } };
    for (const auto& [label, text] : labels)
    {
        label->setVisible (text.isNotEmpty());
        label->setText (text, juce::dontSendNotification);
        fitLabelToText (*label, x, y);
        y += label->getHeight() + 20;
    }

    int bx = x + 6;
    const std::pair<VarselTextButton*, juce::String> buttons[] = { { &tourBack, page.back }, { &tourNext, page.next }, { &tourSkip, page.skip } };
    for (const auto& [button, caption] : buttons)
    {
        if (caption.isEmpty())
        {
            button->setVisible (false);
            continue;
        }
        button->setVisible (true);
        button->setButtonText (juce::translate (caption));
        const int width = getLookAndFeel().getTextButtonWidthToFitText (*button, 38);
        button->setBounds (bx, y, width, 38);
        bx += width + 30;
    }

    const bool welcome = p == 1;
    automaticUpdatesToggle.setVisible (welcome);
    dataAnalyticsToggle.setVisible (welcome);
    if (welcome)
    {
        y += 65;
        automaticUpdatesToggle.setBounds (x + 2, y, 100, 26);
        y += 36;
        dataAnalyticsToggle.setBounds (x + 2, y, 100, 26);
        for (auto* toggle : { &automaticUpdatesToggle, &dataAnalyticsToggle })
            getLookAndFeel().changeToggleButtonWidthToFitText (*toggle);
        automaticUpdatesToggle.setToggleState (settings::getBoolValue (tourSettings, "automaticUpdates", true), juce::dontSendNotification);
        dataAnalyticsToggle.setToggleState (settings::getBoolValue (tourSettings, "dataAnalytics", true), juce::dontSendNotification);
    }

    tourOutline.setBounds (getLocalBounds());
    juce::Path outline;
    for (std::size_t i = 0; i < page.outline.size(); ++i)
    {
        const auto& point = page.outline[i];
        const auto b = overlays[(std::size_t) point.overlay].getBounds().toFloat();
        const float px = (point.corner == 1 || point.corner == 3) ? b.getRight() - point.dx : b.getX() + point.dx;
        const float py = (point.corner >= 2) ? b.getBottom() - point.dy : b.getY() + point.dy;
        if (i == 0)
            outline.startNewSubPath (px, py);
        else
            outline.lineTo (px, py);
    }
    if (! page.outline.empty())
        outline.closeSubPath();
    tourOutline.setPath (outline);
    tourOutline.setVisible (! page.outline.empty());

    tourDots.setBounds (statusBar.getBounds());
    tourDots.numDots = 5;
    tourDots.repaint();
    tourDots.filledCount = p - 1;
    tourDots.repaint();
    tourDots.setVisible (p > 1);
}

void Tandem6Component::onTourButton (int page)
{
    if (page == 1)
    {
        settings::setValue (tourSettings, "automaticUpdates", automaticUpdatesToggle.getToggleState());
        settings::setValue (tourSettings, "dataAnalytics", dataAnalyticsToggle.getToggleState());
        showTourStep (2);
        return;
    }
    showTourStep (page + 1);
    if (page + 1 == 7)
        settings::setValue (tourSettings, "onboardingDidNotRunYet", false);
}

void Tandem6Component::skipTour()
{
    // What the user chose on the welcome page counts even when the tour is skipped there.
    if (tourPage == 1)
    {
        settings::setValue (tourSettings, "automaticUpdates", automaticUpdatesToggle.getToggleState());
        settings::setValue (tourSettings, "dataAnalytics", dataAnalyticsToggle.getToggleState());
    }
    showTourStep (0);
    settings::setValue (tourSettings, "onboardingDidNotRunYet", false);
}

} // namespace varsel::component::tandem6
