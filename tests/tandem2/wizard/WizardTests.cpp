// The two-channel auto-setup wizard against a simulated TANDEM 2: the page history, the
// roads through the pages with every answer read back from the unit, the summary, and
// how the wizard begins and ends the unit's measurement mode.
#include "../settings/WindowFixture.h"

#include <tandem2/wizard/AutoSetupPages.h>
#include <tandem2/wizard/AutoSetupWindow.h>

#include <cstddef>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem2;
using Settings = VSL::Tandem2::APIv1::iface_settings_t;
using Status = VSL::Tandem2::APIv1::iface_status_t;

constexpr std::size_t measurementActive = offsetof (Status, autosetup) + 2;

std::int16_t i16At (const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return (std::int16_t) (bytes.at (at) | bytes.at (at + 1) << 8);
}

class WizardTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        AutoSetupSoundTestPanel::measurementFirstTick = false;
        AutoSetupAmbientNoiseTestPanel::measurementFirstTick = false;
    }

    AutoSetupBaseComponent& openWizard()
    {
        auto& s = screen != nullptr ? *screen : makeScreen();
        openAutoSetupWindow (handle, &s, &s);
        base().countdownClock = [this] { return clockMs; };
        drainMessages();
        return base();
    }

    AutoSetupBaseComponent& base() { return handle->getBase(); }

    template <typename Page>
    Page* page()
    {
        return dynamic_cast<Page*> (base().currentPanel.get());
    }

    // Clicks answer `n` of the question page shown.
    void answer (int n)
    {
        auto* p = page<AutoSetupChoicePage>();
        ASSERT_NE (p, nullptr) << "page " << base().currentPage;
        p->answerButtons.at ((std::size_t) n)->triggerClick();
        screen->tick();
    }

    // Runs the measurement of the page shown until the device reports it finished.
    void measure()
    {
        auto* p = page<AutoSetupMeasurementPanel>();
        ASSERT_NE (p, nullptr) << "page " << base().currentPage;
        p->startButton.triggerClick();
        // The page's own timer may end the measurement (and replace the page) while the
        // ticks deliver their messages on a busy machine.
        juce::Component::SafePointer<juce::Component> shown (p);
        screen->tick (3);
        if (shown != nullptr)
            p->timerCallback();
        drainMessages();
    }

    varsel::component::OwningSafePointer<AutoSetupWindow> handle;
    juce::uint32 clockMs = 1000;
};

TEST_F (WizardTest, PageHistoryLeadsBackTheWayTheUserCame)
{
    struct Case
    {
        std::uint32_t applyTo;
        std::uint32_t start;
        std::vector<int> answers; // an answer of the page shown at each step
        std::vector<std::uint32_t> forward;
        std::vector<std::uint32_t> back;
    };
    const Case cases[] = {
        { applyto::microphone, page::connect, { 0, 0, 0 }, { 1, 2, 4 }, { 2, 1, 0 } },
        { applyto::instrument, page::connect, { 1, 0 }, { 3, 4 }, { 3, 0 } },
        { applyto::microphone, page::expander, { 1 }, { 9 }, { 7 } },
        { applyto::microphone, page::expander, { 0 }, { 8 }, { 7 } },
    };
    for (const auto& c : cases)
    {
        openWizard();
        base().applyTo = c.applyTo;
        base().currentPage = c.start;
        base().showCurrentPage();
        for (std::size_t i = 0; i < c.answers.size(); ++i)
        {
            answer (c.answers[i]);
            EXPECT_EQ (base().currentPage, c.forward[i]);
        }
        for (auto expected : c.back)
        {
            base().backButton.triggerClick();
            drainMessages();
            EXPECT_EQ (base().currentPage, expected);
        }
        EXPECT_EQ (base().backButton.isVisible(), base().currentPage != page::connect);
        handle.reset();
    }
}

TEST_F (WizardTest, BackWithAnEmptyHistoryShowsTheFirstPageAndAnUnknownIndexChangesNothing)
{
    openWizard();
    base().currentPage = page::clipguard;
    base().showCurrentPage();
    base().goBack();
    EXPECT_EQ (base().currentPage, page::connect);
    EXPECT_NE (page<AutoSetupConnectPanel>(), nullptr);
    EXPECT_FALSE (base().backButton.isVisible());

    auto* shown = base().currentPanel.get();
    base().goToPage (11);
    EXPECT_EQ (base().currentPanel.get(), shown);
}

TEST (WizardSummary, GainTextRoundsHalvesToEven)
{
    struct Case
    {
        double gain;
        const char* text;
    };
    for (const auto& c : { Case { 32.5, "32 dB" }, Case { 33.5, "34 dB" }, Case { -0.4, "0 dB" }, Case { 34.0, "34 dB" } })
        EXPECT_EQ (AutoSetupConfirmationPanel::gainText (c.gain), c.text) << c.gain;
}

