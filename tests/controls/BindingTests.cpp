#include "TestSupport.h"

#include <controls/Artwork.h>
#include <controls/ComboBox.h>
#include <controls/ImageButtons.h>
#include <controls/OptionTables.h>
#include <controls/Sliders.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>

#include <juce_gui_extra/juce_gui_extra.h>

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace ids = varsel::ids;

class ControlsBinding : public GuiTest
{
protected:
    // Puts the widget below the strip "Input1" of the screen and binds the screen.
    template <typename Widget>
    Widget& mount (std::unique_ptr<Widget> widget)
    {
        auto& w = *widget;
        strip.addAndMakeVisible (w);
        owned.push_back (std::move (widget));
        return w;
    }

    void bindAll()
    {
        screen.addAndMakeVisible (strip);
        device.root()->pull();
        varsel::ref::bindComponentTree (&screen, device.root());
        drainMessages();
    }

    FakeDevice device;
    Screen screen;
    Strip strip { ids::Input1 };
    std::vector<std::unique_ptr<juce::Component>> owned;
};

std::unique_ptr<Knob> makeKnob (std::vector<varsel::ref::IdentityPath> paths, double min, double max)
{
    return std::make_unique<Knob> (varsel::tooltips::TooltipRange::none, std::move (paths), varsel::artwork::picture ("knob_large"),
                                   min, max, 35.0f, 2.5f, -141.0f, 141.0f, true, juce::Font (14.0f), nullptr, "dB");
}

TEST_F (ControlsBinding, DeviceValueOutsideTheRangeIsShownWithoutBeingWrittenBack)
{
    device.volume.device = 20.0;
    auto& knob = mount (makeKnob (rel ({ ids::Volume }), -60.0, 12.0));
    bindAll();

    EXPECT_EQ (knob.getValue(), 12.0);
    EXPECT_EQ (knob.valueLabel->getText(), "20");
    EXPECT_TRUE (device.volume.writes.empty());

    device.hardwareSets (device.volume, -80.0);
    EXPECT_EQ (knob.getValue(), -60.0);
    EXPECT_EQ (knob.valueLabel->getText(), "-80");
    EXPECT_TRUE (device.volume.writes.empty());
}

TEST_F (ControlsBinding, UserChangeIsWrittenOnce)
{
    auto& knob = mount (makeKnob (rel ({ ids::Volume }), -60.0, 12.0));
    bindAll();

    knob.setValue (-12.5, juce::sendNotificationSync);
    drainMessages();

    ASSERT_EQ (device.volume.writes.size(), 1u);
    EXPECT_EQ ((double) device.volume.writes[0], -12.5);
    EXPECT_EQ (knob.valueLabel->getText(), "-12");
}

TEST_F (ControlsBinding, KnobLabelRoundsHalvesToEven)
{
    auto& knob = mount (makeKnob (rel ({ ids::Volume }), -60.0, 12.0));
    bindAll();
    for (auto [value, text] : { std::pair { 3.5, "4" }, { 2.5, "2" }, { -0.5, "0" } })
    {
        device.hardwareSets (device.volume, value);
        EXPECT_EQ (knob.valueLabel->getText(), text) << value;
    }
}

TEST_F (ControlsBinding, InvertedButtonShowsTheOppositeAndWritesItOnClick)
{
    device.mute.device = true;
    auto& button = mount (std::make_unique<Button> (varsel::tooltips::TooltipRange::none, rel ({ ids::Mute }),
                                                    varsel::artwork::keyButton ("mute"), true, true, "", std::array<int, 4> {},
                                                    juce::Font (12.0f), 0));
    bindAll();
    EXPECT_FALSE (button.getToggleState());

    button.triggerClick();
    drainMessages();
    EXPECT_TRUE (button.getToggleState());
    ASSERT_EQ (device.mute.writes.size(), 1u);
    EXPECT_FALSE ((bool) device.mute.writes[0]);
}

TEST_F (ControlsBinding, ClickedRadioButtonWritesItsValueAndTheOtherTurnsOff)
{
    device.type.device = 1;
    auto& one = mount (std::make_unique<CircleRadioButton> (rel ({ ids::Type }), 1u));
    auto& two = mount (std::make_unique<CircleRadioButton> (rel ({ ids::Type }), 2u));
    bindAll();
    EXPECT_TRUE (one.getToggleState());
    EXPECT_FALSE (two.getToggleState());

    two.triggerClick();
    drainMessages();
    EXPECT_EQ (device.type.writes, (std::vector<juce::var> { 2 }));
    EXPECT_TRUE (two.getToggleState());
    EXPECT_FALSE (one.getToggleState());

    // Clicking the option already on leaves the device alone.
    two.triggerClick();
    drainMessages();
    EXPECT_EQ (device.type.writes.size(), 1u);
    EXPECT_TRUE (two.getToggleState());
}

