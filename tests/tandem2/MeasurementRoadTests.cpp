// A denoise measurement from the click on "Denoise" to the window's end, against a
// simulated TANDEM 2 told how its measurements end.

#include "ScreenFixture.h"

namespace
{

using namespace varsel::component::tandem2;
using zt::test::drainMessages;
using Commands = std::vector<std::uint16_t>;
using Outcome = zsim::control::MeasurementOutcome;

constexpr int micExpander = 7;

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

} // namespace
