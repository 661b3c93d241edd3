// The intro tour's pages and the settings it stores, and the automatic update check the
// tick runs when its countdown ends.

#include "ScreenFixture.h"

namespace
{

using zt::test::ScreenTest;
const varsel::settings::Section general { varsel::settings::generalSection };

class Tandem2TourTest : public ScreenTest
{
protected:
    std::vector<int> dimmedRegions()
    {
        std::vector<int> dimmed;
        for (int i = 0; i < 12; ++i)
            if (screen->regionOverlays[(size_t) i].isVisible())
                dimmed.push_back (i);
        return dimmed;
    }
};

TEST_F (Tandem2TourTest, PagesDimAllButTheirRegionsAndCountTheirDots)
{
    auto& s = makeScreen();
    const struct
    {
        int page;
        std::vector<int> dimmed;
        bool frame, dots;
        int filledDots;
    } pages[] = {
        { 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, false, false, 0 },
        { 2, { 0, 2, 3, 4, 7, 8, 9, 10, 11 }, true, true, 1 },
        { 4, { 0, 1, 2, 4, 5, 6, 7, 10 }, true, true, 3 },
        { 5, { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 }, true, true, 4 },
        { 6, {}, false, false, 0 },
        { -1, {}, false, false, 0 },
    };
    for (const auto& p : pages)
    {
        s.showTourStep (p.page);
        EXPECT_EQ (dimmedRegions(), p.dimmed) << "page " << p.page;
        EXPECT_EQ (s.tourFrame.isVisible(), p.frame) << "page " << p.page;
        EXPECT_EQ (s.tourDots.isVisible(), p.dots) << "page " << p.page;
        if (p.dots)
            EXPECT_EQ (s.tourDots.filledCount, p.filledDots) << "page " << p.page;
        EXPECT_EQ (s.automaticUpdatesToggle.isVisible(), p.page == 1);
    }
}

TEST_F (Tandem2TourTest, SkipOnTheFirstPageStoresOnlyThatTheTourRan)
{
    auto& s = makeScreen();
    varsel::settings::setValue (general, "onboardingDidNotRunYet", true);
    s.showTourStep (1);
    s.automaticUpdatesToggle.setToggleState (true, juce::dontSendNotification);
    s.tourSkipButton.onClick();
    EXPECT_FALSE (varsel::settings::getBoolValue (general, "onboardingDidNotRunYet", true));
    EXPECT_FALSE (varsel::settings::getBoolValue (general, "automaticUpdates", true)) << "as the fixture stored it";
    EXPECT_TRUE (dimmedRegions().empty());
}

TEST_F (Tandem2TourTest, NextOnTheFirstPageStoresTheSwitchesAndFinishEndsTheTour)
{
    auto& s = makeScreen();
    varsel::settings::setValue (general, "onboardingDidNotRunYet", true);
    s.showTourStep (1);
    ASSERT_FALSE (s.automaticUpdatesToggle.getToggleState());
    s.automaticUpdatesToggle.setToggleState (true, juce::dontSendNotification);
    s.dataAnalyticsToggle.setToggleState (false, juce::dontSendNotification);
    s.tourNextButton.onClick();
    EXPECT_TRUE (varsel::settings::getBoolValue (general, "automaticUpdates", false));
    EXPECT_FALSE (varsel::settings::getBoolValue (general, "dataAnalytics", true));
    EXPECT_TRUE (varsel::settings::getBoolValue (general, "onboardingDidNotRunYet", false)) << "not finished yet";

    for (int page = 2; page <= 5; ++page)
        s.tourNextButton.onClick();
    EXPECT_TRUE (dimmedRegions().empty());
    EXPECT_FALSE (varsel::settings::getBoolValue (general, "onboardingDidNotRunYet", true));
}

TEST_F (Tandem2TourTest, AutomaticCheckRunsOnceWhenTheCountdownEnds)
{
    auto& s = makeScreen();
    int checks = 0;
    s.automaticUpdateCheck = [&] (auto&) { ++checks; return 0; };
    s.updateCountdown = 3;
    tick (2);
    EXPECT_EQ (checks, 0);
    tick (1);
    EXPECT_EQ (checks, 1);
    EXPECT_FALSE (s.updateCheckInProgress.load());
    tick (5);
    EXPECT_EQ (checks, 1);
}

TEST_F (Tandem2TourTest, CountdownEndingDuringAnotherCheckSkipsTheAutomaticOne)
{
    auto& s = makeScreen();
    int checks = 0;
    s.automaticUpdateCheck = [&] (auto&) { ++checks; return 0; };
    s.updateCountdown = 1;
    s.updateCheckInProgress = true;
    tick (3);
    EXPECT_EQ (checks, 0);
    EXPECT_TRUE (s.updateCheckInProgress.load());
}

} // namespace
