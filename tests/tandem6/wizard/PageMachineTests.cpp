// The wizard's page machine and the answers of its question and processing pages,
// read back from the simulated unit.
#include "WizardDesk.h"

#include <tandem6/wizard/PropertyPathRegistry.h>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;
using W = AutoSetupBaseComponent;

TEST_F (WizardTest, BasicRoadRunsZeroOneFourEightAndBackFromFourShowsOne)
{
    auto& w = open();
    EXPECT_EQ (w.currentPage, 0);
    EXPECT_FALSE (w.backButton.isVisible());

    click (*page<AutoSetupConnectPanel>().columns[1].button);
    EXPECT_EQ (w.currentPage, 1);
    EXPECT_TRUE (w.backButton.isVisible());
    click (*page<AutoSetupAdvancedOrBasicPanel>().basicButton);
    EXPECT_EQ (w.currentPage, 4);
    EXPECT_FALSE (w.advancedMode);

    click (w.backButton);
    EXPECT_EQ (w.currentPage, 1);
    EXPECT_EQ (w.pageHistory, std::vector<int> { 0 });

    click (*page<AutoSetupAdvancedOrBasicPanel>().basicButton);
    w.goToPage (W::confirmationPage);
    EXPECT_EQ (w.pageHistory, (std::vector<int> { 0, 1, 4 }));
    w.goToPage (W::confirmationPage); // the page already shown adds nothing
    EXPECT_EQ (w.pageHistory, (std::vector<int> { 0, 1, 4 }));
}

TEST_F (WizardTest, ExpanderOffSkipsTheAmbientTestAndBackReturnsToTheExpanderPage)
{
    auto& w = open();
    w.advancedMode = true;
    for (int p : { 1, 2, 3, 4, 5, 6 })
        w.goToPage (p);
    click (*page<AutoSetupExpanderPanel>().columns[1].button);
    EXPECT_EQ (w.currentPage, W::confirmationPage);
    click (w.backButton);
    EXPECT_EQ (w.currentPage, W::expanderPage);

    click (*page<AutoSetupExpanderPanel>().columns[0].button);
    EXPECT_EQ (w.currentPage, W::ambientNoiseTestPage);
}

TEST_F (WizardTest, BackWithEmptyHistoryShowsPageZeroAndAnIndexOutOfRangeKeepsThePage)
{
    auto& w = open();
    w.goToPage (3);
    auto* shown = w.page.get();
    w.goToPage (9);
    EXPECT_EQ (w.page.get(), shown) << "nothing new is shown";
    w.pageHistory.clear();
    w.currentPage = 3;
    w.goBack();
    EXPECT_EQ (w.currentPage, 0);
    EXPECT_NE (dynamic_cast<AutoSetupConnectPanel*> (w.page.get()), nullptr);
}

TEST_F (WizardTest, ConnectAndLowCutAnswersReachTheUnit)
{
    struct Case
    {
        int answer;
        bool phantom;
    };
    for (const auto c : { Case { 0, true }, Case { 1, false }, Case { 0, true }, Case { 2, false } })
    {
        auto& w = open();
        page<AutoSetupConnectPanel>().select (c.answer);
        screen->tick();
        EXPECT_EQ (unitPhantom(), c.phantom) << "answer " << c.answer;
        EXPECT_EQ (w.currentPage, 1);
    }

    auto& w = open();
    w.goToPage (W::lowCutPage);
    page<AutoSetupLowCutPanel>().select (0);
    screen->tick();
    EXPECT_EQ (settings().at (39), 1);
    EXPECT_EQ (w.currentPage, W::soundTestPage);
    w.goBack();
    page<AutoSetupLowCutPanel>().select (1);
    screen->tick();
    EXPECT_EQ (settings().at (39), 0);
}

TEST_F (WizardTest, AnswersOnInputTwoGoToInputTwo)
{
    open (2);
    page<AutoSetupConnectPanel>().select (0);
    screen->tick();
    EXPECT_TRUE (unitPhantom (2));
    EXPECT_FALSE (unitPhantom (1));
}

