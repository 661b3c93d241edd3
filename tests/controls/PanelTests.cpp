#include "TestSupport.h"

#include <controls/Artwork.h>
#include <controls/Indicators.h>
#include <controls/Layout.h>
#include <controls/Meters.h>
#include <controls/OptionTables.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>

#include <app/Fonts.h>

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace ids = varsel::ids;
using L = varsel::ZTLookAndFeel;

class ControlsPanels : public GuiTest
{
};

// A screen with the strip "AuxIn" whose editable title is bound to "Name".
struct TitledStrip
{
    explicit TitledStrip (FakeDevice& device, bool editable = true)
    {
        panel = std::make_unique<NamedPanel> (varsel::tooltips::TooltipRange::none, "Aux in", editable, rel ({ ids::Name }), MultiRes());
        strip.addAndMakeVisible (*panel);
        screen.addAndMakeVisible (strip);
        varsel::ref::bindComponentTree (&screen, device.root());
    }

    Screen screen;
    Strip strip { ids::AuxIn };
    std::unique_ptr<NamedPanel> panel;
};

TEST_F (ControlsPanels, EditedTitleSurvivesARestartUnderTheKeyTheChannelListsRead)
{
    FakeDevice device;
    {
        TitledStrip first (device);
        EXPECT_EQ (first.panel->getTitle(), "Aux in");
        first.panel->titleLabel->setText ("Guitar", juce::sendNotificationSync);
    }

    // The program quits (the store writes its file) and starts again.
    varsel::AppSettings::deleteInstance();
    varsel::AppSettings::allowRestartForTesting();

    TitledStrip second (device);
    EXPECT_EQ (second.panel->getTitle(), "Guitar");
    EXPECT_EQ (second.panel->getTitleSettingsKey(), "ChannelNames." + inputPairNames()[1].channelNameKey);
    EXPECT_EQ (varsel::settings::getValue ({ "ChannelNames" }, inputPairNames()[1].channelNameKey, {}), "Guitar");
}

TEST_F (ControlsPanels, EmptyEditedTitleIsKeptEmpty)
{
    FakeDevice device;
    {
        TitledStrip first (device);
        first.panel->titleLabel->setText ({}, juce::sendNotificationSync);
    }
    TitledStrip second (device);
    EXPECT_EQ (second.panel->getTitle(), "");
}

TEST_F (ControlsPanels, FixedTitleNeverTouchesTheSettings)
{
    FakeDevice device;
    varsel::settings::setValue ({ "ChannelNames" }, "Main.AuxIn.Name", "Stored");
    TitledStrip strip (device, false);
    EXPECT_EQ (strip.panel->getTitle(), "Aux in");
    strip.panel->titleLabel->setText ("Other", juce::sendNotificationSync);
    EXPECT_EQ (varsel::settings::getValue ({ "ChannelNames" }, "Main.AuxIn.Name", {}), "Stored");
}

TEST_F (ControlsPanels, FramedPanelPaintsBlackFrameAroundDarkGrey)
{
    Panel framed (MultiRes(), true);
    framed.setSize (20, 10);
    const auto image = framed.createComponentSnapshot (framed.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xFF000000));
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colour (0xFF282828));

    Panel bare (MultiRes(), false);
    bare.setSize (20, 10);
    EXPECT_EQ (bare.createComponentSnapshot (bare.getLocalBounds()).getPixelAt (10, 5).getAlpha(), 0);
}

TEST_F (ControlsPanels, InformationBarLaysOutIconLabelAndCloseButton)
{
    InformationBar bar (true);
    bar.setSize (400, 23);
    bar.setMessage ("Signal too low", InformationBar::warning);
    EXPECT_TRUE (bar.isVisible());
    EXPECT_EQ (bar.warningIcon.getBounds(), juce::Rectangle<int> (1, 1, 21, 21));
    EXPECT_EQ (bar.messageLabel.getBounds(), juce::Rectangle<int> (29, 0, 348, 23));
    EXPECT_EQ (bar.closeButton.getX(), 378);

    bar.closeButton.triggerClick();
    drainMessages();
    EXPECT_FALSE (bar.isVisible());

    bar.setMessage ("Plain", 3);
    EXPECT_TRUE (bar.isVisible());
    EXPECT_EQ (bar.messageLabel.getX(), 0);

    bar.setMessage ({}, InformationBar::information);
    EXPECT_FALSE (bar.isVisible());
}

struct MeterCase
{
    float level;
    bool downward;
    juce::Rectangle<int> lit;
};

