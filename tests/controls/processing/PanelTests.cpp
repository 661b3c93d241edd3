// The processing panels: layout, displays, level functions, key sources and windows.
#include "ProcessingTestSupport.h"

#include <controls/processing/Ducker.h>
#include <controls/processing/Dynamics.h>
#include <controls/processing/Equalizer.h>

namespace
{

using namespace zt::test;
using namespace varsel::component;
using R = juce::Rectangle<int>;

TEST (ProcessingDisplays, RatioShowsInfinityAtItsMaximumAndOtherwiseItsStyle)
{
    struct Case { double value, maximum; bool whole; const char* text; };
    const Case cases[] = {
        { 20.0, 20.0, true, "\xe2\x88\x9e" }, { 4.0, 20.0, true, "4:1" },  { 4.4, 20.0, true, "4:1" },
        { 2.46, 3.0, false, "1:2.5" },         { 3.0, 3.0, false, "\xe2\x88\x9e" }, { 1.0, 3.0, false, "1:1" },
    };
    for (const auto& c : cases)
    {
        const auto d = ratioDisplay (c.value, c.maximum, c.whole);
        EXPECT_EQ (d.valueText, juce::String (juce::CharPointer_UTF8 (c.text))) << c.value;
        EXPECT_TRUE (d.unitText.isEmpty());
    }
}

TEST (ProcessingDisplays, TimesBelowATenthOfASecondInMillisecondsOtherwiseInSeconds)
{
    struct Case { double ms; const char* text; const char* unit; };
    for (auto c : { Case { 99.4, "99", "ms" }, Case { 99.6, "0.1", "s" }, Case { 1000.0, "1", "s" }, Case { 1234.0, "1.23", "s" },
                    Case { 250.0, "0.25", "s" }, Case { 8000.0, "8", "s" }, Case { 1.0, "1", "ms" } })
    {
        const auto d = timeDisplay (c.ms);
        EXPECT_EQ (d.valueText, c.text) << c.ms;
        EXPECT_EQ (d.unitText, c.unit) << c.ms;
    }
}

class ProcessingPanels : public SimulatedScreenTest
{
};

TEST_F (ProcessingPanels, FrameHeaderRowAndStatusBarAndAClippedNarrowRow)
{
    CompressorComponent panel (&screen->input1, screen.get());
    EXPECT_EQ (panel.getBounds(), R (0, 0, 945, 593));
    EXPECT_EQ (panel.onOffButton.getBounds(), R (38, 14, 25, 25));
    EXPECT_EQ (panel.titleLabel.getBounds(), R (71, 14, 180, 25));
    EXPECT_EQ (panel.presetLabel.getBounds(), R (307, 14, 56, 25));
    EXPECT_EQ (panel.presetSelector.getBounds(), R (363, 14, 237, 25));
    EXPECT_EQ (panel.statusBar.getBounds(), R (0, 569, 945, 24));

    panel.setSize (330, 593);
    EXPECT_EQ (panel.titleLabel.getBounds(), R (71, 14, 180, 25));
    EXPECT_EQ (panel.presetLabel.getBounds(), R (307, 14, 23, 25));
    EXPECT_EQ (panel.presetSelector.getBounds().getWidth(), 0);
}

TEST_F (ProcessingPanels, EqualizerLayout)
{
    EqualizerComponent panel (&screen->input1, screen.get());
    const std::pair<juce::Component*, R> expected[] = {
        { &panel.bandsPanel, R (0, 451, 745, 118) },
        { &panel.inOutPanel, R (745, 54, 200, 515) },
        { &panel.graph, R (81, 112, 619, 329) },
        { panel.bandsPanel.bands[0].get(), R (10, 0, 178, 118) },
        { panel.bandsPanel.bands[3].get(), R (544, 0, 178, 118) },
        { &panel.bandsPanel.bands[0]->onOffButton, R (26, 31, 25, 25) },
        { &panel.bandsPanel.bands[0]->titleLabel, R (56, 31, 95, 25) },
        { &panel.bandsPanel.bands[0]->typeSelector, R (26, 61, 125, 25) },
        { &panel.inOutPanel.input, R (44, 41, 13, 293) },
        { &panel.inOutPanel.output, R (142, 41, 13, 293) },
        { &panel.inOutPanel.scale, R (79, 36, 41, 303) },
        { &panel.inOutPanel.knob, R (44, 399, 112, 112) },
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    // Captions under the meters, centred on them, and over the knob, centred in the panel.
    auto& labels = panel.inOutPanel.labels;
    EXPECT_EQ (labels[0].getY(), 342);
    EXPECT_EQ (labels[1].getY(), 342);
    EXPECT_NEAR (labels[0].getBounds().getCentreX(), 44 + 6.5, 1);
    EXPECT_NEAR (labels[1].getBounds().getCentreX(), 142 + 6.5, 1);
    EXPECT_EQ (labels[2].getY(), 375);
    EXPECT_NEAR (labels[2].getBounds().getCentreX(), 100, 1);
}

TEST_F (ProcessingPanels, CompressorAndExpanderLayout)
{
    CompressorComponent compressor (&screen->input1, screen.get());
    ExpanderComponent expander (&screen->input1, screen.get());
    for (DynamicsComponent* panel : { (DynamicsComponent*) &compressor, (DynamicsComponent*) &expander })
    {
        const std::pair<juce::Component*, R> expected[] = {
            { &panel->metersPanel, R (752, 54, 193, 515) },
            { &panel->knobsPanel, R (0, 431, 752, 138) },
            { &panel->graph, R (92, 91, 588, 315) },
            { &panel->thresholdHandle, R (617, 82, 27, 310) },
            { &panel->knobsPanel.threshold, R (90, 23, 112, 112) },
            { &panel->knobsPanel.ratio, R (250, 23, 112, 112) },
            { &panel->knobsPanel.release, R (570, 23, 112, 112) },
            { &panel->metersPanel.first, R (34, 43, 13, 293) },
            { &panel->metersPanel.second, R (89, 43, 13, 293) },
            { &panel->metersPanel.third, R (145, 43, 13, 293) },
            { &panel->metersPanel.firstScale, R (51, 39, 21, 301) },
            { &panel->metersPanel.secondScale, R (120, 39, 14, 301) },
            { &panel->metersPanel.knob, R (40, 399, 112, 112) },
        };
        for (const auto& [component, bounds] : expected)
            EXPECT_EQ (component->getBounds(), bounds) << panel->titleLabel.getText();
        EXPECT_EQ (panel->metersPanel.labels[0].getY(), 11);
        EXPECT_EQ (panel->metersPanel.labels[1].getY(), 344);
        EXPECT_EQ (panel->metersPanel.labels[3].getY(), 375);
    }
}

TEST_F (ProcessingPanels, DuckerLayoutPutsTheKeySourceButtonsInTwoRows)
{
    DuckerComponent panel (&screen->auxIn, screen.get(), 3);
    auto& m = panel.metersPanel;
    const std::pair<juce::Component*, R> expected[] = {
        { &m, R (752, 54, 193, 515) },
        { &panel.knobsPanel, R (0, 431, 752, 138) },
        { &panel.graph, R (92, 91, 588, 315) },
        { &panel.thresholdHandle, R (617, 82, 27, 310) },
        { &m.first, R (34, 43, 13, 293) },
        { m.keyButtons[DuckerMeterPanel::input1].get(), R (15, 425, 80, 25) },
        { m.keyButtons[DuckerMeterPanel::input2].get(), R (100, 425, 80, 25) },
        { m.keyButtons[DuckerMeterPanel::auxIn].get(), R (15, 455, 80, 25) },
        { m.keyButtons[DuckerMeterPanel::mobileIn].get(), R (100, 455, 80, 25) },
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds);
    EXPECT_EQ (m.labels[3].getY(), 395);
}

TEST_F (ProcessingPanels, DuckerOffersEveryKeySourceButTheStripsOwnSignal)
{
    struct Case { int channel; bool auxIn; bool mobileIn; };
    for (auto c : { Case { 1, false, true }, Case { 2, true, false }, Case { 3, true, true }, Case { 6, true, true } })
    {
        DuckerComponent panel (&screen->auxIn, screen.get(), c.channel);
        const auto shown = [&panel] (int source) {
            auto& b = *panel.metersPanel.keyButtons[(std::size_t) source];
            return b.getParentComponent() != nullptr && b.isVisible();
        };
        EXPECT_TRUE (shown (DuckerMeterPanel::input1)) << c.channel;
        EXPECT_TRUE (shown (DuckerMeterPanel::input2)) << c.channel;
        EXPECT_EQ (shown (DuckerMeterPanel::auxIn), c.auxIn) << c.channel;
        EXPECT_EQ (shown (DuckerMeterPanel::mobileIn), c.mobileIn) << c.channel;
        EXPECT_EQ (panel.metersPanel.keyButtons[DuckerMeterPanel::auxIn]->getButtonText(), "Aux in");
    }
}

TEST_F (ProcessingPanels, DuckerKeySourceButtonsSetTheirBitsOfTheKeyMask)
{
    DuckerComponent aux (&screen->auxIn, screen.get(), 1);
    screen->bind (aux);
    setAt ("AuxIn/Ducker/DuckerButtons", 0);
    aux.metersPanel.keyButtons[DuckerMeterPanel::mobileIn]->triggerClick();
    drainMessages();
    aux.metersPanel.keyButtons[DuckerMeterPanel::input2]->triggerClick();
    drainMessages();
    EXPECT_EQ ((int) valueAt ("AuxIn/Ducker/DuckerButtons"), 48 | 2);
}

TEST_F (ProcessingPanels, CompressorMetersAndTraceShowTheGainReduction)
{
    CompressorComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    setAt ("Input1/Compressor/Gain", -6.0);
    setAt ("Input1/Compressor/Makeup", 4.0);
    setAt ("Input1/Compressor/InLevel", -20.0);
    EXPECT_FLOAT_EQ (panel.metersPanel.second.level, -10.0f);
    EXPECT_FLOAT_EQ (panel.metersPanel.third.level, -26.0f);
    EXPECT_FLOAT_EQ (panel.metersPanel.first.level, -20.0f);
    panel.graph.tick();
    ASSERT_FALSE (panel.graph.trace.samples.empty());
    EXPECT_FLOAT_EQ (panel.graph.trace.samples.front().value, -10.0f);
    EXPECT_FLOAT_EQ (panel.graph.input.samples.front().value, -20.0f);
}

TEST_F (ProcessingPanels, ExpanderTraceIsTheOutputLevelBelowTheThresholdOnly)
{
    ExpanderComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    setAt ("Input1/Expander/Threshold", -40.0);
    setAt ("Input1/Expander/Gain", -10.0);
    juce::uint32 now = 10000;
    panel.graph.clock = [&now] { return now; };
    struct Case { double in; float trace; };
    for (auto c : { Case { -50.0, -60.0f }, Case { -30.0, -30.0f }, Case { -40.0, -40.0f } })
    {
        setAt ("Input1/Expander/InLevel", c.in);
        now += 20;
        panel.graph.tick();
        EXPECT_FLOAT_EQ (panel.graph.trace.samples.front().value, c.trace) << c.in;
    }
    EXPECT_FLOAT_EQ (panel.metersPanel.second.level, -10.0f) << "the expansion meter shows the gain as it is";
}

TEST_F (ProcessingPanels, DuckerOutputMeterAndFilledTraceAreTheDuckedStripLevel)
{
    DuckerComponent panel (&screen->auxIn, screen.get(), 1);
    screen->bind (panel);
    setAt ("AuxIn/Ducker/LeftLevel", -20.0);
    setAt ("AuxIn/Ducker/RightLevel", -30.0);
    setAt ("AuxIn/Ducker/Gain", -6.0);
    setAt ("AuxIn/Ducker/InLevel", -15.0);
    EXPECT_FLOAT_EQ (panel.metersPanel.third.level, -31.0f);
    EXPECT_FLOAT_EQ (panel.metersPanel.second.level, -6.0f);
    panel.graph.tick();
    EXPECT_FLOAT_EQ (panel.graph.third.samples.front().value, -31.0f);
    EXPECT_FLOAT_EQ (panel.graph.second.samples.front().value, -6.0f);
    EXPECT_FLOAT_EQ (panel.graph.key.samples.front().value, -15.0f);
}

TEST_F (ProcessingPanels, KnobsShowRatioAndTimesOfTheBoundValues)
{
    CompressorComponent compressor (&screen->input1, screen.get());
    DuckerComponent ducker (&screen->auxIn, screen.get(), 1);
    screen->bind (compressor);
    screen->bind (ducker);
    setAt ("Input1/Compressor/Ratio", 20.0);
    setAt ("AuxIn/Ducker/Release", 8000);
    setAt ("AuxIn/Ducker/Attack", 99);
    EXPECT_EQ (compressor.knobsPanel.ratio.valueLabel->getText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x9e")));
    EXPECT_EQ (ducker.knobsPanel.release.valueLabel->getText(), "8");
    EXPECT_EQ (ducker.knobsPanel.release.unitLabel->getText(), "s");
    EXPECT_EQ (ducker.knobsPanel.attack.valueLabel->getText(), "99");
    EXPECT_EQ (ducker.knobsPanel.attack.unitLabel->getText(), "ms");
}

// The expander's ratio is a whole number in the device: after a drag the knob shows what
// the device took, not where the user let go.
TEST_F (ProcessingPanels, ExpanderRatioKnobShowsTheDevicesValueWhenTheHoldAfterADragEnds)
{
    ExpanderComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    auto& knob = panel.knobsPanel.ratio;
    ASSERT_TRUE (knob.decoupled);

    knob.sliderDragStarted (&knob);
    knob.setValue (2.46, juce::sendNotificationSync);
    EXPECT_EQ (knob.valueLabel->getText(), "1:2.5");
    screen->tick();
    knob.sliderDragEnded (&knob);
    knob.timerCallback();

    EXPECT_DOUBLE_EQ (knob.getValue(), 2.0);
    EXPECT_EQ (knob.valueLabel->getText(), "1:2");
}

TEST_F (ProcessingPanels, PanelsPaintAFlatSurfaceWithoutABackgroundPicture)
{
    CompressorComponent panel (&screen->input1, screen.get());
    panel.images = MultiRes();
    const auto image = panel.createComponentSnapshot ({ 5, 300, 10, 10 }, false);
    EXPECT_EQ (image.getPixelAt (5, 5).withAlpha (1.0f), panel.findColour (varsel::ZTLookAndFeel::panelBackgroundColourId).withAlpha (1.0f));
}

TEST_F (ProcessingPanels, PresetScopesNameTheBlocksGroupBelowTheOpeningStrip)
{
    EqualizerComponent equalizer (&screen->input1, screen.get());
    DuckerComponent ducker (&screen->auxIn, screen.get(), 1);
    const auto& eq = equalizer.presetManager.getScope();
    EXPECT_EQ (eq.scopeName, "equalizer");
    EXPECT_EQ (varsel::ref::joinPath (eq.scopePath, "/"), "Main/Input1/Equalizer");
    EXPECT_FALSE (eq.scopePath.relative);
    EXPECT_EQ (varsel::ref::joinPath (ducker.presetManager.getScope().scopePath, "/"), "Main/AuxIn/Ducker");

    CompressorComponent orphan (nullptr, screen.get());
    EXPECT_EQ (varsel::ref::joinPath (orphan.presetManager.getScope().scopePath, "/"), "Compressor");
}

TEST_F (ProcessingPanels, EachWindowIsTitledByItsBlockAndTheStripAndHoldsItsPanel)
{
    using Make = std::function<PopupWindow*()>;
    struct Case { Make make; const char* title; };
    auto* strip = &screen->input1;
    auto* root = screen.get();
    const Case cases[] = {
        { [&] { return new EqualizerPluginWindow ("Mic", strip, root); }, "Equalizer - Mic" },
        { [&] { return new CompressorPluginWindow ("Mic", strip, root); }, "Compressor - Mic" },
        { [&] { return new ExpanderPluginWindow ("Mic", strip, root); }, "Expander - Mic" },
        { [&] { return new DuckerPluginWindow ("Aux in", &screen->auxIn, root, 1); }, "Ducker - Aux in" },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<PopupWindow> window (c.make());
        EXPECT_EQ (window->getName(), c.title);
        auto* panel = dynamic_cast<PluginBaseComponent*> (window->getContentComponent());
        ASSERT_NE (panel, nullptr) << c.title;
        EXPECT_EQ (panel->getBounds().getWidth(), 945) << c.title;
        EXPECT_EQ (panel->getBounds().getHeight(), 593) << c.title;
    }
}

// A translation changes the ducker's title, captions and units, never its key-source names.
TEST_F (ProcessingPanels, DuckerKeySourceNamesStayUntranslated)
{
    struct Mappings
    {
        Mappings()
        {
            juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
                "language: Test\n\"Ducker\" = \"Duck-t\"\n\"Threshold\" = \"Threshold-t\"\n\"dB\" = \"dB-t\"\n"
                "\"ms\" = \"ms-t\"\n\"Source\" = \"Source-t\"\n\"Input 1\" = \"Input-t\"\n\"Aux in\" = \"Aux-t\"\n",
                false));
        }
        ~Mappings() { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    } mappings;

    DuckerComponent panel (&screen->auxIn, screen.get(), 3);
    screen->bind (panel);
    setAt ("AuxIn/Ducker/Attack", 20);

    EXPECT_EQ (panel.titleLabel.getText(), "Duck-t");
    EXPECT_EQ (panel.knobsPanel.captions[0].getText(), "Threshold-t");
    EXPECT_EQ (panel.knobsPanel.threshold.unitLabel->getText(), "dB-t");
    EXPECT_EQ (panel.knobsPanel.attack.unitLabel->getText(), "ms-t");
    EXPECT_EQ (panel.metersPanel.labels[1].getText(), "Source-t");
    EXPECT_EQ (panel.metersPanel.keyButtons[DuckerMeterPanel::input1]->getButtonText(), "Input 1");
    EXPECT_EQ (panel.metersPanel.keyButtons[DuckerMeterPanel::auxIn]->getButtonText(), "Aux in");
}

// The strip owns the window: closing it by its button or destroying the strip deletes the
// window once, and its graph leaves the tick list either way.
TEST_F (ProcessingPanels, AStripsWindowLeavesTheTickListWhenClosedOrWhenTheStripGoes)
{
    auto& slot = screen->input1.window;
    slot = new CompressorPluginWindow ("Input 1", &screen->input1, screen.get());
    EXPECT_EQ (slot->getName(), "Compressor - Input 1");
    EXPECT_EQ (slot->getContentComponent()->getWidth(), 945);
    ASSERT_EQ (screen->tickListeners.size(), 1u);

    slot->closeButtonPressed();
    EXPECT_EQ (slot.get(), nullptr);
    EXPECT_TRUE (screen->tickListeners.empty());
    slot.reset();

    slot = new DuckerPluginWindow ("Aux in", &screen->auxIn, screen.get(), 1);
    ASSERT_EQ (screen->tickListeners.size(), 1u);
    slot.reset();
    EXPECT_TRUE (screen->tickListeners.empty());
}

TEST_F (ProcessingPanels, ClosingAWindowWhileADragAndItsTipAreLiveIsSafe)
{
    auto* window = new EqualizerPluginWindow ("Input 1", &screen->input1, screen.get());
    screen->input1.window = window;
    screen->bind (*window);
    auto* panel = dynamic_cast<EqualizerComponent*> (window->getContentComponent());
    ASSERT_NE (panel, nullptr);
    auto& point = *panel->graph.points[0];
    point.mouseDown (mouseEvent (point, { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    point.mouseDrag (mouseEvent (point, { 30.0f, 4.0f }, { 14.0f, 14.0f }));
    ASSERT_TRUE (panel->graph.tips[0]->isTimerRunning());

    window->closeButtonPressed();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (screen->input1.window.get(), nullptr);
    screen->tick();
}

} // namespace
