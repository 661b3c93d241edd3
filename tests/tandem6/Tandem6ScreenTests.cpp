// The six-channel screen over a simulated TANDEM 6: the firmware gate, the tick, the
// connection indicators and the layout.
#include "ScreenFixture.h"
#include "controls/FramePacedTicks.h"

#include <controls/Artwork.h>
#include <params/TreeIdentifiers.h>
#include <params/trees/Tandem6DeviceTree.h>

#include <functional>

namespace
{

using namespace zt::test;
namespace ids = varsel::ids;
using varsel::component::tandem6::isFirmwareAboveThreshold;

TEST (Tandem6FirmwareGate, PassesOnlyThreeFieldVersionsStrictlyAboveTheThreshold)
{
    const struct
    {
        const char* version;
        bool passes;
    } cases[] = { { "2.2.4", false }, { "2.2.3", false }, { "1.9.9", false }, { "2.2.5", true }, { "2.3.0", true },
                  { "2.10.0", true }, { "3.0.0", true },  { "2.3", false },   { "2.2.5.0", false } };
    for (const auto& c : cases)
        EXPECT_EQ (isFirmwareAboveThreshold (c.version), c.passes) << c.version;
}

TEST_F (Tandem6ScreenTest, FirmwareGateDecidesTheNoticeWhileTheTickPollsBehindIt)
{
    const struct
    {
        zsim::Firmware firmware;
        bool notice;
    } cases[] = { { { 2, 2, 4 }, true }, { { 2, 2, 5 }, false }, { { 2, 10, 0 }, false } };
    for (const auto& c : cases)
    {
        zsim::control::clearBus();
        plugUnit (c.firmware);
        makeScreen();
        EXPECT_EQ (screen->isShowingFirmwareNotice(), c.notice);
        EXPECT_EQ (screen->noticeTitle.isVisible(), c.notice);
        EXPECT_EQ (screen->overlays[7].isVisible(), c.notice);
        EXPECT_TRUE (timerStarted);
        EXPECT_EQ (screen->updateCountdown, c.notice ? 0 : Screen::updateCountdownTicks);
        screen.reset();
        device.reset();
    }
}

TEST_F (Tandem6ScreenTest, UnitOfAFreshBusPassesTheGate)
{
    // No bus file yet: the simulator starts with its default unit, as on a new machine.
    std::filesystem::remove (dir / "bus.state");
    auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
    ASSERT_EQ (devices.size(), 1u);
    device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
    device->open (true);
    makeScreen();
    EXPECT_FALSE (screen->isShowingFirmwareNotice());
}

TEST_F (Tandem6ScreenTest, DfuModeOrNoDeviceShowsTheNoticeWithoutTreeOrTick)
{
    plugUnit();
    for (bool appMode : { false, true })
    {
        screen = std::make_unique<Screen> (appMode ? nullptr : device.get(), appMode);
        EXPECT_TRUE (screen->isShowingFirmwareNotice());
        EXPECT_EQ (screen->deviceTree.root, nullptr);
        EXPECT_FALSE (screen->isTimerRunning());
        EXPECT_EQ (screen->getTourPage(), 0);
        EXPECT_EQ (screen->updateCountdown, 0);
        EXPECT_TRUE (screen->updateFirmwareButton.isVisible());
        screen.reset();
    }
}

// The framework wakes the program for every frame of a shown window anyway: a tick taken
// there costs an idle screen no wake-up of its own.
TEST_F (Tandem6ScreenTest, OnAShownWindowTheTickComesWithTheWindowsFrames)
{
    plugUnit();
    makeScreen();
    const auto watched = ticksOnFramesOfAShownScreen (*screen);
    EXPECT_GE (watched.onFrames, 30) << watched.onFrames << " of " << watched.ticks << " ticks on frames";
}

TEST_F (Tandem6ScreenTest, FailingLevelReadSkipsTheSyncButStillPullsAndCallsListeners)
{
    plugUnit();
    makeScreen();

    struct Counter : varsel::component::Distributor::Listener
    {
        int ticks = 0;
        void tick() override { ++ticks; }
    } counter;
    screen->addTickListener (&counter);

    // A hardware-side edit the sync would bring in, and a device copy the pull must show.
    zsim::control::editRecord (serial, 0, offsetof (Settings, gen.phantom_power), { 1, 1 });
    device->settings().device->gen.in_mutes[0] = 1;
    device->settings().desired->gen.in_mutes[0] = 1;
    const auto before = zsim::control::requestLog().gets;
    zsim::control::failTransfers (zsim::control::TransferFault::fail, 1);
    tick();

    EXPECT_EQ (zsim::control::requestLog().gets, before + 1) << "only the failed level read reached the unit";
    EXPECT_FALSE ((bool) property ({ ids::Input1, ids::PhantomPower })->getValueObject().getValue());
    EXPECT_TRUE ((bool) property ({ ids::Input1, ids::Mute })->getValueObject().getValue());
    EXPECT_EQ (counter.ticks, 1);

    tick();
    EXPECT_TRUE ((bool) property ({ ids::Input1, ids::PhantomPower })->getValueObject().getValue());
    screen->removeTickListener (&counter);
}

TEST_F (Tandem6ScreenTest, TickAppliesAtMostTenQueuedAssignments)
{
    plugUnit();
    makeScreen();
    auto tree = screen->deviceTree.root->getTree();
    for (int i = 0; i < 25; ++i)
        screen->deviceTree.enqueue ({ tree, "probe", i });

    for (std::size_t left : { 15u, 5u, 0u })
    {
        tick();
        EXPECT_EQ (screen->deviceTree.pending->size(), left);
        EXPECT_FALSE (screen->deviceTree.busy);
    }
    EXPECT_EQ ((int) tree.getProperty ("probe"), 24);
}

TEST_F (Tandem6ScreenTest, ClickIsNotLostToATickThatRunsBeforeTheValueChangeIsDelivered)
{
    plugUnit();
    makeScreen();
    auto& phantom = screen->input1.phantomSwitch;
    ASSERT_FALSE (phantom.getToggleState());

    // The click reaches the device parameter before clicked() returns, so no tick can come
    // between the click and the write; a hand-over by a queued change message would let
    // the tick's pull put the old device value back.
    phantom.setToggleState (true, juce::dontSendNotification);
    phantom.clicked();
    screen->timerCallback();

    EXPECT_EQ (settingsByte (offsetof (Settings, gen.phantom_power)), 1);
    drainMessages();
    tick();
    EXPECT_TRUE (phantom.getToggleState());
    EXPECT_EQ (settingsByte (offsetof (Settings, gen.phantom_power)), 1);
}

TEST_F (Tandem6ScreenTest, HardwareChangeRelightsThePhantomSwitch)
{
    plugUnit();
    makeScreen();
    zsim::control::editRecord (serial, 0, offsetof (Settings, gen.phantom_power), { 1, 0 });
    tick();
    EXPECT_TRUE (screen->input1.phantomSwitch.getToggleState());
    EXPECT_FALSE (screen->input2.phantomSwitch.getToggleState());
}

TEST_F (Tandem6ScreenTest, ConnectionIndicatorsShowTheControlsOnlyForValueOne)
{
    plugUnit();
    makeScreen();
    auto& aux = *screen->commonStrips[0];
    auto& mobile = *screen->commonStrips[1];
    auto& mobileOut = *screen->outputStrips[6];
    auto& playback = *screen->commonStrips[3];

    const struct
    {
        bool aux;
        std::uint8_t mobile;
        bool auxShown, mobileShown;
    } cases[] = { { false, 0, false, false }, { true, 1, true, true }, { false, 2, false, false } };
    for (const auto& c : cases)
    {
        zsim::control::setAuxConnected (serial, c.aux);
        zsim::control::setMobileStatus (serial, c.mobile);
        tick();
        EXPECT_EQ (aux.faderA.isVisible(), c.auxShown);
        EXPECT_EQ (aux.duckerWindowButton.isVisible(), c.auxShown);
        EXPECT_EQ (aux.indicatorPicture->isVisible(), ! c.auxShown);
        EXPECT_EQ (mobile.leftMeter.isVisible(), c.mobileShown);
        EXPECT_EQ (mobile.indicatorLabel->isVisible(), ! c.mobileShown);
        EXPECT_EQ (mobileOut.fader.isVisible(), c.mobileShown);
        EXPECT_EQ (mobileOut.muteSwitch->isVisible(), c.mobileShown);
        EXPECT_TRUE (playback.faderA.isVisible());
    }
    EXPECT_EQ (aux.indicatorLabel->getText(), "Connect\naux in");
}

TEST_F (Tandem6ScreenTest, LayoutAtNaturalSize)
{
    plugUnit();
    makeScreen();
    auto& s = *screen;
    ASSERT_EQ (s.getBounds(), juce::Rectangle<int> (0, 0, 1304, 730));
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] = {
        { &s.header, { 0, 0, 1304, 68 } },
        { &s.statusBar, { 0, 706, 1304, 24 } },
        { &s.input1, { 0, 99, 138, 607 } },
        { &s.input2, { 138, 99, 138, 607 } },
        { s.captions[0].get(), { 0, 68, 590, 31 } },
        { s.captions[1].get(), { 590, 68, 680, 31 } },
        { &s.captionFiller, { 1270, 68, 34, 31 } },
        { s.commonStrips[0].get(), { 276, 99, 157, 288 } },
        { s.commonStrips[1].get(), { 433, 99, 157, 288 } },
        { s.commonStrips[2].get(), { 590, 99, 170, 288 } },
        { s.commonStrips[5].get(), { 1100, 99, 170, 288 } },
        { &s.stripFiller, { 1270, 99, 34, 288 } },
        { s.captions[2].get(), { 276, 387, 314, 31 } },
        { s.captions[3].get(), { 590, 387, 306, 31 } },
        { s.captions[4].get(), { 896, 387, 408, 31 } },
        { s.mixers[0].get(), { 276, 418, 157, 288 } },
        { s.mixers[1].get(), { 433, 418, 157, 288 } },
        { s.outputStrips[0].get(), { 590, 418, 102, 288 } },
        { s.outputStrips[3].get(), { 896, 418, 102, 288 } },
        { s.outputStrips[6].get(), { 1202, 418, 102, 288 } },
        { &s.stereoLinkButton, { 118, 172, 40, 25 } },
        { &s.stereoLinkCover, { 139, 100, 136, 605 } },
        { &s.overlays[0], { 0, 0, 1304, 68 } },
        { &s.overlays[22], { 1202, 418, 102, 288 } },
        { &s.overlays[25], { 1270, 68, 34, 31 } },
        // Inside the strips and the header.
        { &s.input1.phantomSwitch, { 11, 194, 36, 25 } },
        { &s.input1.gainKnob, { 22, 80, 94, 93 } },
        { &s.input1.scale, { 53, 396, 12, 168 } },
        { &s.commonStrips[2]->scale, { 63, 39, 14, 166 } },
        { &s.commonStrips[2]->linkSwitch, { 78, 221, 13, 13 } },
        { &s.outputStrips[3]->scale, { 24, 85, 12, 154 } },
        { s.outputStrips[3]->muteSwitch.get(), { 26, 254, 55, 26 } },
        { &s.mixers[0]->maximizerKnob, { 22, 87, 112, 111 } },
        { &s.header.presetSelector, { 762, 19, 237, 29 } },
        { &s.header.settingsButton, { 1250, 19, 29, 29 } },
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getBounds().toString();
}

TEST_F (Tandem6ScreenTest, LayoutCutsFromTheRightOrGrowsTheEdgeSections)
{
    plugUnit();
    makeScreen();
    screen->setSize (1000, 600);
    EXPECT_EQ (screen->commonStrips[4]->getWidth(), 70);
    EXPECT_EQ (screen->commonStrips[5]->getWidth(), 0);
    EXPECT_EQ (screen->outputStrips[4]->getWidth(), 2);
    EXPECT_EQ (screen->outputStrips[6]->getWidth(), 0);
    EXPECT_EQ (screen->input1.getHeight(), 477);
    EXPECT_EQ (screen->mixers[0]->getHeight(), 158);

    // Larger: the header, status bar, input strips and fillers take the room; the rest stays.
    screen->setSize (1400, 800);
    EXPECT_EQ (screen->header.getBounds(), juce::Rectangle<int> (0, 0, 1400, 68));
    EXPECT_EQ (screen->statusBar.getBounds(), juce::Rectangle<int> (0, 776, 1400, 24));
    EXPECT_EQ (screen->input2.getBounds(), juce::Rectangle<int> (138, 99, 138, 677));
    EXPECT_EQ (screen->stripFiller.getBounds(), juce::Rectangle<int> (1270, 99, 130, 288));
    EXPECT_EQ (screen->captionFiller.getBounds(), juce::Rectangle<int> (1270, 68, 130, 31));
    EXPECT_EQ (screen->outputStrips[6]->getBounds(), juce::Rectangle<int> (1202, 418, 102, 288));
    EXPECT_EQ (screen->captions[4]->getBounds(), juce::Rectangle<int> (896, 387, 408, 31));
}

TEST_F (Tandem6ScreenTest, StereoLinkCoversInputTwoWhileTheInputsAreLinked)
{
    plugUnit();
    makeScreen();
    EXPECT_FALSE (screen->stereoLinkCover.isVisible());
    zsim::control::editRecord (serial, 2, offsetof (Mixer, in12_stereolink_enabled), { 1 });
    tick();
    EXPECT_TRUE (screen->stereoLinkCover.isVisible());
    EXPECT_TRUE (screen->stereoLinkButton.getToggleState());
    zsim::control::editRecord (serial, 2, offsetof (Mixer, in12_stereolink_enabled), { 0 });
    tick();
    EXPECT_FALSE (screen->stereoLinkCover.isVisible());
}

TEST_F (Tandem6ScreenTest, ControlsShowTheHelpTextsOfTheirIds)
{
    plugUnit();
    makeScreen();
    for (std::uint32_t id : { 1113u, 1213u, 1002u, 1307u })
        screen->tooltipTable.texts[id] = "text " + juce::String (id);
    const std::pair<juce::Component*, const varsel::tooltips::TooltipRange*> cases[] = {
        { &screen->input1.phantomSwitch, &screen->input1.phantomSwitch.tooltip },
        { &screen->input2.phantomSwitch, &screen->input2.phantomSwitch.tooltip },
        { &screen->header.settingsButton, &screen->header.settingsButton.tooltip },
        { &screen->commonStrips[0]->sendASwitch, &screen->commonStrips[0]->sendASwitch.tooltip },
    };
    const char* const expected[] = { "text 1113", "text 1213", "text 1002", "text 1307" };
    for (std::size_t i = 0; i < std::size (cases); ++i)
    {
        varsel::tooltips::TooltipDisplayComponent::showFor (cases[i].first, *cases[i].second);
        EXPECT_EQ (screen->statusBar.statusLabel->getText(), expected[i]);
    }
    EXPECT_FALSE (screen->input1.expanderSwitch.tooltip.isSingle());
}

// The tick pulls only when the bytes the tree's values read have changed: a value that read
// anything else would stop following the unit. Scribbling over everything left out of those
// bytes must leave every value of the tree as it was.
TEST_F (Tandem6ScreenTest, EveryValueOfTheTreeReadsOnlyTheBytesTheTickCompares)
{
    plugUnit();
    makeScreen();
    const auto values = [this] {
        std::vector<juce::var> all;
        std::function<void (varsel::tree::Group&)> visit = [&] (varsel::tree::Group& g) {
            for (auto* p : g.getProperties())
                all.push_back (p->getParameter().get());
            for (auto* c : g.getChildGroups())
                visit (*c);
        };
        visit (*screen->deviceTree.root);
        return all;
    };
    std::vector<std::uint8_t> stateBefore, stateAfter;
    varsel::component::tandem6::collectTreeState (*device, stateBefore);
    const auto before = values();
    ASSERT_GT (before.size(), 100u);

    const auto scribble = [] (VSL::IMessage& m, std::uint8_t seed) {
        for (std::size_t i = 0; i < m.size(); ++i)
            m.data()[i] = static_cast<std::uint8_t> (seed + i * 37);
    };
    scribble (device->settings().previous, 11);
    scribble (device->settings().desired, 12);
    scribble (device->mixer().previous, 13);
    scribble (device->mixer().desired, 14);
    scribble (device->dspTweaking().previous, 15);
    scribble (device->dspTweaking().desired, 16);
    device->sampleRate().previous = device->sampleRate().desired = 12345;
    device->bufferSize().previous = device->bufferSize().desired = 77;

    varsel::component::tandem6::collectTreeState (*device, stateAfter);
    EXPECT_EQ (stateAfter, stateBefore);
    const auto after = values();
    ASSERT_EQ (after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE (after[i] == before[i]) << "value " << i << ": " << before[i].toString() << " -> " << after[i].toString();

    // And what the values do read is compared: a change of any of it is seen.
    const std::vector<std::pair<const char*, std::function<void()>>> changes {
        { "settings", [&] { scribble (device->settings().device, 21); } },
        { "mixer", [&] { scribble (device->mixer().device, 22); } },
        { "dsp", [&] { scribble (device->dspTweaking().device, 23); } },
        { "sample rate", [&] { device->sampleRate().device = 96000; } },
        { "buffer size", [&] { device->bufferSize().device = 512; } },
        { "automatic make-up", [&] { device->setAutoMakeup (1, ! device->isAutoMakeup (1)); } },
    };
    for (const auto& [name, change] : changes)
    {
        varsel::component::tandem6::collectTreeState (*device, stateBefore);
        change();
        varsel::component::tandem6::collectTreeState (*device, stateAfter);
        EXPECT_NE (stateAfter, stateBefore) << name;
    }
}


} // namespace

TEST_F (Tandem6ScreenTest, PickingTheLoadedPresetAgainLoadsItAgain)
{
    plugUnit();
    makeScreen();
    auto& presets = screen->header.presetSelector;
    juce::StringArray messages;
    presets.showMessage = [&messages] (const juce::String& text) { messages.add (text); };
    const auto phantom = offsetof (Settings, gen.phantom_power);

    presets.popupItemChosen (varsel::component::PresetComboBox::addNewId);
    drainMessages();
    ASSERT_TRUE (presets.isTextEditable());
    presets.setText ("Studio", juce::sendNotificationSync);
    drainMessages();
    ASSERT_EQ (presets.currentName, "Studio");
    const int studio = presets.getSelectedId();

    auto& phantomSwitch = screen->input1.phantomSwitch;
    phantomSwitch.setToggleState (true, juce::dontSendNotification);
    phantomSwitch.clicked();
    tick();
    ASSERT_EQ (settingsByte (phantom), 1);

    // The selection still shows "Studio": picking it again must put the unit back.
    ASSERT_EQ (presets.getSelectedId(), studio);
    presets.popupItemChosen (studio);
    drainMessages();
    tick();
    tick();
    EXPECT_EQ (settingsByte (phantom), 0);
    EXPECT_FALSE (phantomSwitch.getToggleState());
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (Tandem6ScreenTest, ClickSurvivesATickWhoseTransferFails)
{
    plugUnit();
    makeScreen();
    auto& phantom = screen->input1.phantomSwitch;
    const auto offset = offsetof (Settings, gen.phantom_power);

    // The click is not on the unit yet when the tick's transfer fails; the pull of that
    // tick must not put the old device value back over it.
    phantom.setToggleState (true, juce::dontSendNotification);
    phantom.clicked();
    zsim::control::failTransfers (zsim::control::TransferFault::fail, 1);
    tick();
    EXPECT_TRUE (phantom.getToggleState());

    tick();
    EXPECT_EQ (settingsByte (offset), 1);
    EXPECT_TRUE (phantom.getToggleState());
}

namespace zt::test
{
namespace
{

// Names of the pictures decoded at that resolution.
juce::StringArray decodedPictures (int resolution)
{
    juce::StringArray names;
    for (const auto& name : varsel::artwork::pictureNames())
        if (varsel::artwork::isDecoded (name.toRawUTF8(), resolution))
            names.add (name);
    return names;
}

TEST_F (Tandem6ScreenTest, BuildingTheScreenDecodesNoPictureAndItsFirstFrameOnlyWhatItDrawsAtItsResolution)
{
    varsel::artwork::forgetDecodedPictures();
    plugUnit();
    makeScreen();
    EXPECT_TRUE (decodedPictures (0).isEmpty()) << decodedPictures (0).joinIntoString (" ");
    EXPECT_TRUE (decodedPictures (1).isEmpty());

    const int before = varsel::artwork::decodedCount();
    const auto frame = screen->createComponentSnapshot (screen->getLocalBounds(), true, 1.0f);
    const auto drawn = decodedPictures (0);
    EXPECT_TRUE (drawn.contains ("t6_header"));
    EXPECT_TRUE (drawn.contains ("t6_input_strip"));
    // A picture is decoded once however many widgets show it.
    EXPECT_EQ (varsel::artwork::decodedCount() - before, drawn.size());
    // Nothing at the resolution the display does not use, nothing that only a window or the
    // wizard shows, and no key state the screen does not show (a fresh unit has no input muted).
    EXPECT_TRUE (decodedPictures (1).isEmpty()) << decodedPictures (1).joinIntoString (" ");
    for (const char* hidden : { "proc_background_equalizer", "proc_knob", "t6wiz_connect", "t6_input_mute_over", "t6_input_mute_down" })
        EXPECT_FALSE (drawn.contains (hidden)) << hidden;

    screen->createComponentSnapshot (screen->getLocalBounds(), true, 1.0f);
    EXPECT_EQ (decodedPictures (0), drawn);
    EXPECT_EQ (varsel::artwork::decodedCount() - before, drawn.size());
}

} // namespace
} // namespace zt::test
