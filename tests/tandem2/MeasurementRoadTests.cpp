// A denoise measurement from the click on "Denoise" to the window's end, against a
// simulated TANDEM 2 told how its measurements end.

#include "ScreenFixture.h"

#include <cstddef>

namespace
{

using namespace varsel::component::tandem2;
using zt::test::drainMessages;
using Commands = std::vector<std::uint16_t>;
using Outcome = zsim::control::MeasurementOutcome;

using Settings = VSL::Tandem2::APIv1::iface_settings_t;
using Status = VSL::Tandem2::APIv1::iface_status_t;

constexpr int micExpander = 7;
constexpr int measurementMode = (int) offsetof (Status, autosetup) + 2;

// The two measurement windows of the microphone strip.
enum class Kind
{
    denoise,
    autoGain
};

class MeasurementRoadTest : public zt::test::ScreenTest
{
protected:
    // Clicks "Denoise" on the microphone strip and runs tick and poll until the window
    // closes itself or offers "Close"; returns the window's page, null once it is gone.
    MeasurementComponent* runDenoise()
    {
        auto& s = *screen;
        s.microphoneStrip.denoiseButton.triggerClick();
        drainMessages();
        juce::Component::SafePointer<juce::Component> window (s.denoiseWindow.get());
        for (int i = 0; i < 100 && window != nullptr; ++i)
        {
            tick();
            if (window == nullptr)
                break;
            auto* main = dynamic_cast<MeasurementMainComponent*> (s.denoiseWindow->getContentComponent());
            main->measurement->timerCallback();
            if (window != nullptr && main->measurement->closeButton.isVisible())
                return main->measurement.get();
        }
        return nullptr;
    }

    // A microphone at 30 dB, muted, without denoise; a unit whose measurements never end.
    void prepareUnit()
    {
        zsim::control::setMeasurementOutcome (serial, Outcome::neverEnds);
        zsim::control::editRecord (serial, 0, offsetof (Settings, mic.gain), { 0x00, 0x1E });
        zsim::control::editRecord (serial, 0, offsetof (Settings, mic.mute), { 1 });
        zsim::control::editRecord (serial, 0, micExpander, { 0 });
    }

    // Opens the window of the kind and lets the unit start measuring; returns the window.
    juce::DocumentWindow* openMeasuring (Kind kind)
    {
        auto& s = *screen;
        if (kind == Kind::denoise)
            s.microphoneStrip.denoiseButton.triggerClick();
        else
            s.microphoneStrip.openAutoGainWindow();
        drainMessages();
        tick (2);
        juce::DocumentWindow* window = kind == Kind::denoise ? (juce::DocumentWindow*) s.denoiseWindow.get()
                                                             : (juce::DocumentWindow*) s.autoGainWindow.get();
        EXPECT_NE (window, nullptr);
        EXPECT_EQ (unitStatus (measurementMode), 1);
        EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 0) << "the window unmutes the input";
        if (kind == Kind::denoise)
            EXPECT_EQ (unitSetting (micExpander), 1) << "the click switched denoise on";
        else
            EXPECT_EQ (micGain(), 20 * 256) << "auto gain starts from 20 dB";
        return window;
    }

    int micGain()
    {
        const auto settings = unitRecord (0);
        return (std::int16_t) (settings[offsetof (Settings, mic.gain)] | settings[offsetof (Settings, mic.gain) + 1] << 8);
    }

    // The unit after a measurement that did not pass: out of measurement mode, the input as
    // it was before, denoise off.
    void expectUnitAsBefore (const char* kindName)
    {
        EXPECT_EQ (zsim::control::triggerLog (serial).back(), 5) << kindName;
        EXPECT_EQ (unitStatus (measurementMode), 0) << kindName;
        EXPECT_EQ (unitSetting (offsetof (Settings, mic.mute)), 1) << kindName;
        EXPECT_EQ (micGain(), 30 * 256) << kindName;
        EXPECT_EQ (unitSetting (micExpander), 0) << kindName;
    }
};

TEST_F (MeasurementRoadTest, PassedMeasurementClosesByItselfAndLeavesDenoiseOn)
{
    zsim::control::setMeasurementOutcome (serial, Outcome::pass);
    auto& s = makeScreen();
    zsim::control::clearTriggerLog();
    zsim::control::clearReceivedCommands (serial);
    EXPECT_EQ (runDenoise(), nullptr);
    EXPECT_EQ (s.denoiseWindow.get(), nullptr);
    tick (2);
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 4, 6, 5 }));
    EXPECT_EQ (zsim::control::receivedCommands (serial), (Commands { 4, 6, 5 })) << "kept for other processes";
    EXPECT_TRUE (s.microphoneStrip.denoiseButton.getToggleState());
    EXPECT_EQ (unitSetting (micExpander), 1);
    EXPECT_FALSE (s.measurementOverlay.isVisible());
}

