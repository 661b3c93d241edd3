// The two-channel screen's tick over a simulated TANDEM 2: the measurement overlay, the
// 96 kHz state, and the screen's own ends of a measurement.

#include "ScreenFixture.h"
#include "controls/FramePacedTicks.h"

#include <params/TreeIdentifiers.h>

namespace
{

using zt::test::drainMessages;
using zt::test::ScreenTest;
using Commands = std::vector<std::uint16_t>;

constexpr int micExpander = 7, micCompressor = 9, instExpander = 16, instCompressor = 18;
constexpr int statusMeasurementMode = 37;

class Tandem2ScreenTest : public ScreenTest
{
protected:
    // Sends a command to the unit outside the screen, as another program or the wizard would.
    void unitReceives (std::uint16_t command)
    {
        device->triggers()->command = command;
        device->write (device->triggers());
        device->triggers().clear();
    }

    void hardwareSets (int offset, std::uint8_t value) { zsim::control::editRecord (serial, 0, (std::uint16_t) offset, { value }); }

    varsel::tree::Group& root() { return *screen->getDeviceTree().root; }
};

// The framework wakes the program for every frame of a shown window anyway: a tick taken
// there costs an idle screen no wake-up of its own.
TEST_F (Tandem2ScreenTest, OnAShownWindowTheTickComesWithTheWindowsFrames)
{
    auto& s = makeScreen();
    s.stopTimer();
    const auto watched = zt::test::ticksOnFramesOfAShownScreen (s);
    EXPECT_GE (watched.onFrames, 30) << watched.onFrames << " of " << watched.ticks << " ticks on frames";
}

TEST_F (Tandem2ScreenTest, TickShowsTheOverlayWhileTheUnitMeasuresAndHidesItAfter)
{
    auto& s = makeScreen();
    ASSERT_FALSE (s.measurementOverlay.isVisible());

    unitReceives (4);
    tick (2); // the first sync reads the mode, the next tick reacts to it
    EXPECT_TRUE (s.measurementOverlay.isVisible());
    EXPECT_EQ (s.measurementOverlay.label->getText(), "Autosetup measurement active");
    EXPECT_FALSE (s.inputsCaption.autoSetupButton.isEnabled());

    unitReceives (5);
    tick (2);
    EXPECT_FALSE (s.measurementOverlay.isVisible());
    EXPECT_TRUE (s.inputsCaption.autoSetupButton.isEnabled());
    EXPECT_FALSE (s.overlayShownByTick);
}

TEST_F (Tandem2ScreenTest, TickLeavesAnOverlayItDidNotShow)
{
    auto& s = makeScreen();
    s.showMeasurementOverlay (true, 1);
    tick (3);
    EXPECT_TRUE (s.measurementOverlay.isVisible());
    EXPECT_EQ (s.measurementOverlay.label->getText(), "Denoise measurement active");
    EXPECT_FALSE (s.inputsCaption.autoSetupButton.isEnabled());
}

TEST_F (Tandem2ScreenTest, ChoosingNinetySixKilohertzSwitchesDenoiseAndCompressorOffAndCoversThem)
{
    for (int offset : { micExpander, micCompressor, instExpander, instCompressor })
        hardwareSets (offset, 1);
    auto& s = makeScreen();
    ASSERT_TRUE (s.microphoneStrip.denoiseButton.getToggleState());

    s.header.sampleRateSelector.setSelectedId (96000 + 1);
    tick (4);

    ASSERT_EQ (zsim::control::unit (serial)->sampleRate, 96000u);
    for (int offset : { micExpander, micCompressor, instExpander, instCompressor })
        EXPECT_EQ (unitSetting (offset), 0) << "settings byte " << offset;
    for (auto* strip : { &s.microphoneStrip, &s.instrumentStrip })
    {
        EXPECT_TRUE (strip->denoiseCover.isVisible());
        EXPECT_TRUE (strip->compressorCover.isVisible());
        EXPECT_FALSE (strip->denoiseButton.getToggleState());
    }

    s.header.sampleRateSelector.setSelectedId (48000 + 1);
    tick (4);
    for (auto* strip : { &s.microphoneStrip, &s.instrumentStrip })
    {
        EXPECT_FALSE (strip->denoiseCover.isVisible());
        EXPECT_FALSE (strip->compressorCover.isVisible());
    }
    EXPECT_EQ (unitSetting (micExpander), 0) << "leaving the state switches nothing back on";
}

TEST_F (Tandem2ScreenTest, ScreenBuiltAtNinetySixKilohertzStartsCovered)
{
    device = openUnit();
    device->sampleRate().desired = 96000;
    device->sync (true);
    auto& s = makeScreen();
    EXPECT_TRUE (s.microphoneStrip.denoiseCover.isVisible());
    EXPECT_TRUE (s.instrumentStrip.compressorCover.isVisible());
}

TEST_F (Tandem2ScreenTest, GainKnobWritesTheUnitsGainTimesTwoHundredFiftySix)
{
    auto& s = makeScreen();
    s.microphoneStrip.gainKnob.setValue (36.5, juce::sendNotificationSync);
    drainMessages();
    tick (2);
    const auto settings = unitRecord (0);
    EXPECT_EQ ((int) (std::int16_t) (settings[0] | settings[1] << 8), 36 * 256 + 128);
}

TEST_F (Tandem2ScreenTest, MuteSetOnTheUnitShowsWithinTwoTicks)
{
    auto& s = makeScreen();
    hardwareSets (2, 1);
    tick (2);
    EXPECT_TRUE (s.microphoneStrip.muteButton.getToggleState());
}

TEST_F (Tandem2ScreenTest, DenoiseSwitchedOnOpensItsWindowAndTheUnitHearsFourThenSix)
{
    auto& s = makeScreen();
    zsim::control::clearTriggerLog();
    s.microphoneStrip.denoiseButton.triggerClick();
    // Read as soon as the window is there: a later tick of the screen's own timer that saw the
    // unit in measurement mode puts the auto-setup caption over the denoise one.
    for (int i = 0; i < 5000 && s.denoiseWindow.get() == nullptr; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    ASSERT_NE (s.denoiseWindow.get(), nullptr);
    EXPECT_TRUE (s.measurementOverlay.isVisible());
    EXPECT_EQ (s.measurementOverlay.label->getText(), "Denoise measurement active");
    tick (1);
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 4, 6 }));
}