TEST_F (ControlsPanels, MeterLightsTheBarUpToTheLevel)
{
    const MeterCase cases[] = {
        { 3.0f, false, { 0, 0, 10, 101 } },   { -70.0f, false, { 0, 101, 10, 0 } },
        { -30.0f, false, { 0, 50, 10, 51 } }, { 0.0f, true, { 0, 0, 10, 0 } },
        { -60.0f, true, { 0, 0, 10, 101 } },
    };
    for (const auto& c : cases)
    {
        Meter meter ({}, -60.0f, 0.0f, { varsel::artwork::picture ("meter_unlit"), varsel::artwork::picture ("meter_lit") }, nullptr, c.downward);
        meter.setSize (10, 101);
        meter.level = c.level;
        EXPECT_EQ (meter.getLitArea(), c.lit) << c.level;
    }
}

struct MeterStepCase
{
    float from;
    float to;
    bool downward;
    juce::Rectangle<int> band;
};

TEST_F (ControlsPanels, MeterRepaintsOnlyTheRowsItsEdgeCrosses)
{
    const MeterStepCase cases[] = {
        { -30.0f, -30.1f, false, {} },                 // same row: nothing to paint
        { -30.0f, -12.0f, false, { 0, 20, 10, 30 } },  // rising
        { -12.0f, -30.0f, false, { 0, 20, 10, 30 } },  // falling
        { -70.0f, 3.0f, false, { 0, 0, 10, 101 } },    // the whole bar
        { -12.0f, -30.0f, true, { 0, 20, 10, 30 } },   // reduction from the top
    };
    for (const auto& c : cases)
    {
        Meter meter ({}, -60.0f, 0.0f, { varsel::artwork::picture ("meter_unlit"), varsel::artwork::picture ("meter_lit") }, nullptr, c.downward);
        meter.setSize (10, 101);
        meter.level = c.from;
        EXPECT_EQ (meter.setLevel (c.to), c.band) << c.from << " to " << c.to;
        EXPECT_EQ (meter.level, c.to);
    }
}

TEST_F (ControlsPanels, RotaryMeterShowsReferenceMinusLevel)
{
    RotaryMeter ring ({}, 0.0f, 60.0f, L::accentColourId, 40.0f, 3.0f, -141.0f, 141.0f, false, 30.0f);
    ring.setSize (100, 100);
    juce::Value v (juce::var (10.0));
    ring.valueChanged (v);
    EXPECT_FLOAT_EQ (ring.level, 20.0f);
    ring.level = 0.0f;
    EXPECT_TRUE (ring.getSegment().isEmpty());
}

TEST_F (ControlsPanels, RotaryMeterRepaintsOnlyTheArcBetweenOldAndNewEnd)
{
    RotaryMeter ring ({}, 0.0f, 60.0f, L::accentColourId, 40.0f, 3.0f, -141.0f, 141.0f, false, 0.0f);
    ring.setSize (100, 100);
    ring.level = 30.0f;
    const auto full = ring.getSegment().getBounds();
    // Half way the segment ends at the top of the ring; one step on stays near there.
    const auto step = ring.setLevel (31.0f);
    EXPECT_FALSE (step.isEmpty());
    EXPECT_LT (step.getWidth(), 12);
    EXPECT_LT (step.getHeight(), 8);
    const auto end = juce::Point<float> (50.0f, 50.0f).getPointOnCircumference (38.5f, juce::degreesToRadians (-141.0f + 282.0f * 31.0f / 60.0f));
    EXPECT_TRUE (step.toFloat().contains (end));
    EXPECT_GT (full.getHeight(), 70.0f);
    // Past the top of the scale nothing more lights.
    ring.setLevel (70.0f);
    EXPECT_TRUE (ring.setLevel (80.0f).isEmpty());
    // From unlit, the whole new segment.
    ring.level = -5.0f;
    EXPECT_EQ (ring.setLevel (30.0f), full.getSmallestIntegerContainer().expanded (1));
}

TEST_F (ControlsPanels, ClickedClipMarkGoesOutUntilTheFlagRisesAgain)
{
    FakeDevice device;
    Screen screen;
    Strip strip { ids::Input1 };
    ClipMark mark (varsel::ref::IdentityPath (ids::Mute, true));
    mark.setSize (10, 10);
    strip.addAndMakeVisible (mark);
    screen.addAndMakeVisible (strip);
    varsel::ref::bindComponentTree (&screen, device.root());

    device.hardwareSets (device.mute, true);
    EXPECT_TRUE (mark.clipped);

    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 0.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, &mark, &mark, juce::Time(), { 5.0f, 5.0f }, juce::Time(), 1, false);
    mark.mouseUp (click);
    EXPECT_FALSE (mark.clipped);

    device.hardwareSets (device.mute, false);
    device.hardwareSets (device.mute, true);
    EXPECT_TRUE (mark.clipped);
}