TEST_F (ControlsBinding, BitfieldButtonSwitchesAllBitsOfItsMaskTogether)
{
    device.type.device = 4;
    auto& button = mount (std::make_unique<VarselBitfieldButton> (rel ({ ids::Type }), (juce::uint8) 12, "Aux", juce::Font (12.0f)));
    bindAll();
    EXPECT_TRUE (button.getToggleState());

    button.triggerClick();
    drainMessages();
    EXPECT_EQ ((int) device.type.device, 0);

    button.triggerClick();
    drainMessages();
    EXPECT_EQ ((int) device.type.device, 12);
}

struct ComboCase
{
    const std::vector<SelectorOption>& (*table)();
    int deviceValue;
    int expectedSelectedId;      // 0 = nothing selected
    const char* pickText;
    int expectedWrite;
};

TEST_F (ControlsBinding, ComboBoxSelectsValuePlusOneAndWritesIdMinusOne)
{
    const ComboCase cases[] = {
        { equalizerFilterTypeOptions, 0, 1, "Notch", 5 },
        { ledBrightnessOptionsTandem6, 0, 1, "High", 2 },
        { ledBrightnessOptionsTandem6, 2, 3, "Medium", 0 },
        { masterTargetOptionsTandem6, 3, 0, "Headphone 2", 4 },
    };
    for (const auto& c : cases)
    {
        FakeDevice fresh;
        fresh.type.device = c.deviceValue;
        Screen root;
        Strip input { ids::Input1 };
        ComboBox box (rel ({ ids::Type }), c.table());
        input.addAndMakeVisible (box);
        root.addAndMakeVisible (input);
        fresh.root()->pull();
        varsel::ref::bindComponentTree (&root, fresh.root());
        drainMessages();

        EXPECT_EQ (box.getSelectedId(), c.expectedSelectedId) << c.pickText;

        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == c.pickText)
                box.setSelectedItemIndex (i, juce::sendNotificationSync);
        drainMessages();
        ASSERT_EQ (fresh.type.writes.size(), 1u) << c.pickText;
        EXPECT_EQ ((int) fresh.type.writes[0], c.expectedWrite) << c.pickText;
    }
}

TEST_F (ControlsBinding, ComboBoxDoesNotEchoADeviceChangeBackIntoAWrite)
{
    auto& box = mount (std::make_unique<ComboBox> (rel ({ ids::Type }), equalizerFilterTypeOptions()));
    bindAll();

    device.hardwareSets (device.type, 4);
    EXPECT_EQ (box.getSelectedId(), 5);
    EXPECT_TRUE (device.type.writes.empty());
}

struct OptionRow
{
    const std::vector<SelectorOption>& (*table)();
    std::vector<std::pair<int, const char*>> rows;
};

TEST (ControlsOptionTables, HoldTheValuesAndTextsInDisplayOrder)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const OptionRow tables[] = {
        { equalizerFilterTypeOptions, { { 3, "Low cut" }, { 0, "Low shelf" }, { 2, "Peak" }, { 5, "Notch" }, { 1, "High shelf" }, { 4, "High cut" } } },
        { ledBrightnessOptionsTandem2, { { 60, "Low" }, { 80, "Medium" }, { 100, "High" } } },
        { outputTargetOptionsTandem2, { { 0, "None" }, { 1, "Speakers" }, { 2, "Headphones" } } },
        { ledBrightnessOptionsTandem6, { { 1, "Low" }, { 0, "Medium" }, { 2, "High" } } },
        { bufferSizeOptions, { { 32, "32" }, { 64, "64" }, { 128, "128" }, { 256, "256" }, { 512, "512" }, { 1024, "1024" }, { 2048, "2048" } } },
        { masterTargetOptionsTandem6, { { 0, "None" }, { 1, "Speakers" }, { 2, "Headphone 1" }, { 4, "Headphone 2" } } },
        { mixerSourceOptions, { { 0, "Mix A" }, { 1, "Mix B" }, { 2, "Input 1" }, { 3, "Input 2" }, { 4, "Input 1/2" }, { 5, "Aux in" },
                                { 6, "Mobile in" }, { 7, "Out 1/2" }, { 8, "Out 3/4" }, { 9, "Out 5/6" }, { 10, " Out 7/8" } } },
        { sampleRateOptions, { { 44100, "44.1 kHz" }, { 48000, "48 kHz" }, { 96000, "96 kHz" } } },
    };
    for (const auto& t : tables)
    {
        const auto& table = t.table();
        ASSERT_EQ (table.size(), t.rows.size());
        for (size_t i = 0; i < table.size(); ++i)
        {
            EXPECT_EQ ((int) table[i].value, t.rows[i].first);
            EXPECT_EQ (table[i].text, t.rows[i].second);
        }
    }
    for (const auto& option : equalizerFilterTypeOptions())
        ASSERT_TRUE (option.icon != nullptr && ! option.icon->isEmpty()) << option.text;

    EXPECT_EQ (inputPairNames().size(), 9u);
    EXPECT_EQ (inputPairNames()[1].channelNameKey, "Main.AuxIn.Name");
    EXPECT_EQ (inputPairNames()[8].code, 99);
}