TEST_F (MeasurementRoadTest, FailedMeasurementOffersCloseAndLeavesDenoiseOff)
{
    zsim::control::setMeasurementOutcome (serial, Outcome::fail);
    auto& s = makeScreen();
    zsim::control::clearTriggerLog();
    auto* page = runDenoise();
    ASSERT_NE (page, nullptr);
    page->closeButton.triggerClick();
    drainMessages();
    tick (2);
    EXPECT_EQ (s.denoiseWindow.get(), nullptr);
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 4, 6, 5 }));
    EXPECT_FALSE (s.microphoneStrip.denoiseButton.getToggleState());
    EXPECT_EQ (unitSetting (micExpander), 0);
    EXPECT_FALSE (s.measurementOverlay.isVisible());
}

TEST_F (MeasurementRoadTest, UnitThatNeverReachesAHundredStillLetsTheUserOut)
{
    zsim::control::setMeasurementOutcome (serial, Outcome::neverEnds);
    auto& s = makeScreen();
    auto* page = runDenoise();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (unitStatus (36), 99);
    page->onCloseClicked();
    tick (2);
    EXPECT_EQ (s.denoiseWindow.get(), nullptr);
    EXPECT_EQ (unitStatus (37), 0) << "the unit left measurement mode";
}

TEST_F (MeasurementRoadTest, WindowManagersCloseEndsTheMeasurementAndFreesTheInputs)
{
    for (const auto kind : { Kind::denoise, Kind::autoGain })
    {
        const char* name = kind == Kind::denoise ? "denoise" : "auto gain";
        prepareUnit();
        auto& s = makeScreen();
        zsim::control::clearTriggerLog();
        auto* window = openMeasuring (kind);
        ASSERT_NE (window, nullptr) << name;
        ASSERT_TRUE (s.measurementOverlay.isVisible()) << name;

        // What the window manager's close in the title bar does.
        if (auto* peer = window->getPeer())
            peer->handleUserClosingWindow();
        else
            window->userTriedToCloseWindow();
        drainMessages();
        tick (3);

        EXPECT_EQ (s.denoiseWindow.get(), nullptr) << name;
        EXPECT_EQ (s.autoGainWindow.get(), nullptr) << name;
        expectUnitAsBefore (name);
        EXPECT_FALSE (s.measurementOverlay.isVisible()) << name;
        EXPECT_TRUE (s.inputsCaption.autoSetupButton.isEnabled()) << name;
        EXPECT_FALSE (s.microphoneStrip.denoiseButton.getToggleState()) << name;

        s.stopPolling();
        screen.reset();
    }
}

TEST_F (MeasurementRoadTest, ScreenGoingAwayEndsAnOpenMeasurementWindowAndGivesTheInputBack)
{
    for (const auto kind : { Kind::denoise, Kind::autoGain })
    {
        const char* name = kind == Kind::denoise ? "denoise" : "auto gain";
        prepareUnit();
        makeScreen();
        zsim::control::clearTriggerLog();
        ASSERT_NE (openMeasuring (kind), nullptr) << name;

        screen->stopPolling();
        screen.reset();
        expectUnitAsBefore (name);
    }
}

TEST_F (MeasurementRoadTest, OpeningTheWindowAgainEndsTheOldOneBeforeTheNewOneBegins)
{
    prepareUnit();
    auto& s = makeScreen();
    zsim::control::clearTriggerLog();
    ASSERT_NE (openMeasuring (Kind::autoGain), nullptr);
    juce::Component::SafePointer<juce::Component> first (s.autoGainWindow.get());

    s.microphoneStrip.openAutoGainWindow();
    drainMessages();
    tick (2);
    EXPECT_EQ (first, nullptr);
    EXPECT_NE (s.autoGainWindow.get(), nullptr);
    EXPECT_EQ (zsim::control::triggerLog (serial), (Commands { 4, 1, 5, 4, 1 }));
    EXPECT_EQ (unitStatus (measurementMode), 1) << "the new window's measurement keeps the mode";
    EXPECT_TRUE (s.measurementOverlay.isVisible());
    EXPECT_FALSE (s.inputsCaption.autoSetupButton.isEnabled());
}

} // namespace
