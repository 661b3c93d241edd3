// The settings window and the wizard opened from the two-channel screen itself, over a
// simulated TANDEM 2: the wizard's microphone road from the "Autosetup" button to
// "Finish", the streaming-mode switch through the power-cycle window, and the factory
// reset, each read back from the unit.
#include "../ScreenFixture.h"

#include <tandem2/PowerCycleWindow.h>
#include <tandem2/settings/AudioSettingsComponent.h>
#include <tandem2/settings/SettingsWindow.h>
#include <tandem2/wizard/AutoSetupPages.h>
#include <tandem2/wizard/AutoSetupWindow.h>

#include <cstddef>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem2;
using Settings = VSL::Tandem2::APIv1::iface_settings_t;
using Status = VSL::Tandem2::APIv1::iface_status_t;

constexpr int measurementMode = (int) offsetof (Status, autosetup) + 2;

class ScreenRoadTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        zsim::control::clearTriggerLog();
        AutoSetupSoundTestPanel::measurementFirstTick = false;
        AutoSetupAmbientNoiseTestPanel::measurementFirstTick = false;
    }

    void TearDown() override
    {
        drainMessages();
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* w = dynamic_cast<PowerCycleWindow*> (desktop.getComponent (i)))
                delete w;
        ScreenTest::TearDown();
    }

    std::vector<std::uint16_t> triggers() { return zsim::control::triggerLog (serial); }

    AutoSetupBaseComponent& wizard() { return screen->autoSetupWindow->getBase(); }

    void answer (int n)
    {
        auto* p = dynamic_cast<AutoSetupChoicePage*> (wizard().currentPanel.get());
        ASSERT_NE (p, nullptr) << "page " << wizard().currentPage;
        p->answerButtons.at ((std::size_t) n)->triggerClick();
        // The click comes as a message: delivered first, then a tick sends what it changed.
        drainMessages();
        tick();
    }

    void measure()
    {
        auto* p = dynamic_cast<AutoSetupMeasurementPanel*> (wizard().currentPanel.get());
        ASSERT_NE (p, nullptr) << "page " << wizard().currentPage;
        p->startButton.triggerClick();
        // The page's own timer may end the measurement (and replace the page) while the
        // ticks deliver their messages on a busy machine.
        juce::Component::SafePointer<juce::Component> shown (p);
        tick();
        for (int i = 0; i < 10 && screen->device->status()->autosetup.progress < 100; ++i)
            tick();
        // Let the page see the unit's verdict, however its own timer and the ticks interleave.
        for (int i = 0; i < 50 && shown != nullptr; ++i)
        {
            tick();
            if (shown != nullptr)
                p->timerCallback();
            drainMessages();
        }
    }

    SettingsComponent& openSettings()
    {
        screen->header.openSettingsWindow();
        drainMessages();
        auto* window = dynamic_cast<SettingsWindow*> (screen->header.settingsWindow.get());
        EXPECT_NE (window, nullptr);
        return *dynamic_cast<SettingsComponent*> (window->getContentComponent());
    }

    static PowerCycleWindow* powerCycleWindow()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* w = dynamic_cast<PowerCycleWindow*> (desktop.getComponent (i)))
                return w;
        return nullptr;
    }
};

