// The denoise and auto-gain windows over a small device tree whose values the test sets:
// progress reading, the left-over 100 of an earlier run, the verdicts, the way out when
// the unit never finishes, and the inputs put back after a failure.

#include "controls/TestSupport.h"

#include <params/Binding.h>
#include <params/DeviceValue.h>
#include <params/TreeIdentifiers.h>
#include <tandem2/MeasurementWindows.h>

#include <gtest/gtest.h>

namespace
{

using namespace varsel::component::tandem2;
using zt::test::drainMessages;
using zt::test::Field;
using zt::test::parameter;
namespace ids = varsel::ids;

// Main/Microphone with the values a measurement window binds.
struct MeasuredInput
{
    Field progress { 0.0 }, result { 1 }, mute { true }, volume { 30.0 };
    int denoiseStarts = 0, autoGainStarts = 0;
    varsel::component::DeviceTree tree;

    MeasuredInput()
    {
        using varsel::tree::Group;
        std::vector<dev::ValueEntry> values;
        values.emplace_back (ids::AutoSetupProgress, parameter<double> (progress));
        values.emplace_back (ids::AutoSetupResult, parameter<int> (result));
        values.emplace_back (ids::Mute, parameter<bool> (mute));
        values.emplace_back (ids::Volume, parameter<double> (volume));
        values.emplace_back (ids::DenoiseMeasurement, std::make_unique<dev::Value<void>> ([this] { ++denoiseStarts; }));
        values.emplace_back (ids::AutoGain, std::make_unique<dev::Value<void>> ([this] { ++autoGainStarts; }));
        auto* microphone = new Group (ids::Microphone, std::move (values), {});
        tree.setRoot (std::make_unique<Group> (ids::Main, std::vector<dev::ValueEntry> {}, std::vector<Group*> { microphone }));
    }

    // The unit reports new values and the screen's tick pulls them.
    void reports (double percent, int verdict)
    {
        progress.device = percent;
        result.device = verdict;
        tree.root->pull();
        drainMessages();
    }
};

class MeasurementWindowTest : public zt::test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        resetFirstPollFlags();
        screenIdentity.addAndMakeVisible (strip);
    }

    void TearDown() override
    {
        delete window.getComponent();
        GuiTest::TearDown();
    }

    // The page, or null when the page's own timer polled while messages ran (a slow machine
    // takes longer than a poll to open the window) and its verdict closed the window.
    template <typename Window, typename Main, typename Callback>
    MeasurementComponent* open (Callback callback)
    {
        auto* w = new Window ("measurement", std::make_unique<Main> (&strip, std::move (callback)));
        window = w;
        auto* page = dynamic_cast<MeasurementMainComponent*> (w->getContentComponent())->measurement.get();
        varsel::ref::forEachIdentityRecursive (w->getContentComponent(), [this] (juce::Component* c) {
            if (auto* identity = dynamic_cast<varsel::ref::Identity*> (c))
                varsel::ref::bindIdentityToDeviceTree (identity, input.tree.root.get());
        });
        drainMessages();
        return window != nullptr ? page : nullptr;
    }

    MeasurementComponent* openDenoisePage()
    {
        return open<DenoiseWindow, DenoiseMainComponent> ([this] (bool ok) { outcomes.push_back (ok ? 1 : 0); });
    }

    // Only for runs no first poll can end: the window stays open.
    MeasurementComponent& openDenoise() { return *openDenoisePage(); }

    MeasurementComponent& openAutoGain()
    {
        return *open<AutoGainWindow, AutoGainMainComponent> ([this] { outcomes.push_back (1); });
    }

    bool windowOpen() const { return window != nullptr; }

    // Polls as the page's own timer does, unless that timer already polled while the
    // report's messages ran (a slow machine takes longer than a poll for them) and its
    // verdict closed the window with the page.
    void pollIfOpen (MeasurementComponent& page)
    {
        if (windowOpen())
            page.timerCallback();
    }

    MeasuredInput input;
    zt::test::Screen screenIdentity;
    zt::test::Strip strip { ids::Microphone };
    juce::Component::SafePointer<juce::Component> window;
    std::vector<int> outcomes;
};

TEST_F (MeasurementWindowTest, StartingUnmutesTheInputAndStartsTheMeasurementOnce)
{
    auto& page = openDenoise();
    EXPECT_EQ (input.denoiseStarts, 1);
    EXPECT_EQ (input.autoGainStarts, 0);
    EXPECT_EQ (input.mute.device, juce::var (false));
    EXPECT_TRUE (page.isTimerRunning());
    EXPECT_TRUE (page.countdown.running);
}