TEST_F (ControlsPanels, CountdownShowsWholeSecondsLeftAndFinishesOnce)
{
    juce::uint32 clock = 1000;
    RoundCountdownTimerWidget countdown (10.0f, [&clock] { return clock; });
    int finished = 0;
    countdown.onFinished = [&finished] { ++finished; };

    startCountdown (countdown);
    EXPECT_EQ (countdown.secondsLabel.getText(), "10");

    clock += 1000;
    countdown.timerCallback();
    EXPECT_EQ (countdown.secondsLabel.getText(), "9");

    clock += 8999;
    countdown.timerCallback();
    EXPECT_EQ (finished, 0);
    clock += 1;
    countdown.timerCallback();
    EXPECT_EQ (finished, 1);
    EXPECT_FALSE (countdown.isTimerRunning());
    EXPECT_FALSE (countdown.running);
}

TEST_F (ControlsPanels, CountdownRestartedWhileRunningShowsTheFullDuration)
{
    juce::uint32 clock = 1000;
    RoundCountdownTimerWidget countdown (10.0f, [&clock] { return clock; });
    startCountdown (countdown);
    clock += 3000;
    countdown.timerCallback();

    clock += 20;
    startCountdown (countdown);
    countdown.updateDisplay();
    EXPECT_EQ (countdown.secondsLabel.getText(), "10");
    EXPECT_EQ (countdown.ring.level, 0.0f);
}

TEST_F (ControlsPanels, OnlyTheOpenSectionOfAnAccordionIsExpanded)
{
    juce::Component holderParent;
    std::vector<std::unique_ptr<juce::Component>> holders;
    std::vector<std::unique_ptr<ConcertinaHeader>> headers;
    // Section 2 (third) is open: the ones after it are pushed down by its content.
    const int tops[] = { 0, 45, 90, 400 };
    for (int i = 0; i < 4; ++i)
    {
        holders.push_back (std::make_unique<juce::Component>());
        headers.push_back (std::make_unique<ConcertinaHeader> ("Section", juce::Font (14.0f), juce::Colours::white,
                                                               juce::Colours::white, juce::Rectangle<int>(), 8));
        headers.back()->collapsedTop = i * 45;
        holders.back()->addAndMakeVisible (*headers.back());
        holderParent.addAndMakeVisible (*holders.back());
        holders.back()->setBounds (0, tops[i], 300, 45);
    }
    for (int i = 0; i < 3; ++i)
        headers[(size_t) i]->next = headers[(size_t) i + 1].get();

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (headers[(size_t) i]->isExpanded(), i == 2) << i;
}

// Outline and text colours of a style, in the order normal, highlighted, down, on.
struct StyleCase
{
    int style;
    std::array<int, 4> outline;
    std::array<int, 4> text;
};

TEST_F (ControlsPanels, TextButtonStylesTakeTheirColoursFromTheTable)
{
    VarselTextButton button (1, "OK", makeFont (14.0f));
    EXPECT_EQ (button.colours.fill[1].getAlpha(), 204);
    EXPECT_EQ (button.colours.text[0], lookAndFeel.findColour (L::textOnAccentColourId));

    button.setStyle (6);
    EXPECT_EQ (button.colours.fill[0], lookAndFeel.findColour (L::accentColourId));

    // Under the mouse the outline stays as it is; only pressing changes it.
    const StyleCase cases[] = {
        { 0, { L::frameColourId, L::frameColourId, L::accentColourId, -1 },
          { L::textColourId, L::accentColourId, L::accentColourId, -1 } },
        { 5, { L::frameColourId, L::frameColourId, L::blueAccentColourId, L::blueAccentColourId },
          { L::textColourId, L::blueAccentColourId, L::blueAccentColourId, L::blueAccentColourId } },
    };
    for (const auto& c : cases)
    {
        VarselTextButton styled (c.style, "Go", makeFont (14.0f));
        for (size_t i = 0; i < 4; ++i)
        {
            const auto expected = [&] (int id) { return id < 0 ? juce::Colours::white : lookAndFeel.findColour (id); };
            EXPECT_EQ (styled.colours.outline[i], expected (c.outline[i])) << "style " << c.style << " state " << i;
            EXPECT_EQ (styled.colours.text[i], expected (c.text[i])) << "style " << c.style << " state " << i;
        }
    }
}