TEST_F (ScreenRoadTest, MicrophoneRoadFromTheAutosetupButtonToFinish)
{
    auto& s = makeScreen();
    s.inputsCaption.autoSetupButton.triggerClick();
    drainMessages();
    ASSERT_NE (s.autoSetupWindow.get(), nullptr);
    wizard().countdownClock = [] { return 0u; };
    tick();
    EXPECT_EQ (unitStatus (measurementMode), 1);
    EXPECT_TRUE (s.measurementOverlay.isVisible());
    EXPECT_FALSE (s.inputsCaption.autoSetupButton.isEnabled());

    answer (0); // Microphone
    answer (0); // +48V ON
    answer (1); // Low-cut OFF
    zsim::control::setSignal (serial, 0, -26.0);
    measure();
    ASSERT_EQ (wizard().currentPage, page::preamp);
    answer (2); // Vivid
    answer (1); // Compressor OFF
    answer (0); // Denoise ON
    zsim::control::setSignal (serial, 0, -50.0);
    measure();
    ASSERT_EQ (wizard().currentPage, page::clipguard);
    answer (0); // Clipguard ON
    ASSERT_EQ (wizard().currentPage, page::confirmation);

    const auto unit = unitRecord (0);
    EXPECT_EQ (unit.at (offsetof (Settings, mic.phantom_enabled)), 1);
    EXPECT_EQ (unit.at (offsetof (Settings, mic.hpf_enabled)), 0);
    EXPECT_EQ ((std::int16_t) (unit.at (0) | unit.at (1) << 8), 14 * 256) << "the gain the sound test found";
    EXPECT_EQ (unit.at (offsetof (Settings, mic.preamp_style)), 2);
    EXPECT_EQ (unit.at (offsetof (Settings, mic.compressor_enabled)), 0);
    EXPECT_EQ (unit.at (offsetof (Settings, mic.expander_enabled)), 1);
    EXPECT_EQ (unit.at (offsetof (Settings, mic.clipguard_enabled)), 1);

    auto* summary = dynamic_cast<AutoSetupConfirmationPanel*> (wizard().currentPanel.get());
    ASSERT_NE (summary, nullptr);
    EXPECT_TRUE (summary->phantomPowerIndicator.getToggleState());
    EXPECT_FALSE (summary->lowCutIndicator.getToggleState());
    EXPECT_EQ (summary->microphoneGainValue.getText(), "14 dB");
    EXPECT_EQ (summary->preampStyleValue.getText(), "Vivid");
    EXPECT_FALSE (summary->compressorIndicator.getToggleState());
    EXPECT_TRUE (summary->denoiseIndicator.getToggleState());
    EXPECT_TRUE (summary->clipguardIndicator.getToggleState());

    summary->finishButton.triggerClick();
    drainMessages();
    tick (2);
    EXPECT_EQ (s.autoSetupWindow.get(), nullptr);
    EXPECT_EQ (triggers().back(), 5);
    EXPECT_EQ (unitStatus (measurementMode), 0);
    EXPECT_FALSE (s.measurementOverlay.isVisible());
    EXPECT_TRUE (s.inputsCaption.autoSetupButton.isEnabled());
}

TEST_F (ScreenRoadTest, DestroyingTheScreenWithTheWizardOpenEndsTheMeasurementMode)
{
    auto& s = makeScreen();
    s.inputsCaption.autoSetupButton.triggerClick();
    drainMessages();
    tick();
    ASSERT_EQ (unitStatus (measurementMode), 1);
    s.stopPolling();
    screen.reset();
    EXPECT_EQ (triggers().back(), 5);
    EXPECT_EQ (unitStatus (measurementMode), 0);
}

TEST_F (ScreenRoadTest, DestroyingTheScreenDuringTheSoundTestGivesTheUnitTheInputsMuteAndGainBack)
{
    // Entering the sound test mutes the microphone; starting it sets 20 dB and unmutes.
    for (const bool started : { false, true })
    {
        zsim::control::editRecord (serial, 0, offsetof (Settings, mic.gain), { 0x00, 0x1E }); // 30 dB
        zsim::control::editRecord (serial, 0, offsetof (Settings, mic.mute), { 0 });
        auto& s = makeScreen();
        s.inputsCaption.autoSetupButton.triggerClick();
        drainMessages();
        ASSERT_NE (s.autoSetupWindow.get(), nullptr);
        wizard().countdownClock = [] { return 0u; };
        answer (0); // Microphone
        answer (1); // +48V OFF
        answer (1); // Low-cut OFF
        ASSERT_EQ (wizard().currentPage, page::soundTest);
        if (started)
        {
            dynamic_cast<AutoSetupMeasurementPanel&> (*wizard().currentPanel).startButton.triggerClick();
            drainMessages();
            tick();
            ASSERT_EQ (unitSetting (offsetof (Settings, mic.gain) + 1), 20) << "the test's start gain";
        }
        ASSERT_EQ (unitSetting (offsetof (Settings, mic.mute)), started ? 0 : 1);

        // The window content stops the screen's polling before it deletes the screen.
        s.stopPolling();
        screen.reset();
        EXPECT_EQ (unitSetting (offsetof (Settings, mic.gain)), 0) << started;
        EXPECT_EQ (unitSetting (offsetof (Settings, mic.gain) + 1), 30) << started;
        EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 0) << started;
        EXPECT_EQ (unitStatus (measurementMode), 0) << started;
    }
}