TEST_F (WizardTest, CompressorAndExpanderPresetsReachTheUnitExactly)
{
    auto& w = open();
    w.advancedMode = true;
    w.goToPage (W::compressorPage);
    click (*page<AutoSetupCompressorPanel>().columns[0].button);
    EXPECT_EQ (w.currentPage, W::expanderPage);
    click (*page<AutoSetupExpanderPanel>().columns[0].button);
    screen->tick();

    const auto s = settings();
    const auto d = dsp();
    const int co = 128, ex = 68;
    EXPECT_EQ (s.at (45), 1) << "compressor on";
    EXPECT_EQ (u16At (d, co + 6), 34);
    EXPECT_EQ (u16At (d, co + 8), 400);
    EXPECT_EQ (i16At (d, co), 572) << "ratio 2.234375";
    EXPECT_EQ (i16At (d, co + 2), -7899) << "threshold -30.85546875";
    EXPECT_EQ (i16At (d, co + 4), 1372) << "make-up 5.359375";
    EXPECT_EQ (s.at (43), 1) << "expander on";
    EXPECT_EQ (u16At (d, ex + 8), 10);
    EXPECT_EQ (u16At (d, ex + 10), 202);
    EXPECT_EQ (d.at (ex), 2) << "ratio";
    EXPECT_EQ (i16At (d, ex + 2), -11244) << "threshold -43.921875";
    EXPECT_EQ (i16At (d, ex + 6), 5120) << "reduction 20";
}

TEST_F (WizardTest, OffAnswersOnlySwitchTheBlockOff)
{
    auto& w = open();
    w.advancedMode = true;
    w.goToPage (W::compressorPage);
    click (*page<AutoSetupCompressorPanel>().columns[0].button);
    click (*page<AutoSetupExpanderPanel>().columns[0].button);
    screen->tick();
    const auto presetDsp = dsp();

    w.goToPage (W::compressorPage);
    click (*page<AutoSetupCompressorPanel>().columns[1].button);
    click (*page<AutoSetupExpanderPanel>().columns[1].button);
    screen->tick();
    EXPECT_EQ (settings().at (45), 0);
    EXPECT_EQ (settings().at (43), 0);
    EXPECT_EQ (dsp(), presetDsp) << "the settings stay";
}

TEST_F (WizardTest, SingTalkAndPlaySendNothingAndAllLeadToTheLowCutPage)
{
    for (int answer = 0; answer < 3; ++answer)
    {
        auto& w = open();
        w.goToPage (W::singOrTalkPage);
        screen->tick();
        const auto sets = zsim::control::requestLog().sets;
        click (*page<AutoSetupSingOrTalkPanel>().buttons[answer]);
        screen->tick();
        EXPECT_EQ (w.currentPage, W::lowCutPage) << "answer " << answer;
        EXPECT_EQ (zsim::control::requestLog().sets, sets) << "answer " << answer;
    }
}

TEST_F (WizardTest, CompressorOnSwitchesTheBlockOnBeforeItWritesThePreset)
{
    // The order the values reach the input's compressor group, as it happens.
    struct Order : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { names.add (id.toString()); }
        juce::StringArray names;
    } order;
    auto& w = open();
    w.advancedMode = true;
    w.goToPage (W::compressorPage);
    auto tree = screen->deviceTree.root->findChildGroup (varsel::ids::Input1)->findChildGroup (varsel::ids::Compressor)->getTree();
    tree.addListener (&order);
    click (*page<AutoSetupCompressorPanel>().columns[0].button);
    tree.removeListener (&order);
    EXPECT_EQ (order.names.joinIntoString (" "), "Active Attack Release Ratio Threshold Makeup");
}

TEST_F (WizardTest, RegistryReadsAndWritesOnlyDeclaredBoundPaths)
{
    auto& w = open();
    w.goToPage (W::lowCutPage);
    auto& lowCut = page<AutoSetupLowCutPanel>();
    // Volume exists in the tree, but the page did not declare it.
    EXPECT_EQ (varsel::ref::getDoubleValue (lowCut, { varsel::ids::Volume, true }), 0.0);
    varsel::ref::setDoubleValue (lowCut, { varsel::ids::Volume, true }, 40.0);
    screen->tick();
    EXPECT_NE (unitGain(), 40.0);

    varsel::ref::setBoolValue (lowCut, { varsel::ids::HighPassFilter, true }, true);
    EXPECT_TRUE (varsel::ref::getBoolValue (lowCut, { varsel::ids::HighPassFilter, true }));
    EXPECT_EQ (varsel::ref::getIntValue (lowCut, { varsel::ids::HighPassFilter, false }), 0) << "an absolute path is another path";
}

TEST (RoundVarToInt, RoundsToNearest)
{
    using varsel::component::roundVarToInt;
    EXPECT_EQ (roundVarToInt (33.6), 34);
    EXPECT_EQ (roundVarToInt (-2.4), -2);
    EXPECT_EQ (roundVarToInt (juce::var()), 0);
    EXPECT_EQ (roundVarToInt (7), 7);
}

} // namespace
