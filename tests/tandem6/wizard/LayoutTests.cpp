// The rectangles the wizard's pages are laid out at, at the wizard's own size.
#include "WizardDesk.h"

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;
using W = AutoSetupBaseComponent;
using R = juce::Rectangle<int>;

TEST_F (WizardTest, FrameAndPagesPlaceTheirPartsWhereTheLayoutSays)
{
    auto& w = open();
    EXPECT_EQ (w.getBounds().withZeroOrigin(), R (0, 0, 945, 593));
    EXPECT_EQ (w.informationBar.getBounds(), R (10, 569, 935, 23));
    const auto back = w.backButton.getBounds();
    EXPECT_EQ (back.getPosition(), juce::Point<int> (30, 37));
    EXPECT_EQ (back.getHeight(), 26);

    auto centreOf = [] (juce::Component& c) { return c.getBounds().getCentre(); };

    auto& connect = page<AutoSetupConnectPanel>();
    EXPECT_EQ (connect.layoutAreas(), R (0, 100, 945, 395));
    EXPECT_EQ (connect.titleLabel.getBounds(), R (0, 0, 945, 100));
    EXPECT_EQ (centreOf (*connect.columns[1].button), juce::Point<int> (472, 480));
    EXPECT_EQ (connect.columns[2].lines[0].bullet->getPosition(), juce::Point<int> (685, 346));
    EXPECT_EQ (connect.columns[0].lines[2].text->getPosition(), juce::Point<int> (62, 386));

    w.goToPage (W::advancedOrBasicPage);
    auto& mode = page<AutoSetupAdvancedOrBasicPanel>();
    EXPECT_EQ (mode.gainRow->getBounds(), R (148, 205, 230, 47));
    EXPECT_EQ (mode.expanderRow->getBounds(), R (148, 299, 230, 26));
    EXPECT_EQ (mode.expanderNote->getBounds(), R (148, 325, 230, 21));
    EXPECT_EQ (mode.basicDuration->getBounds(), R (630, 393, 169, 47));
    EXPECT_EQ (centreOf (*mode.basicButton).getY(), 480);
    EXPECT_NEAR (mode.basicButton->getBounds().getCentreX(), 630 + 169 / 2, 1);
    EXPECT_EQ (mode.note->getBounds(), R (0, 522, 945, 47));

    w.goToPage (W::lowCutPage);
    auto& lowCut = page<AutoSetupLowCutPanel>();
    EXPECT_EQ (lowCut.columns[1].lines[0].bullet->getPosition(), juce::Point<int> (517, 346));
    EXPECT_EQ (lowCut.columns[1].lines[1].text->getPosition(), juce::Point<int> (534, 366));

    w.goToPage (W::soundTestPage);
    auto& test = page<AutoSetupSoundTestPanel>();
    EXPECT_EQ (test.countdown.getBounds(), R (397, 235, 151, 151));
    EXPECT_EQ (test.startButton.getBounds(), R (392, 465, 160, 30));
    EXPECT_EQ (test.subtitleLabel.getBounds(), R (0, 135, 945, 25));

    w.goToPage (W::compressorPage);
    EXPECT_EQ (page<AutoSetupCompressorPanel>().note->getBounds(), R (0, 522, 945, 47));

    w.advancedMode = true;
    w.goToPage (W::confirmationPage);
    auto& done = page<AutoSetupConfirmationPanel>();
    EXPECT_EQ (done.phantomLabel.getBounds(), R (147, 126, 557, 47));
    EXPECT_EQ (done.phantomIndicator.getBounds(), R (742, 138, 23, 23));
    EXPECT_EQ (done.gainValue.getBounds(), R (704, 220, 100, 47));
    EXPECT_EQ (done.equalizerLabel.getBounds(), R (147, 361, 557, 23));
    EXPECT_EQ (done.equalizerNote.getBounds(), R (147, 384, 557, 24));
    EXPECT_EQ (done.equalizerIndicator.getBounds(), R (742, 373, 23, 23));
    EXPECT_EQ (done.finishButton.getBounds(), R (392, 465, 160, 30));
}

} // namespace