TEST_F (ScreenRoadTest, StreamingModeSwitchRestartsTheUnitUnderTheOtherProductAfterOk)
{
    auto& s = makeScreen();
    auto& audio = *dynamic_cast<AudioSettingsComponent*> (openSettings().sections.getPanel (0));
    EXPECT_FALSE (audio.macStreamingSwitch.getToggleState());
    audio.macStreamingSwitch.triggerClick();
    drainMessages();
    auto* window = powerCycleWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_FALSE (audio.macStreamingSwitch.getToggleState());
    EXPECT_FALSE (window->content->okButton->isShowing()) << "OK comes only after the wait";
    for (int i = 0; i < PowerCycleComponent::waitTicks; ++i)
        window->content->timerCallback();
    ASSERT_TRUE (window->content->okButton->isShowing());
    window->content->okButton->triggerClick();
    drainMessages();

    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 260 }));
    EXPECT_EQ (zsim::control::unit (serial)->productId, zsim::product::tandem2Mode1);
    EXPECT_EQ (powerCycleWindow(), nullptr);

    // The shell makes a new screen for the unit that came back; its window shows the mode.
    s.stopPolling();
    screen.reset();
    device.reset();
    makeScreen();
    auto& again = *dynamic_cast<AudioSettingsComponent*> (openSettings().sections.getPanel (0));
    EXPECT_TRUE (again.macStreamingSwitch.getToggleState());
}

TEST_F (ScreenRoadTest, FactoryResetFromTheScreensSettingsWindowWaitsForYes)
{
    zsim::control::editRecord (serial, 0, offsetof (Settings, touch.custom_short), { 8 });
    makeScreen();
    auto& settings = openSettings();
    for (const bool yes : { false, true })
    {
        settings.factoryResetButton.triggerClick();
        drainMessages();
        auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (box, nullptr);
        tick (2);
        EXPECT_TRUE (triggers().empty());
        box->exitModalState (yes ? 1 : 0);
        drainMessages();
        tick (2);
    }
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 0x0106 }));
    EXPECT_EQ (unitSetting (offsetof (Settings, touch.custom_short)), 0);
}

TEST_F (ScreenRoadTest, FactoryResetInStreamingModeGoesOutWithThePowerCycleWindowsOkOnly)
{
    zsim::control::editRecord (serial, 0, offsetof (Settings, touch.custom_short), { 8 });
    device = openUnit();
    device->setDeviceMode (1);
    device.reset();
    auto& s = makeScreen();
    ASSERT_EQ (s.deviceMode, 1);
    zsim::control::clearTriggerLog();

    openSettings().factoryResetButton.triggerClick();
    drainMessages();
    auto* window = powerCycleWindow();
    ASSERT_NE (window, nullptr);
    tick (2);
    EXPECT_TRUE (triggers().empty()) << "nothing before the answer";
    for (int i = 0; i < PowerCycleComponent::waitTicks; ++i)
        window->content->timerCallback();
    window->content->okButton->triggerClick();
    drainMessages();

    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 0x0106, 261 }));
    EXPECT_EQ (zsim::control::unit (serial)->productId, zsim::product::tandem2Mode0);
    EXPECT_EQ (unitSetting (offsetof (Settings, touch.custom_short)), 0);
}

} // namespace
