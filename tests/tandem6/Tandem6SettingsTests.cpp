// The settings window, the intro tour and what closing the screen does to its windows.
#include "ScreenFixture.h"

#include <app/ModelScreen.h>
#include <controls/OptionTables.h>
#include <tandem6/SettingsComponent_Tandem6.h>

#include <set>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;

class Tandem6SettingsTest : public Tandem6ScreenTest
{
protected:
    SettingsComponent_Tandem6& openSettings()
    {
        screen->header.openSettingsWindow();
        drainMessages();
        auto* window = screen->header.settingsWindow.get();
        EXPECT_NE (window, nullptr);
        return *dynamic_cast<SettingsComponent_Tandem6*> (window->getContentComponent());
    }

    static GeneralSettingsComponent& general (SettingsComponent_Tandem6& s)
    {
        s.expandSection (0);
        return *dynamic_cast<GeneralSettingsComponent*> (s.sections.getPanel (0));
    }

    static MappingInfoComponent& mapping (SettingsComponent_Tandem6& s)
    {
        return *dynamic_cast<MappingInfoComponent*> (s.sections.getPanel (1));
    }

    int inputSource() const { return mixerByte (offsetof (Mixer, in12_mapping)); }
};

TEST_F (Tandem6SettingsTest, OverwriteInputOneTwoWritesFourFirstAndRemembersTheSource)
{
    plugUnit();
    makeScreen();
    {
        auto& window = openSettings();
        auto& section = general (window);
        EXPECT_FALSE (section.overwriteSwitch.getToggleState());
        EXPECT_TRUE (section.overwriteOverlay.isVisible());
        EXPECT_EQ (section.overwriteSelector->getText(), " - - - ");

        section.overwriteSwitch.triggerClick();
        drainMessages();
        tick();
        EXPECT_EQ (inputSource(), 4);
        EXPECT_FALSE (section.overwriteOverlay.isVisible());
        EXPECT_EQ (section.overwriteSelector->getText(), "Mix A");
        EXPECT_EQ (mapping (window).rows[0].displayName, "Mix A");
    }

    // Another source chosen on the unit; a new window remembers it across off and on.
    zsim::control::editRecord (serial, 2, offsetof (Mixer, in12_mapping), { 5 });
    tick();
    screen->header.settingsWindow.reset();
    auto& section = general (openSettings());
    EXPECT_TRUE (section.overwriteSwitch.getToggleState());
    section.overwriteSwitch.triggerClick();
    drainMessages();
    tick();
    EXPECT_EQ (inputSource(), 0);
    section.overwriteSwitch.triggerClick();
    drainMessages();
    tick();
    EXPECT_EQ (inputSource(), 5);
}

TEST_F (Tandem6SettingsTest, MappingTableNamesTheSourceOfEachPair)
{
    varsel::settings::setValue ({ "ChannelNames" }, "Main.AuxIn.Name", "Guitar amp");
    MappingInfoComponent info (nullptr);
    ASSERT_EQ (info.rows.size(), 9u);
    EXPECT_EQ (info.table->getNumRows(), 9);
    const char* const defaults[] = { "Mic/Line/Instr. 1/2", "Guitar amp", "Mobile in", "Loopback1", "Mix A",
                                     "Mix B", "Loopback2", "Loopback3", "Mic/Line/Instr. 1/2" };
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ (info.rows[i].displayName, defaults[i]) << i;
    EXPECT_EQ (info.rows[8].driverPairName, "Input 17/18");

    const struct
    {
        int source;
        const char* firstRow;
    } cases[] = { { 4, "Mix A" }, { 1, "Guitar amp" }, { 99, "Mic/Line/Instr. 1/2" }, { 8, "Mic/Line/Instr. 1/2" }, { 0, "Mic/Line/Instr. 1/2" } };
    for (const auto& c : cases)
    {
        info.overwriteSource = (juce::int8) c.source;
        info.updateRows (true);
        EXPECT_EQ (info.rows[0].displayName, c.firstRow) << c.source;
        EXPECT_EQ (info.table->rows[0].displayName, c.firstRow) << c.source;
    }
}

TEST_F (Tandem6SettingsTest, OverwriteChoicesUseTheUsersTitlesAndSkipTheMicPairs)
{
    varsel::settings::setValue ({ "ChannelNames" }, "Main.MixerA.Name", "Stream mix");
    const auto options = GeneralSettingsComponent::overwriteOptions();
    std::vector<juce::String> texts;
    for (const auto& o : options)
        texts.push_back (juce::String ((int) o.value) + " " + o.text);
    EXPECT_EQ (texts, (std::vector<juce::String> { "1 Aux in", "2 Mobile in", "3 Loopback1", "4 Stream mix", "5 Mix B", "6 Loopback2", "7 Loopback3" }));
}