TEST_F (ControlsPanels, LayoutSizesButtonsAndLabelsToTheirText)
{
    VarselTextButton button (0, "Go", makeFont (14.0f));
    centreTextButton (button, { 0, 0, 200, 50 }, 80);
    const int fontHeight = juce::roundToInt (makeFont (14.0f).getHeight());
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> ((200 - (80 + 30 - fontHeight)) / 2, 10, 80 + 30 - fontHeight, 30));

    fitTextButton (button, { 5, 5, 100, 24 }, 80);
    EXPECT_EQ (button.getWidth(), 80 + 24 - fontHeight);

    layoutLabelText (button, { 0, 0, 400, 20 });
    EXPECT_EQ (button.getWidth(), 140 + 20 - fontHeight);
    EXPECT_EQ (button.getRight(), 400);

    juce::Label label ({}, "one\ntwo");
    label.setFont (makeFont (15.0f));
    fitLabelToText (label, 3, 4);
    const auto border = label.getBorderSize();
    EXPECT_EQ (label.getHeight(), 2 * (int) std::ceil (label.getFont().getHeight()) + border.getTopAndBottom());

    label.setText ({}, juce::dontSendNotification);
    fitLabelToText (label, 3, 4);
    EXPECT_EQ (label.getHeight(), border.getTopAndBottom());
}

TEST_F (ControlsPanels, DotsCaptionAndOverlaysStartAsTheOwnersExpect)
{
    DarkOverlayWithLabel overlay ("Measuring");
    EXPECT_EQ (overlay.label->getText(), "");
    setCaptionText (overlay, "Measuring");
    EXPECT_EQ (overlay.label->getText(), "Measuring");
    EXPECT_EQ (overlay.label->getHeight(), 15);

    StatusBar bar ({});
    EXPECT_EQ (bar.getBounds().getWidth(), 1304);
    setPanelText (bar, "Ready");
    EXPECT_EQ (bar.statusLabel->getText(), "Ready");
}

} // namespace

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace ids = varsel::ids;

class ControlsLabels : public GuiTest
{
};

TEST_F (ControlsLabels, VisibilityOnlyLabelKeepsItsTextAndFollowsTheFlag)
{
    FakeDevice device;
    Screen screen;
    Strip strip { ids::Input1 };
    Label label ({}, "hint", "Muted", juce::Justification::centred, juce::Font (12.0f));
    label.bindVisibility (varsel::ref::IdentityPath (ids::Mute, true));
    strip.addAndMakeVisible (label);
    screen.addAndMakeVisible (strip);
    varsel::ref::bindComponentTree (&screen, device.root());
    drainMessages();

    EXPECT_EQ (label.paths.size(), 2u);
    EXPECT_FALSE (label.isVisible());
    device.hardwareSets (device.mute, true);
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), "Muted");
}

TEST_F (ControlsLabels, EditingABoundLabelWritesTheProperty)
{
    FakeDevice device;
    Screen screen;
    Strip strip { ids::Input1 };
    Label label (rel ({ ids::Volume }), "gain", "", juce::Justification::centred, juce::Font (12.0f));
    strip.addAndMakeVisible (label);
    screen.addAndMakeVisible (strip);
    varsel::ref::bindComponentTree (&screen, device.root());
    drainMessages();

    label.setText ("-6", juce::sendNotificationSync);
    drainMessages();
    ASSERT_EQ (device.volume.writes.size(), 1u);
    EXPECT_EQ ((double) device.volume.writes[0], -6.0);

    device.hardwareSets (device.volume, 3.5);
    EXPECT_EQ (label.getText(), "3.5");
}

struct Display : juce::Component, varsel::tooltips::TooltipDisplayComponent
{
    juce::String shown;
    void displayTooltip (const juce::String& text) override { shown = text; }
};

TEST_F (ControlsLabels, WidgetsHandTheirHelpTextToTheNearestDisplay)
{
    varsel::tooltips::TooltipTable table;
    table.texts[7] = "Input gain";
    Display display;
    Picture picture (varsel::tooltips::singleId ({ 6, 7, &table }, 1), MultiRes(), false, doNotResize);
    display.addAndMakeVisible (picture);

    const juce::MouseEvent move (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &picture, &picture, juce::Time(), {}, juce::Time(), 0, false);
    picture.mouseEnter (move);
    EXPECT_EQ (display.shown, "Input gain");
    picture.mouseExit (move);
    EXPECT_EQ (display.shown, "");
}

TEST_F (ControlsLabels, ClosingAPopupWindowDeletesItsContent)
{
    bool deleted = false;
    struct Content : juce::Component
    {
        explicit Content (bool& flag) : flag (flag) { setSize (200, 100); }
        ~Content() override { flag = true; }
        bool& flag;
    };
    auto* window = new PopupWindow ("Compressor", std::make_unique<Content> (deleted), true);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getContentComponent()->getWidth(), 200);
    window->closeButtonPressed();
    EXPECT_TRUE (deleted);
}

} // namespace