// ---- linked faders -------------------------------------------------------------------

class ControlsLinkedFaders : public ControlsBinding
{
protected:
    void SetUp() override
    {
        ControlsBinding::SetUp();
        const auto tracks = std::array<MultiRes, 2> { varsel::artwork::picture ("fader_track"), varsel::artwork::picture ("fader_track_disabled") };
        const auto thumbs = std::array<MultiRes, 3> { varsel::artwork::picture ("fader_thumb"), varsel::artwork::picture ("fader_thumb_pressed"),
                                                      varsel::artwork::picture ("fader_thumb_disabled") };
        const auto fill = varsel::artwork::picture ("fader_fill");
        const auto absolute = [] (juce::Identifier group, juce::Identifier property) {
            return varsel::ref::IdentityPath ({ ids::Main, group, property }, false);
        };

        left = std::make_unique<VertSlider> (std::vector { absolute (ids::Input1, ids::Volume), absolute (ids::Input2, ids::Volume),
                                                           absolute (ids::Input1, ids::MixABLinked) },
                                             -60.0, 0.0, tracks, fill, thumbs, nullptr, &link, nullptr);
        right = std::make_unique<VertSlider> (std::vector { absolute (ids::Input2, ids::Volume), absolute (ids::Input1, ids::Volume),
                                                            absolute (ids::Input1, ids::MixABLinked) },
                                              -60.0, 0.0, tracks, fill, thumbs, left.get(), &link, nullptr);
        left->partner = right.get();
        link.setClickingTogglesState (true);
        screen.addAndMakeVisible (*left);
        screen.addAndMakeVisible (*right);

        device.volume.device = -10.0;
        device.volume2.device = -4.0;
        bindAll();

        // The user links them: the link flag reaches the device and comes back.
        link.setToggleState (true, juce::dontSendNotification);
        device.hardwareSets (device.linked, true);
    }

    void moveLeftTo (double v)
    {
        left->setValue (v, juce::sendNotificationSync);
        drainMessages();
    }

    juce::TextButton link { "Link" };
    std::unique_ptr<VertSlider> left, right;
};

TEST_F (ControlsLinkedFaders, PartnerKeepsTheDifference)
{
    moveLeftTo (-20.0);
    EXPECT_EQ (right->getValue(), -14.0);
    EXPECT_EQ ((double) device.volume2.device, -14.0);
}

TEST_F (ControlsLinkedFaders, AtTheLimitNeitherFaderPushesTheOtherBack)
{
    moveLeftTo (0.0);
    EXPECT_EQ (left->getValue(), 0.0);
    EXPECT_EQ (right->getValue(), 0.0);
    EXPECT_EQ ((double) device.volume.device, 0.0);
    EXPECT_EQ ((double) device.volume2.device, 0.0);
    EXPECT_EQ (device.volume.writes.size(), 1u);

    // The difference survives the limit.
    moveLeftTo (-10.0);
    EXPECT_EQ (right->getValue(), -4.0);
}

TEST_F (ControlsLinkedFaders, DeviceValuesMoveEachFaderAloneWithoutWrites)
{
    // A preset load or a hardware edit sets one level: the partner keeps its own.
    device.hardwareSets (device.volume, -30.0);
    EXPECT_EQ (left->getValue(), -30.0);
    EXPECT_EQ (right->getValue(), -4.0);
    EXPECT_TRUE (device.volume.writes.empty());
    EXPECT_TRUE (device.volume2.writes.empty());
}

TEST_F (ControlsLinkedFaders, UnlinkedFadersMoveAloneAndRedefineTheDifference)
{
    link.setToggleState (false, juce::dontSendNotification);
    device.hardwareSets (device.linked, false);
    moveLeftTo (-30.0);
    EXPECT_EQ (right->getValue(), -4.0);

    link.setToggleState (true, juce::dontSendNotification);
    device.hardwareSets (device.linked, true);
    moveLeftTo (-40.0);
    EXPECT_EQ (right->getValue(), -14.0);
}