TEST_F (Tandem6SettingsTest, SettingsButtonOpensOneWindowAndClosingTheScreenDeletesEveryWindow)
{
    plugUnit();
    makeScreen();
    screen->header.settingsButton.triggerClick();
    drainMessages();
    juce::Component::SafePointer<juce::Component> settings (screen->header.settingsWindow.get());
    ASSERT_NE (settings, nullptr);
    screen->header.settingsButton.triggerClick();
    drainMessages();
    EXPECT_EQ (screen->header.settingsWindow.get(), settings.getComponent());

    screen->input1.equalizerWindowButton.triggerClick();
    screen->commonStrips[2]->duckerWindowButton.triggerClick();
    drainMessages();
    juce::Component::SafePointer<juce::Component> equalizer (screen->input1.equalizerWindow.get());
    juce::Component::SafePointer<juce::Component> ducker (screen->commonStrips[2]->duckerWindow.get());
    ASSERT_NE (equalizer, nullptr);
    ASSERT_NE (ducker, nullptr);

    screen.reset();
    EXPECT_EQ (settings, nullptr);
    EXPECT_EQ (equalizer, nullptr);
    EXPECT_EQ (ducker, nullptr);
}

TEST_F (Tandem6SettingsTest, SettingsLayoutPutsTheRightColumnTwentyPixelsRightOfTheSeparatorAndTheSwitchesAtItsEnd)
{
    // Rectangles as "x y width height", so a failure names the numbers.
    const auto R = [] (int x, int y, int w, int h) { return juce::Rectangle<int> (x, y, w, h).toString().toStdString(); };
    const auto at = [] (const juce::Component& c) { return c.getBounds().toString().toStdString(); };
    plugUnit();
    makeScreen();
    auto& s = openSettings();
    ASSERT_EQ (s.getBounds().getWidth(), 900);
    ASSERT_EQ (s.getBounds().getHeight(), 550);

    EXPECT_EQ (at (s.titleLabel), R (20, 15, 860, 22));
    EXPECT_EQ (at (s.topSeparator), R (0, 50, 900, 2));
    EXPECT_EQ (at (s.columnSeparator), R (450, 52, 2, 498));
    EXPECT_EQ (at (s.sections), R (20, 67, 410, 473));
    EXPECT_EQ (at (s.programVersionLabel), R (472, 67, 408, 30));
    EXPECT_EQ (s.modelLabel.getPosition(), juce::Point<int> (472, 97));
    EXPECT_EQ (at (s.firmwareVersionLabel), R (s.modelLabel.getRight(), 97, 408, 30));
    EXPECT_EQ (s.checkForUpdatesButton.getPosition(), juce::Point<int> (472, 127));
    EXPECT_EQ (at (s.middleSeparator), R (452, 157, 448, 30));

    const std::pair<juce::Component*, juce::Component*> rows[] = {
        { &s.automaticUpdatesLabel, &s.automaticUpdatesSwitch },
        { nullptr, &s.usageDataSwitch },
        { &s.tooltipsLabel, &s.tooltipsSwitch },
        { &s.onboardingLabel, &s.onboardingSwitch },
    };
    for (int i = 0; i < 4; ++i)
    {
        const int y = 187 + 30 * i;
        if (rows[i].first != nullptr)
            EXPECT_EQ (at (*rows[i].first), R (472, y, 368, 30)) << "row " << i;
        EXPECT_EQ (at (*rows[i].second), R (840, y + 6, 40, 18)) << "row " << i;
    }
    EXPECT_EQ (s.usageDataLabel.getPosition(), juce::Point<int> (472, 217));
    EXPECT_EQ (s.learnMoreLink.getX(), s.usageDataLabel.getRight());

    const juce::HyperlinkButton* links[] = { &s.registerLink, &s.supportLink, &s.bugLink };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (links[i]->getPosition(), juce::Point<int> (472, 307 + 30 * i)) << "link " << i;
        EXPECT_LE (links[i]->getRight(), 880) << "link " << i;
    }
}

TEST_F (Tandem6SettingsTest, SettingsWindowAndScreenReadOneDefaultForAutomaticUpdates)
{
    plugUnit();
    makeScreen();
    EXPECT_EQ (screen->updateCountdown, Screen::updateCountdownTicks);
    EXPECT_TRUE (openSettings().automaticUpdatesSwitch.getToggleState());
}