TEST_F (MeasurementWindowTest, AutoGainStartsFromTwentyDecibels)
{
    openAutoGain();
    EXPECT_EQ (input.autoGainStarts, 1);
    EXPECT_EQ ((double) input.volume.device, 20.0);
}

TEST_F (MeasurementWindowTest, ProgressJustBelowAHundredDoesNotEndTheMeasurement)
{
    auto& page = openDenoise();
    page.timerCallback(); // the first poll of the run, at 0
    input.reports (99.9, 0);
    page.timerCallback();
    EXPECT_TRUE (windowOpen());
    EXPECT_FALSE (page.closeButton.isVisible());
    EXPECT_TRUE (outcomes.empty());

    input.reports (100.0, 0);
    pollIfOpen (page);
    EXPECT_EQ (outcomes, std::vector<int> { 1 });
    EXPECT_FALSE (windowOpen()) << "success closes the window";
}

TEST_F (MeasurementWindowTest, LeftOverHundredAtTheFirstPollOfTheRunIsAFailure)
{
    input.reports (100.0, 0); // an earlier measurement's end, still reported
    auto& page = openDenoise();
    if (page.pollsDone == 0) // the page's own timer may have made the first poll already
        page.timerCallback();
    EXPECT_TRUE (windowOpen());
    EXPECT_TRUE (page.closeButton.isVisible());
    EXPECT_EQ (page.mainComponent->informationBar.messageLabel.getText(), "Background noise too loud! Please repeat measurement.");

    page.onCloseClicked();
    EXPECT_EQ (outcomes, std::vector<int> { 0 });

    // The second attempt of the run takes 100 as the end it is, whether the page's own
    // timer or the test polls first.
    if (auto* again = openDenoisePage())
        again->timerCallback();
    EXPECT_EQ (outcomes, (std::vector<int> { 0, 1 }));
    EXPECT_FALSE (windowOpen()) << "success closes the window";
}

TEST_F (MeasurementWindowTest, FailureVerdictOffersCloseAndReportsFailure)
{
    auto& page = openAutoGain();
    page.timerCallback();
    input.reports (100.0, 1);
    page.timerCallback();
    ASSERT_TRUE (windowOpen());
    EXPECT_TRUE (page.closeButton.isVisible());
    EXPECT_EQ (page.mainComponent->informationBar.messageLabel.getText(), "Auto gain failed! Please repeat measurement.");
    EXPECT_TRUE (outcomes.empty());
}

TEST_F (MeasurementWindowTest, UnitThatNeverFinishesStillLeavesAWayOut)
{
    auto& page = openDenoise();
    input.reports (42.0, 0);
    // The page's own timer may already have polled while messages were handled (a slow
    // machine takes longer than a poll to open the window): count the polls the page has
    // made, not the ones the test makes. Between the test's own polls no message runs.
    const int countdownPolls = 5000 / MeasurementComponent::pollMs;
    const int lastPollWithTime = countdownPolls + MeasurementComponent::gracePolls - 1;
    ASSERT_LT (page.pollsDone, lastPollWithTime);
    while (page.pollsDone < lastPollWithTime)
        page.timerCallback();
    EXPECT_FALSE (page.closeButton.isVisible()) << "the unit still has time";
    EXPECT_TRUE (page.isTimerRunning());

    page.timerCallback();
    EXPECT_TRUE (page.closeButton.isVisible());
    EXPECT_FALSE (page.isTimerRunning());
    page.onCloseClicked();
    EXPECT_EQ (outcomes, std::vector<int> { 0 });
    EXPECT_FALSE (windowOpen());
}

TEST_F (MeasurementWindowTest, FailureGivesTheInputItsMuteAndGainBack)
{
    auto& page = openAutoGain();
    ASSERT_EQ ((double) input.volume.device, 20.0);
    page.timerCallback();
    input.reports (100.0, 1);
    page.timerCallback();
    EXPECT_EQ (input.mute.device, juce::var (true));
    EXPECT_EQ ((double) input.volume.device, 30.0);
}

TEST_F (MeasurementWindowTest, SuccessKeepsTheInputUnmuted)
{
    auto& page = openAutoGain();
    page.timerCallback();
    input.reports (100.0, 2);
    pollIfOpen (page);
    EXPECT_EQ (outcomes, std::vector<int> { 1 });
    EXPECT_EQ (input.mute.device, juce::var (false));
}

} // namespace