TEST_F (ControlsBinding, FaderIsDisabledWhileItsEnableFlagIsSet)
{
    auto& fader = mount (std::make_unique<VertSlider> (rel ({ ids::Volume }), -60.0, 12.0, std::array<MultiRes, 2> {}, MultiRes(),
                                                       std::array<MultiRes, 3> {}, nullptr, nullptr, nullptr));
    fader.bindEnabled (varsel::ref::IdentityPath (ids::Mute, true));
    bindAll();
    EXPECT_TRUE (fader.isEnabled());
    device.hardwareSets (device.mute, true);
    EXPECT_FALSE (fader.isEnabled());
}

juce::MouseEvent ctrlPressAt (juce::Component& c, int x, int y)
{
    const juce::Point<float> p ((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                             juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier),
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, 1, false);
}

TEST_F (ControlsBinding, CtrlPressOnTheThumbResetsTheFaderToZeroAndBesideItDoesNot)
{
    // A thumb of odd height: 21 pixels at the bottom of a 100-pixel fader span y 79 to 100.
    juce::Image thumb (juce::Image::ARGB, 36, 21, true);
    thumb.clear (thumb.getBounds(), juce::Colours::grey);
    VertSlider fader ({}, -60.0, 12.0, {}, MultiRes(), { MultiRes { thumb }, MultiRes(), MultiRes() }, nullptr, nullptr,
                      nullptr);
    fader.setBounds (0, 0, 40, 100);

    struct Case { int y; double expected; };
    for (const auto& c : { Case { 79, -60.0 }, Case { 80, 0.0 }, Case { 99, 0.0 } })
    {
        fader.setValue (-60.0, juce::dontSendNotification);
        const auto press = ctrlPressAt (fader, 20, c.y);
        fader.mouseDown (press);
        fader.mouseUp (press);
        EXPECT_EQ (fader.getValue(), c.expected) << "y " << c.y;
    }
}

// ---- decoupled knob ------------------------------------------------------------------

TEST_F (ControlsBinding, DecoupledKnobDropsDeviceValuesDuringItsHoldThenShowsTheDevice)
{
    auto knob = std::make_unique<HackyKnob> (varsel::tooltips::TooltipRange::none, rel ({ ids::Expander, ids::Ratio }),
                                             varsel::artwork::picture ("knob_medium"), 1.0, 8.0, 33.0f, 2.5f, -141.0f, 141.0f,
                                             juce::Font (14.0f), nullptr, ":1");
    knob->decoupled = true;
    auto& k = mount (std::move (knob));
    bindAll();
    EXPECT_EQ (k.getValue(), 2.0);

    // The user drags to 2.7: an int ratio holds 2 of it.
    k.sliderDragStarted (&k);
    k.setValue (2.7, juce::sendNotificationSync);
    drainMessages();
    EXPECT_EQ ((int) device.ratio.device, 2);

    // The device answers while the drag and its hold last: the knob stays where the user put it.
    device.hardwareSets (device.ratio, 2);
    EXPECT_EQ (k.getValue(), 2.7);
    k.sliderDragEnded (&k);
    EXPECT_TRUE (k.isTimerRunning());
    device.hardwareSets (device.ratio, 3);
    EXPECT_EQ (k.getValue(), 2.7);

    // The hold ends: the knob shows what the device holds.
    k.timerCallback();
    EXPECT_FALSE (k.isTimerRunning());
    EXPECT_EQ (k.getValue(), 3.0);
    EXPECT_EQ (k.valueLabel->getText(), "3");

    // Later device changes apply at once.
    device.hardwareSets (device.ratio, 5);
    EXPECT_EQ (k.getValue(), 5.0);
}

} // namespace

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace ids = varsel::ids;

TEST_F (ControlsBinding, ChosenColourReachesThePropertyOpaque)
{
    auto& button = mount (std::make_unique<ColorButton> (
        rel ({ ids::Type }), [] (const juce::var& v) { return juce::Colour ((juce::uint32) (int) v); },
        [] (juce::Colour c) { return juce::var ((int) c.getARGB()); }));
    bindAll();

    juce::ColourSelector selector (juce::ColourSelector::showColourAtTop | juce::ColourSelector::editableColour
                                   | juce::ColourSelector::showSliders | juce::ColourSelector::showColourspace);
    selector.setCurrentColour (juce::Colour (0x5096BE0D));
    button.changeListenerCallback (&selector);
    drainMessages();

    EXPECT_EQ (button.colour.getAlpha(), 0xFF);
    ASSERT_FALSE (device.type.writes.empty());
    EXPECT_EQ ((juce::uint32) (int) device.type.writes.back() >> 24, 0xFFu);
}

TEST (ControlsYesNo, OnlyYesRunsTheAction)
{
    int runs = 0;
    box::AlertCallback callback ([&runs] { ++runs; });
    for (int result : { 0, 2, -1 })
        callback.modalStateFinished (result);
    EXPECT_EQ (runs, 0);
    callback.modalStateFinished (1);
    EXPECT_EQ (runs, 1);
}

} // namespace
