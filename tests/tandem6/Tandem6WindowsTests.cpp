// The wizard slot of the screen and the guard every update path shares.
#include "ScreenFixture.h"

#include <tandem6/SettingsComponent_Tandem6.h>
#include <tandem6/wizard/AutoSetupBaseComponent.h>
#include <tandem6/wizard/AutoSetupPages.h>
#include <update/RemoteUpdateWindow.h>

#include <cstdlib>

namespace
{

using namespace zt::test;

// The update windows open at the moment, newest last.
std::vector<varsel::update::RemoteUpdateWindow*> updateWindows()
{
    std::vector<varsel::update::RemoteUpdateWindow*> found;
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* w = dynamic_cast<varsel::update::RemoteUpdateWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            found.push_back (w);
    return found;
}

juce::Button* findButton (juce::Component& root, const juce::String& text)
{
    if (auto* b = dynamic_cast<juce::Button*> (&root); b != nullptr && b->getButtonText() == text)
        return b;
    for (auto* child : root.getChildren())
        if (auto* b = findButton (*child, text))
            return b;
    return nullptr;
}

class Tandem6WindowsTest : public Tandem6ScreenTest
{
protected:
    void SetUp() override
    {
        Tandem6ScreenTest::SetUp();
        // An update server that refuses at once: every query fails and finds nothing.
        ::setenv ("ZT_UPDATE_ROOT", "http://127.0.0.1:9/", 1);
    }