TEST_F (WizardTest, MicrophoneRoadPutsEveryAnswerIntoTheUnitAndTheSummaryShowsWhatItHolds)
{
    openWizard();
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4 }));
    EXPECT_TRUE (screen->overlayShown);
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.compressor_enabled), { 1 });
    screen->tick();

    answer (0); // Microphone
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.compressor_enabled)), 0) << "the wizard starts from no compression";
    answer (0); // +48V ON
    answer (0); // Low-cut ON
    ASSERT_EQ (base().currentPage, page::soundTest);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 1) << "the measured input is muted until the test starts";

    zsim::control::setSignal (serial, 0, -30.0);
    measure();
    ASSERT_EQ (base().currentPage, page::preamp);
    auto settings = unitSettings();
    EXPECT_EQ (i16At (settings, offsetof (Settings, mic.gain)), 18 * 256) << "the gain the unit found";
    EXPECT_EQ (settings.at (offsetof (Settings, mic.mute)), 0);

    answer (1); // Warm
    answer (0); // Compressor ON
    answer (0); // Denoise ON
    ASSERT_EQ (base().currentPage, page::ambientNoise);
    zsim::control::setSignal (serial, 0, -55.0);
    measure();
    ASSERT_EQ (base().currentPage, page::clipguard);
    answer (0); // Clipguard ON
    ASSERT_EQ (base().currentPage, page::confirmation);

    settings = unitSettings();
    EXPECT_EQ (settings.at (offsetof (Settings, mic.phantom_enabled)), 1);
    EXPECT_EQ (settings.at (offsetof (Settings, mic.hpf_enabled)), 1);
    EXPECT_EQ (settings.at (offsetof (Settings, mic.preamp_style)), 1);
    EXPECT_EQ (settings.at (offsetof (Settings, mic.compressor_enabled)), 1);
    EXPECT_EQ (settings.at (offsetof (Settings, mic.expander_enabled)), 1);
    EXPECT_EQ (settings.at (offsetof (Settings, mic.clipguard_enabled)), 1);
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4, 1, 6 }));

    auto* summary = page<AutoSetupConfirmationPanel>();
    ASSERT_NE (summary, nullptr);
    EXPECT_TRUE (summary->phantomPowerIndicator.getToggleState());
    EXPECT_TRUE (summary->lowCutIndicator.getToggleState());
    EXPECT_EQ (summary->microphoneGainValue.getText(), "18 dB");
    EXPECT_EQ (summary->preampStyleValue.getText(), "Warm");
    EXPECT_TRUE (summary->denoiseIndicator.getToggleState());
    EXPECT_TRUE (summary->compressorIndicator.getToggleState());
    EXPECT_TRUE (summary->clipguardIndicator.getToggleState());
    EXPECT_TRUE (summary->microphoneGainCaption.isVisible());
    EXPECT_FALSE (summary->instrumentGainCaption.isVisible());

    // A gain turned on the unit while the summary is shown follows at once.
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.gain), { 0x80, 0x21 }); // 33.5 dB
    screen->tick();
    EXPECT_EQ (summary->microphoneGainValue.getText(), "34 dB");

    summary->finishButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    drainMessages();
    EXPECT_FALSE ((bool) handle);
    EXPECT_EQ (triggers().back(), 5);
    EXPECT_FALSE (screen->overlayShown);
    screen->tick();
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 0) << "a finished wizard keeps what it set";
    EXPECT_EQ (screen->device->status().data()[measurementActive], 0);
}

TEST_F (WizardTest, QuickRoadMeasuresBothInputsAndGoesStraightToTheSummary)
{
    openWizard();
    answer (2);
    ASSERT_EQ (base().currentPage, page::soundTest);
    EXPECT_EQ (unitSetting (offsetof (Settings, inst.mute)), 1);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 0);
    zsim::control::setSignal (serial, 0, -30.0);
    zsim::control::setSignal (serial, 1, -22.0);
    measure();
    ASSERT_EQ (base().currentPage, page::confirmation);
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4, 3 }));
    auto* summary = page<AutoSetupConfirmationPanel>();
    EXPECT_EQ (summary->microphoneGainCaption.getText(), "Microphone gain level");
    EXPECT_EQ (summary->microphoneGainValue.getText(), "18 dB");
    EXPECT_EQ (summary->instrumentGainValue.getText(), "10 dB");
    EXPECT_FALSE (summary->preampStyleCaption.isVisible());
    base().goBack();
    EXPECT_EQ (base().currentPage, page::soundTest);
}