TEST_F (Tandem2ScreenTest, DenoiseSwitchedOffOpensNothingAndSwitchesTheUnitsDenoiseOff)
{
    hardwareSets (micExpander, 1);
    auto& s = makeScreen();
    zsim::control::clearTriggerLog();
    ASSERT_TRUE (s.microphoneStrip.denoiseButton.getToggleState());

    s.microphoneStrip.denoiseButton.triggerClick();
    drainMessages();
    tick (2);
    EXPECT_EQ (s.denoiseWindow.get(), nullptr);
    EXPECT_FALSE (s.measurementOverlay.isVisible());
    EXPECT_EQ (unitSetting (micExpander), 0);
    EXPECT_TRUE (zsim::control::triggerLog (serial).empty());
}

TEST_F (Tandem2ScreenTest, EndOfAMeasurementSendsFiveAndHidesTheOverlay)
{
    auto& s = makeScreen();
    s.microphoneStrip.denoiseButton.triggerClick();
    drainMessages();
    tick (1);
    zsim::control::clearTriggerLog();

    s.microphoneStrip.onDenoiseFinished (true);
    EXPECT_FALSE (s.measurementOverlay.isVisible());
    EXPECT_TRUE (s.inputsCaption.autoSetupButton.isEnabled());
    EXPECT_TRUE (s.microphoneStrip.denoiseButton.getToggleState());
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 5 }));
    EXPECT_EQ (unitStatus (statusMeasurementMode), 0);
}

TEST_F (Tandem2ScreenTest, FailedDenoiseLeavesDenoiseOffOnTheUnit)
{
    auto& s = makeScreen();
    s.microphoneStrip.denoiseButton.triggerClick();
    drainMessages();
    tick (2);
    ASSERT_EQ (unitSetting (micExpander), 1) << "the opening click switched it on";

    s.microphoneStrip.onDenoiseFinished (false);
    tick (2);
    EXPECT_EQ (unitSetting (micExpander), 0);
    EXPECT_FALSE (s.microphoneStrip.denoiseButton.getToggleState());
}

TEST_F (Tandem2ScreenTest, ClosingTheScreenWithAMeasurementWindowOpenTakesTheUnitOutOfMeasurementMode)
{
    auto& s = makeScreen();
    s.instrumentStrip.openAutoGainWindow();
    tick (1);
    ASSERT_EQ (unitStatus (statusMeasurementMode), 1);

    screen.reset();
    EXPECT_EQ (unitStatus (statusMeasurementMode), 0);
}

TEST_F (Tandem2ScreenTest, UnitFoundInMeasurementModeIsTakenOutOfItAtStart)
{
    device = openUnit();
    unitReceives (4);
    ASSERT_EQ (unitStatus (statusMeasurementMode), 1);
    makeScreen();
    EXPECT_EQ (unitStatus (statusMeasurementMode), 0);
}

TEST_F (Tandem2ScreenTest, UnitVanishingAtAClickStopsNothingForGood)
{
    auto& s = makeScreen();
    zsim::control::failTransfers (zsim::control::TransferFault::fail, -1, serial);
    EXPECT_NO_THROW (s.microphoneStrip.openAutoGainWindow());
    EXPECT_TRUE (s.isTimerRunning());
    EXPECT_FALSE (s.measurementOverlay.isVisible());
    EXPECT_TRUE (s.inputsCaption.autoSetupButton.isEnabled());
    EXPECT_EQ (s.autoGainWindow.get(), nullptr);

    zsim::control::clearFaults();
    tick (2);
    EXPECT_EQ (unitStatus (statusMeasurementMode), 0) << "the command the click began is not sent later";
}

TEST_F (Tandem2ScreenTest, TriggerWordsGoOutLowByteFirst)
{
    device = openUnit();
    const struct
    {
        std::uint16_t command;
        std::uint8_t low, high;
    } cases[] = { { 259, 0x03, 0x01 }, { 260, 0x04, 0x01 }, { 261, 0x05, 0x01 }, { 262, 0x06, 0x01 } };
    for (const auto& c : cases)
    {
        device->triggers()->command = c.command;
        EXPECT_EQ (device->triggers().data()[0], c.low) << c.command;
        EXPECT_EQ (device->triggers().data()[1], c.high) << c.command;
    }
    device->triggers().clear();
}

TEST_F (Tandem2ScreenTest, FirmwareUpdateModeDimsEverythingAndBindsNothing)
{
    zsim::control::setDfuMode (serial, true);
    auto d = openUnitAllowingDfu();
    screen = std::make_unique<varsel::component::tandem2::Tandem2Component> (d.get(), false);
    auto& s = *screen;
    for (auto& overlay : s.regionOverlays)
        EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (s.noticeUpdateButton.isVisible());
    EXPECT_FALSE (s.measurementOverlay.isVisible());
    EXPECT_EQ (s.getDeviceTree().root, nullptr);
    EXPECT_FALSE (s.isTimerRunning());
    screen.reset();
}

} // namespace