    void TearDown() override
    {
        ::unsetenv ("ZT_UPDATE_ROOT");
        Tandem6ScreenTest::TearDown();
    }
};

TEST_F (Tandem6WindowsTest, WizardFromTheOtherInputReplacesTheOpenOne)
{
    plugUnit();
    makeScreen();
    screen->input1.autoSetupButton.triggerClick();
    drainMessages();
    juce::Component::SafePointer<juce::Component> first (screen->autoSetupWindow.get());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (screen->autoSetupWindow->getName(), "Autosetup wizard - Input 1");

    screen->input2.autoSetupButton.triggerClick();
    drainMessages();
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (screen->autoSetupWindow.get(), nullptr);
    EXPECT_TRUE (screen->autoSetupWindow->getName().endsWith (" - Input 2"));

    juce::Component::SafePointer<juce::Component> second (screen->autoSetupWindow.get());
    screen.reset();
    EXPECT_EQ (second, nullptr);
}

TEST_F (Tandem6WindowsTest, ClosingTheScreenMidSoundTestGivesTheUnitItsGainBack)
{
    using Wizard = varsel::component::tandem6::AutoSetupBaseComponent;
    using SoundTestPage = varsel::component::tandem6::AutoSetupSoundTestPanel;
    const auto unitGain = [this] { return (std::int16_t) (record (0).at (15) | (record (0).at (16) << 8)) / 256.0; };

    plugUnit();
    zsim::control::setSignal (serial, 0, -45.6);
    zsim::control::setCalibrationAnswers (serial, false);
    makeScreen();
    property ({ varsel::ids::Input1, varsel::ids::Volume })->getValueObject() = 6.0;
    tick();
    ASSERT_EQ (unitGain(), 6.0);

    screen->input1.autoSetupButton.triggerClick();
    drainMessages();
    auto* wizard = dynamic_cast<Wizard*> (screen->autoSetupWindow->getContentComponent());
    ASSERT_NE (wizard, nullptr);
    wizard->goToPage (Wizard::soundTestPage);
    auto* page = dynamic_cast<SoundTestPage*> (wizard->page.get());
    ASSERT_NE (page, nullptr);
    page->startButton.triggerClick();
    drainMessages();
    for (int i = 0; i < 3; ++i)
        tick();
    ASSERT_EQ (unitGain(), 20.0) << "the test raised the gain";

    // A mode restart or quitting closes the screen with the test still running.
    screen.reset();
    drainMessages();
    EXPECT_EQ (unitGain(), 6.0);
}

// The sound test on the real screen, opened by the strip's "Autosetup" button and fed
// by the screen's own tick: the page judges a status after the tick pulled it from the
// unit, so the success the unit still reports from the run before is not taken for
// this run's answer.
TEST_F (Tandem6WindowsTest, SoundTestOnTheScreenTakesNoStatusLeftFromAnEarlierRunForThisRunsSuccess)
{
    using Wizard = varsel::component::tandem6::AutoSetupBaseComponent;
    using SoundTestPage = varsel::component::tandem6::AutoSetupSoundTestPanel;
    const auto unitGain = [this] { return (std::int16_t) (record (0).at (15) | (record (0).at (16) << 8)) / 256.0; };
    juce::uint32 nowMs = 100000;

    plugUnit();
    zsim::control::setSignal (serial, 0, -45.6);
    makeScreen();
    screen->input1.autoSetupButton.triggerClick();
    drainMessages();
    ASSERT_NE (screen->autoSetupWindow.get(), nullptr);
    auto* wizard = dynamic_cast<Wizard*> (screen->autoSetupWindow->getContentComponent());
    ASSERT_NE (wizard, nullptr);
    wizard->countdownClock = [&nowMs] { return nowMs; };

    // One sound test from start to end, the screen ticking every 20 ms of the test's clock.
    const auto soundTest = [&] {
        wizard->goToPage (Wizard::soundTestPage);
        auto* page = dynamic_cast<SoundTestPage*> (wizard->page.get());
        if (page == nullptr)
            return;
        property ({ varsel::ids::Input1, varsel::ids::Volume })->getValueObject() = 6.0;
        tick();
        page->startButton.triggerClick();
        drainMessages();
        for (int i = 0; i < 15 * 50; ++i, nowMs += 20)
            tick();
        nowMs += 20;
        if (wizard->page.get() == page)
            page->countdown.timerCallback();
        drainMessages();
    };

    soundTest();
    ASSERT_EQ (wizard->currentPage, Wizard::confirmationPage) << "the first run succeeds";
    ASSERT_NEAR (unitGain(), 33.6, 0.01);

    // The unit keeps reporting that success, but does not take up the next run.
    zsim::control::setCalibrationAnswers (serial, false);
    soundTest();
    EXPECT_EQ (wizard->currentPage, Wizard::soundTestPage) << "no answer is no success";
    EXPECT_TRUE (wizard->informationBar.isVisible());
    EXPECT_EQ (wizard->informationBar.messageLabel.getText(), juce::String ("No calibration response received. Please repeat."));
    tick();
    EXPECT_EQ (unitGain(), 6.0) << "the gain from before the run comes back";
}

TEST_F (Tandem6WindowsTest, UpdateFirmwareDoesNothingWhileAnotherUpdatePathRuns)
{
    plugUnit ({ 2, 2, 4 });
    makeScreen();
    auto* record = screen->updateInfo.get();
    screen->updateInProgress = true;
    screen->updateFirmwareButton.triggerClick();
    drainMessages();
    EXPECT_EQ (screen->updateInfo.get(), record);
    EXPECT_TRUE (screen->updateInProgress);
}

TEST_F (Tandem6WindowsTest, UpdateChecksThatFindNothingLeaveTheFlagClear)
{
    plugUnit ({ 2, 2, 4 });
    makeScreen();
    screen->updateFirmwareButton.triggerClick();
    drainMessages();
    EXPECT_NE (screen->updateInfo->firmwareVersion, juce::String ("2.2.4"));
    EXPECT_FALSE (screen->updateInProgress);

    screen.reset();
    device.reset();
    zsim::control::clearBus();
    plugUnit();
    makeScreen();
    ASSERT_EQ (screen->updateCountdown, Screen::updateCountdownTicks);
    screen->updateCountdown = 1;
    tick();
    EXPECT_EQ (screen->updateCountdown, 0);
    EXPECT_FALSE (screen->updateInProgress);
}

TEST_F (Tandem6WindowsTest, CheckForUpdatesRunsOnceAtATimeAndClearsTheFlagWhenItsWindowEnds)
{
    plugUnit();
    makeScreen();
    screen->header.openSettingsWindow();
    drainMessages();
    auto& settings = *dynamic_cast<varsel::component::tandem6::SettingsComponent_Tandem6*> (screen->header.settingsWindow->getContentComponent());

    settings.checkForUpdatesButton.triggerClick();
    drainMessages();
    auto windows = updateWindows();
    ASSERT_EQ (windows.size(), 1u);
    EXPECT_TRUE (screen->updateInProgress);

    // A second press while the first check's window is open does nothing.
    settings.checkForUpdatesButton.triggerClick();
    drainMessages();
    EXPECT_EQ (updateWindows().size(), 1u);

    auto* ok = findButton (*windows[0], "OK");
    ASSERT_NE (ok, nullptr);
    ok->triggerClick();
    drainMessages();
    EXPECT_TRUE (updateWindows().empty());
    EXPECT_FALSE (screen->updateInProgress);
}

TEST_F (Tandem6WindowsTest, UpdateWindowOutlivesTheSettingsWindowButNotTheScreen)
{
    plugUnit();
    makeScreen();
    screen->header.openSettingsWindow();
    drainMessages();
    auto& settings = *dynamic_cast<varsel::component::tandem6::SettingsComponent_Tandem6*> (screen->header.settingsWindow->getContentComponent());
    settings.checkForUpdatesButton.triggerClick();
    drainMessages();
    ASSERT_EQ (updateWindows().size(), 1u);

    // The settings window and its update record go; the update window still answers.
    screen->header.settingsWindow.reset();
    auto* ok = findButton (*updateWindows()[0], "OK");
    ASSERT_NE (ok, nullptr);
    ok->triggerClick();
    drainMessages();
    EXPECT_FALSE (screen->updateInProgress);

    // An update window open when the screen goes (the unit was unplugged) goes with it.
    screen->header.openSettingsWindow();
    drainMessages();
    dynamic_cast<varsel::component::tandem6::SettingsComponent_Tandem6*> (screen->header.settingsWindow->getContentComponent())
        ->checkForUpdatesButton.triggerClick();
    drainMessages();
    ASSERT_EQ (updateWindows().size(), 1u);
    screen.reset();
    EXPECT_TRUE (updateWindows().empty());
}

} // namespace