TEST_F (WizardTest, AFailedMeasurementStaysOnThePageWithItsMessage)
{
    openWizard();
    answer (1); // Instrument
    answer (1); // Low-cut OFF
    zsim::control::setSignal (serial, 1, -90.0);
    measure();
    EXPECT_EQ (base().currentPage, page::soundTest);
    EXPECT_TRUE (base().messageBar.isVisible());
    EXPECT_EQ (base().messageBar.messageLabel.getText(), "Measurement failed, please repeat.");
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4, 2 }));

    // The next start clears the message.
    clockMs += 11000;
    page<AutoSetupSoundTestPanel>()->countdown.timerCallback();
    zsim::control::setSignal (serial, 1, -20.0);
    measure();
    EXPECT_EQ (base().currentPage, page::preamp);
    EXPECT_FALSE (base().messageBar.isVisible());
}

TEST_F (WizardTest, TheCountdownRunsOnTheGivenClockAndIgnoresClicksWhileItRuns)
{
    openWizard();
    answer (2);
    auto* p = page<AutoSetupSoundTestPanel>();
    p->startButton.triggerClick();
    screen->tick();
    EXPECT_TRUE (p->countdown.running);
    p->startButton.triggerClick();
    screen->tick();
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4, 3 })) << "a click during the countdown starts nothing";
    clockMs += 9999;
    p->countdown.timerCallback();
    EXPECT_TRUE (p->countdown.running);
    clockMs += 1;
    p->countdown.timerCallback();
    EXPECT_FALSE (p->countdown.running);
}

TEST_F (WizardTest, AtHighSampleRateTheWizardNeitherAsksForNorSwitchesOnCompressorOrDenoise)
{
    openWizard();
    screen->property ("HardwareBox", "SampleRate")->getValueObject() = 96000;
    screen->tick (2);
    ASSERT_EQ (screen->device->sampleRate().device, 96000u);
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.compressor_enabled), { 1 });
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.expander_enabled), { 1 });
    screen->tick();

    base().applyTo = applyto::microphone;
    base().goToPage ((int) page::preamp);
    answer (2); // Vivid
    EXPECT_EQ (base().currentPage, page::clipguard) << "compressor and noise questions are skipped";
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.compressor_enabled)), 0);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.expander_enabled)), 0);

    // Reached by another way, their ON answers write off.
    base().goToPage ((int) page::compressor);
    answer (0);
    answer (0);
    EXPECT_EQ (base().currentPage, page::clipguard);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.compressor_enabled)), 0);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.expander_enabled)), 0);

    answer (1);
    auto* summary = page<AutoSetupConfirmationPanel>();
    ASSERT_NE (summary, nullptr);
    EXPECT_FALSE (summary->compressorIndicator.getToggleState());
    EXPECT_FALSE (summary->denoiseIndicator.getToggleState());
    EXPECT_EQ (summary->preampStyleValue.getText(), "Vivid");
}

TEST_F (WizardTest, LeavingDuringTheSoundTestGivesTheInputItsMuteAndGainBack)
{
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.gain), { 0x00, 0x1E }); // 30 dB
    openWizard();
    answer (0);
    answer (1);
    answer (1);
    ASSERT_EQ (base().currentPage, page::soundTest);
    page<AutoSetupSoundTestPanel>()->startButton.triggerClick();
    screen->tick();
    EXPECT_EQ (i16At (unitSettings(), offsetof (Settings, mic.gain)), 20 * 256);

    handle->closeButtonPressed();
    EXPECT_TRUE ((bool) handle) << "the close button does not delete the window inside its click";
    drainMessages();
    EXPECT_FALSE ((bool) handle);
    EXPECT_EQ (triggers().back(), 5);
    EXPECT_FALSE (screen->overlayShown);
    screen->tick();
    EXPECT_EQ (i16At (unitSettings(), offsetof (Settings, mic.gain)), 30 * 256);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 0);
}

TEST_F (WizardTest, ClosingAfterASecondVisitToTheSoundTestGivesBackWhatTheInputHadBeforeTheFirst)
{
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.gain), { 0x00, 0x1E }); // 30 dB
    zsim::control::editRecord (serial, 0, offsetof (Settings, mic.mute), { 1 });
    openWizard();
    answer (0); // Microphone
    answer (1); // +48V OFF
    answer (1); // Low-cut OFF
    ASSERT_EQ (base().currentPage, page::soundTest);
    zsim::control::setSignal (serial, 0, -90.0);
    measure();
    ASSERT_EQ (base().currentPage, page::soundTest);
    ASSERT_EQ (base().messageBar.messageLabel.getText(), "Measurement failed, please repeat.");
    ASSERT_EQ (i16At (unitSettings(), offsetof (Settings, mic.gain)), 20 * 256) << "the failed test's start gain";
    ASSERT_EQ (unitSetting (offsetof (Settings, mic.mute)), 0);

    base().backButton.triggerClick();
    drainMessages();
    ASSERT_EQ (base().currentPage, page::lowCutMicrophone);
    answer (1); // Low-cut OFF: the sound test again, entered with 20 dB and unmuted
    ASSERT_EQ (base().currentPage, page::soundTest);

    handle->closeButtonPressed();
    drainMessages();
    ASSERT_FALSE ((bool) handle);
    screen->tick();
    EXPECT_EQ (i16At (unitSettings(), offsetof (Settings, mic.gain)), 30 * 256);
    EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 1);
}