TEST_F (Tandem6SettingsTest, RetriggerOnboardingStoresTheSwitchAndStartsTheTour)
{
    plugUnit();
    makeScreen();
    auto& s = openSettings();
    s.onboardingSwitch.triggerClick();
    drainMessages();
    EXPECT_TRUE (varsel::settings::getBoolValue ({ "general" }, "onboardingDidNotRunYet", false));
    EXPECT_EQ (screen->getTourPage(), 1);
    EXPECT_EQ (screen->header.settingsWindow.get(), nullptr);
}

TEST_F (Tandem6SettingsTest, TourStartsOnFirstUseAndSkippingKeepsTheWelcomePageChoices)
{
    plugUnit();
    makeScreen (false);
    ASSERT_EQ (screen->getTourPage(), 1);
    EXPECT_TRUE (screen->automaticUpdatesToggle.getToggleState());
    EXPECT_TRUE (screen->dataAnalyticsToggle.getToggleState());
    for (int i = 0; i < Screen::numOverlays; ++i)
        EXPECT_FALSE (screen->overlays[(std::size_t) i].isVisible()) << i;

    screen->dataAnalyticsToggle.setToggleState (false, juce::dontSendNotification);
    screen->tourSkip.triggerClick();
    drainMessages();
    EXPECT_EQ (screen->getTourPage(), 0);
    EXPECT_FALSE (varsel::settings::getBoolValue ({ "general" }, "dataAnalytics", true));
    EXPECT_TRUE (varsel::settings::getBoolValue ({ "general" }, "automaticUpdates", false));
    EXPECT_FALSE (varsel::settings::getBoolValue ({ "general" }, "onboardingDidNotRunYet", true));
}

TEST_F (Tandem6SettingsTest, TourPagesDimAllButTheirSectionsAndFinishEndsTheTour)
{
    plugUnit();
    makeScreen();
    screen->startTour();
    screen->tourNext.triggerClick();
    drainMessages();
    ASSERT_EQ (screen->getTourPage(), 2);
    const std::set<int> bright { 1, 6, 7, 8, 9 };
    for (int i = 0; i < Screen::numOverlays; ++i)
        EXPECT_EQ (screen->overlays[(std::size_t) i].isVisible(), bright.count (i) == 0) << i;
    EXPECT_EQ (screen->tourDots.filledCount, 1);
    EXPECT_TRUE (screen->tourOutline.isVisible());

    for (int page = 3; page <= 6; ++page)
    {
        screen->tourNext.triggerClick();
        drainMessages();
    }
    ASSERT_EQ (screen->getTourPage(), 6);
    EXPECT_FALSE (screen->tourSkip.isVisible());
    EXPECT_EQ (screen->tourNext.getButtonText(), "Finish");

    varsel::settings::setValue ({ "general" }, "onboardingDidNotRunYet", true);
    screen->tourNext.triggerClick();
    drainMessages();
    EXPECT_EQ (screen->getTourPage(), 0);
    EXPECT_FALSE (screen->tourOutline.isVisible());
    EXPECT_FALSE (varsel::settings::getBoolValue ({ "general" }, "onboardingDidNotRunYet", true));
}

// A window content that records when the screen asks it to stop hot-plug detection.
struct FakeHost : juce::Component, varsel::ScreenHost
{
    void stopUsbDetection() override { ++stops; }
    int stops = 0;
};

TEST_F (Tandem6SettingsTest, StopPollingAndUsbDetectionStopsTheTickAndTheHostsDetector)
{
    plugUnit();
    screen = std::make_unique<Screen> (device.get(), true);
    FakeHost host;
    host.addChildComponent (*screen);
    ASSERT_TRUE (screen->isTimerRunning());
    screen->stopPollingAndUsbDetection();
    EXPECT_FALSE (screen->isTimerRunning());
    EXPECT_EQ (host.stops, 1);
    host.removeChildComponent (screen.get());
}

TEST_F (Tandem6SettingsTest, SectionHeadersOpenSwapAndCloseTheSections)
{
    plugUnit();
    makeScreen();
    auto& s = openSettings();
    const auto click = [&] (int header) {
        s.headers[(std::size_t) header]->sendSynchronousChangeMessage();
    };
    const auto open = [&] (int panel) { return s.sections.getPanel (panel)->getHeight() > 100; };

    EXPECT_FALSE (open (0));
    EXPECT_FALSE (open (1));
    click (0);
    EXPECT_TRUE (open (0));
    EXPECT_TRUE (s.headers[0]->isExpanded());
    click (1);
    EXPECT_FALSE (open (0));
    EXPECT_TRUE (open (1));
    click (1);
    EXPECT_FALSE (open (0));
    EXPECT_FALSE (open (1));
}

} // namespace
