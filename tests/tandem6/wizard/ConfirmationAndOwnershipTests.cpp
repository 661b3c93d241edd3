// The confirmation page, Finish, and the one wizard slot of the screen.
#include "WizardDesk.h"

#include <tandem6/wizard/PropertyPathRegistry.h>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;
using W = AutoSetupBaseComponent;

TEST_F (WizardTest, ConfirmationShowsWhatTheUnitHoldsAndOnlyTheGainInBasicMode)
{
    // What the unit holds, set on the unit itself.
    zsim::control::editRecord (serial, 0, 15, { 0x9A, 0x21 }); // gain 33.6 dB
    zsim::control::editRecord (serial, 0, 36, { 1 });          // +48 V
    zsim::control::editRecord (serial, 0, 49, { 1 });          // equaliser on
    screen->tick();

    for (const bool advanced : { true, false })
    {
        auto& w = open();
        w.advancedMode = advanced;
        w.goToPage (W::confirmationPage);
        auto& p = page<AutoSetupConfirmationPanel>();
        EXPECT_EQ (p.gainValue.getText(), "34 dB");
        EXPECT_TRUE (p.gainValue.isVisible());
        EXPECT_TRUE (p.finishButton.isVisible());
        for (juce::Component* c : { (juce::Component*) &p.phantomIndicator, (juce::Component*) &p.lowCutLabel,
                                    (juce::Component*) &p.expanderIndicator, (juce::Component*) &p.compressorIndicator,
                                    (juce::Component*) &p.equalizerNote })
            EXPECT_EQ (c->isVisible(), advanced);
        EXPECT_TRUE (p.phantomIndicator.getToggleState());
        EXPECT_FALSE (p.lowCutIndicator.getToggleState());
        EXPECT_FALSE (p.equalizerIndicator.getToggleState()) << "lit only while the equaliser is off";
    }

    // The gain follows the unit while the page is shown.
    zsim::control::editRecord (serial, 0, 15, { 0x9A, 0xFD }); // -2.4 dB
    screen->tick();
    EXPECT_EQ (page<AutoSetupConfirmationPanel>().gainValue.getText(), "-2 dB");
}

TEST_F (WizardTest, FinishClosesTheWindowAfterItsClickAndWritesNothing)
{
    auto& w = open();
    w.goToPage (W::confirmationPage);
    screen->tick();
    const auto before = settings();
    const auto log = zsim::control::requestLog().sets;

    auto& finish = page<AutoSetupConfirmationPanel>().finishButton;
    finish.triggerClick();
    // The click is handled first; the window goes afterwards, from the message loop.
    ASSERT_TRUE (juce::dispatchNextMessageOnSystemQueue (true));
    drainMessages();
    EXPECT_EQ (screen->wizardSlot.get(), nullptr);
    screen->tick();
    EXPECT_EQ (settings(), before);
    EXPECT_EQ (zsim::control::requestLog().sets, log);
}

TEST_F (WizardTest, FinishAsksForTheWindowsEndWithoutDeletingItInTheClick)
{
    auto& w = open();
    w.goToPage (W::confirmationPage);
    auto* window = screen->wizardSlot.get();
    page<AutoSetupConfirmationPanel>().finish();
    EXPECT_EQ (screen->wizardSlot.get(), window) << "still there when the handler returns";
    EXPECT_FALSE (window->isVisible());
    drainMessages();
    EXPECT_EQ (screen->wizardSlot.get(), nullptr);
}

TEST_F (WizardTest, ASecondWizardFromInputTwoReplacesTheFirst)
{
    auto& first = open (1);
    first.goToPage (W::lowCutPage);
    juce::Component::SafePointer<juce::Component> firstWindow (screen->wizardSlot.get());

    auto& second = open (2);
    EXPECT_EQ (firstWindow.getComponent(), nullptr) << "the first window is gone";
    EXPECT_EQ (second.currentPage, 0);
    EXPECT_EQ (second.parent, &screen->input2);

    page<AutoSetupConnectPanel>().select (0);
    screen->tick();
    EXPECT_TRUE (unitPhantom (2));
    EXPECT_FALSE (unitPhantom (1));
}

TEST_F (WizardTest, BackToTheSoundTestShowsAFreshIdlePageThatMutesAgain)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& w = open();
    w.advancedMode = true;
    w.goToPage (W::soundTestPage);
    screen->tick();
    auto& test = page<AutoSetupSoundTestPanel>();
    click (test.startButton);
    runOut (test, 15.0f);
    ASSERT_EQ (w.currentPage, W::compressorPage);
    screen->tick();
    ASSERT_FALSE (unitMute());

    click (w.backButton);
    screen->tick();
    auto& again = page<AutoSetupSoundTestPanel>();
    EXPECT_FALSE (again.countdown.running);
    EXPECT_TRUE (unitMute());
}

} // namespace