TEST_F (WizardTest, ASecondWizardKeepsTheMeasurementModeItNeeds)
{
    openWizard();
    openWizard();
    int wizards = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        wizards += dynamic_cast<AutoSetupWindow*> (juce::Desktop::getInstance().getComponent (i)) != nullptr ? 1 : 0;
    EXPECT_EQ (wizards, 1);
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4, 5, 4 })) << "the old wizard ends before the new one begins";
    screen->tick();
    EXPECT_EQ (screen->device->status().data()[measurementActive], 1);
    EXPECT_TRUE (screen->overlayShown);

    // A window made while another is still open: the older one's end leaves the mode on.
    auto& s = *screen;
    auto* newer = new AutoSetupWindow ("Autosetup wizard", std::make_unique<AutoSetupBaseComponent> (&s, &s), &s);
    handle.reset (newer);
    screen->tick();
    EXPECT_EQ (triggers().back(), 4);
    EXPECT_EQ (screen->device->status().data()[measurementActive], 1);
    EXPECT_TRUE (screen->overlayShown);
}

TEST_F (WizardTest, AUnitThatCannotTakeTheBeginningGetsNoWizardAndNoOverlay)
{
    auto& s = makeScreen();
    zsim::control::failTransfers (zsim::control::TransferFault::fail, -1, serial);
    EXPECT_NO_THROW (openAutoSetupWindow (handle, &s, &s));
    EXPECT_FALSE ((bool) handle);
    EXPECT_FALSE (s.overlayShown);
    EXPECT_TRUE (s.device->triggers().isAllZero()) << "no command left behind for a later poll";
    zsim::control::clearFaults();
    s.tick();
    EXPECT_TRUE (triggers().empty());
}

TEST_F (WizardTest, TheScreenGoingAwayEndsTheMeasurementModeAtOnce)
{
    openWizard();
    handle.reset();
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 4, 5 })) << "sent without waiting for a poll";
    EXPECT_FALSE (screen->overlayShown);
}

TEST_F (WizardTest, LayoutOfTheFrameAndAQuestionPage)
{
    openWizard();
    EXPECT_EQ (base().getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 945, 593));
    EXPECT_EQ (base().messageBar.getBounds(), juce::Rectangle<int> (10, 569, 935, 23));
    answer (0);
    auto* p = page<AutoSetupChoicePage>();
    EXPECT_EQ (base().backButton.getY(), 37);
    EXPECT_EQ (base().backButton.getHeight(), 26);
    EXPECT_EQ (p->answerButtons[0]->getBounds().getCentreY(), 480);
    EXPECT_EQ (p->columnLabels[0][0].bullet->getPosition(), juce::Point<int> (195, 346));
    EXPECT_EQ (p->columnLabels[1][0].text->getPosition(), juce::Point<int> (534, 346));
}

TEST_F (WizardTest, ScreenshotsOfEveryPage)
{
    openWizard();
    screen->tick();
    struct Shot
    {
        std::uint32_t applyTo, page;
        const char* name;
    };
    const Shot shots[] = { { 0, 0, "wizard-00-connect" },         { 0, 1, "wizard-01-phantom-power" },
                           { 0, 2, "wizard-02-low-cut-mic" },     { 1, 3, "wizard-03-low-cut-instrument" },
                           { 0, 4, "wizard-04-sound-test" },      { 0, 5, "wizard-05-preamp" },
                           { 0, 6, "wizard-06-compressor" },      { 0, 7, "wizard-07-background-noise" },
                           { 0, 8, "wizard-08-ambient-noise" },   { 0, 9, "wizard-09-clipguard" },
                           { 0, 10, "wizard-10-summary-mic" },    { 1, 10, "wizard-10-summary-instrument" },
                           { 2, 10, "wizard-10-summary-both" } };
    for (const auto& shot : shots)
    {
        base().applyTo = shot.applyTo;
        base().currentPage = shot.page;
        base().pageHistory = { 0 };
        base().showCurrentPage();
        if (shot.page == page::ambientNoise)
            base().showMessage ("Background noise too loud! Please repeat measurement.");
        saveShot (base(), shot.name);
    }
}

} // namespace
