// The two-channel settings window against a simulated TANDEM 2: LED colours, the reset
// commands' byte order, the custom button, the streaming-mode switch, the factory reset
// that waits for the user's answer, the window's single instance and its layout.
#include "WindowFixture.h"

#include <controls/Windows.h>

#include <juce_gui_extra/juce_gui_extra.h>
#include <tandem2/settings/AudioSettingsComponent.h>
#include <tandem2/settings/CustomSettingsComponent.h>
#include <tandem2/settings/LEDsSettingsComponent.h>
#include <tandem2/settings/SettingsWindow.h>

#include <cstddef>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem2;
using Settings = VSL::Tandem2::APIv1::iface_settings_t;

constexpr std::size_t iconsColour = offsetof (Settings, led.color.icons);
constexpr std::size_t meteringColour = offsetof (Settings, led.color.metering);
constexpr std::size_t customShort = offsetof (Settings, touch.custom_short);

class SettingsWindowTest : public WindowTest
{
protected:
    SettingsWindow& open()
    {
        auto& s = screen != nullptr ? *screen : makeScreen();
        openSettingsWindow (handle, &s, &s, [this] { ++toursStarted; });
        drainMessages();
        return *handle.get();
    }

    SettingsComponent& content() { return *dynamic_cast<SettingsComponent*> (handle->getContentComponent()); }

    template <typename Section>
    Section& section (int index)
    {
        return *dynamic_cast<Section*> (content().sections.getPanel (index));
    }

    // Opens one section at once, without the animation a click starts.
    void openSection (int index)
    {
        auto& sections = content().sections;
        sections.setPanelSize (sections.getPanel (index), sections.getHeight(), false);
    }

    // The yes/no box that is open now; null when there is none.
    static juce::AlertWindow* openBox()
    {
        drainMessages();
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    static void answer (juce::AlertWindow& box, bool yes)
    {
        box.exitModalState (yes ? 1 : 0);
        drainMessages();
    }

    varsel::component::OwningSafePointer<SettingsWindow> handle;
    int toursStarted = 0;
};

TEST_F (SettingsWindowTest, LedColourBytesShowAsOneOpaqueColourAndAPickStoresRgbOnly)
{
    zsim::control::editRecord (serial, 0, (std::uint16_t) iconsColour, { 0x12, 0x34, 0x56 });
    open();
    screen->tick();
    auto& leds = section<LEDsSettingsComponent> (1);
    EXPECT_EQ (leds.iconsColorButton.colour, juce::Colour (0xFF123456));

    // A picked colour reaches the unit as red, green, blue in that order.
    juce::ColourSelector selector (juce::ColourSelector::showColourAtTop);
    selector.setCurrentColour (juce::Colour (0x80A1B2C3));
    leds.meteringColorButton.changeListenerCallback (&selector);
    screen->tick();
    const auto bytes = unitSettings();
    EXPECT_EQ (bytes.at (meteringColour), 0xA1);
    EXPECT_EQ (bytes.at (meteringColour + 1), 0xB2);
    EXPECT_EQ (bytes.at (meteringColour + 2), 0xC3);
}

// The colour picker a colour button opens shows the colour's red, green and blue as
// readable numbers beside their sliders, each with its name.
TEST_F (SettingsWindowTest, LedColourPickerShowsRedGreenAndBlueReadably)
{
    zsim::control::editRecord (serial, 0, (std::uint16_t) iconsColour, { 0x12, 0x34, 0x56 });
    open();
    screen->tick();
    openSection (1);
    auto& leds = section<LEDsSettingsComponent> (1);
    // The click itself, straight away: the picker goes on the desktop at once, and no message
    // is handled before it is looked at. (The framework dismisses a picker of a program that
    // is not in the foreground on its next timer message, and a test program never is.)
    leds.iconsColorButton.clicked();

    juce::CallOutBox* box = nullptr;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0 && box == nullptr;)
        box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i));
    ASSERT_NE (box, nullptr) << "the colour picker";
    juce::ColourSelector* selector = nullptr;
    for (auto* child : box->getChildren())
        if (auto* s = dynamic_cast<juce::ColourSelector*> (child))
            selector = s;
    ASSERT_NE (selector, nullptr);
    saveShot (*box, "led-colour-picker");

    // Text stands out from what is behind it: pixels clearly lighter or darker than the
    // area's corner.
    const auto picture = box->createComponentSnapshot (box->getLocalBounds(), true, 1.0f);
    const auto inkPixels = [&picture] (juce::Rectangle<int> area) {
        area = area.getIntersection (picture.getBounds());
        if (area.isEmpty())
            return 0;
        const float background = picture.getPixelAt (area.getX(), area.getY()).getPerceivedBrightness();
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (std::abs (picture.getPixelAt (x, y).getPerceivedBrightness() - background) > 0.35f)
                    ++count;
        return count;
    };

    std::vector<juce::Slider*> sliders;
    for (auto* child : selector->getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->isVisible())
            sliders.push_back (slider);
    ASSERT_EQ (sliders.size(), 3u) << "red, green and blue";
    const char* const values[] = { "12", "34", "56" };
    for (std::size_t i = 0; i < sliders.size(); ++i)
    {
        auto& slider = *sliders[i];
        SCOPED_TRACE (slider.getName().toStdString());
        juce::Label* textBox = nullptr;
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->isVisible())
                textBox = label;
        ASSERT_NE (textBox, nullptr) << "a value field beside the slider";
        EXPECT_EQ (textBox->getText(), juce::String (values[i]));
        const auto field = box->getLocalArea (textBox, textBox->getLocalBounds()).reduced (2);
        EXPECT_GT (inkPixels (field), 10) << "the value is drawn readably";

        // The name is drawn by the selector left of its slider.
        const auto row = box->getLocalArea (selector, slider.getBoundsInParent());
        const int left = box->getLocalArea (selector, selector->getLocalBounds()).getX();
        EXPECT_GT (inkPixels ({ left, row.getY(), row.getX() - 8 - left, row.getHeight() }), 10) << "the name is drawn readably";
    }
}

TEST (LedColourConversion, AlphaIsNeverStoredAndEveryStoredColourIsOpaque)
{
    struct Case
    {
        juce::uint32 picked;
        int stored;
    };
    const Case cases[] = { { 0xFF123456, 0x123456 }, { 0x80123456, 0x123456 }, { 0x00FFFFFF, 0xFFFFFF }, { 0xFF000000, 0 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ ((int) colourToVar (juce::Colour (c.picked)), c.stored) << std::hex << c.picked;
        EXPECT_EQ (colourFromVar (c.stored).getARGB(), 0xFF000000u | (juce::uint32) c.stored);
    }
}

TEST_F (SettingsWindowTest, ResetLedColoursSendsItsWordLowByteFirstAndTheUnitRestoresItsColours)
{
    zsim::control::editRecord (serial, 0, (std::uint16_t) iconsColour, { 0x12, 0x34, 0x56 });
    open();
    screen->tick();
    section<LEDsSettingsComponent> (1).resetColorsButton.triggerClick();
    screen->tick (2);

    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 0x0103 }));
    EXPECT_NE (unitSetting (iconsColour), 0x12);
    EXPECT_EQ (section<LEDsSettingsComponent> (1).iconsColorButton.colour.getRed(), unitSetting (iconsColour));
}

TEST_F (SettingsWindowTest, FactoryResetWaitsForTheAnswerAndOnlyYesResetsTheUnit)
{
    zsim::control::editRecord (serial, 0, (std::uint16_t) customShort, { 9 });
    open();
    screen->tick();

    content().factoryResetButton.triggerClick();
    screen->tick (2);
    auto* box = openBox();
    ASSERT_NE (box, nullptr) << "the reset asks first";
    EXPECT_TRUE (triggers().empty()) << "nothing goes out before the answer";
    answer (*box, false);
    screen->tick (2);
    EXPECT_TRUE (triggers().empty());
    EXPECT_EQ (unitSetting (customShort), 9);

    content().factoryResetButton.triggerClick();
    box = openBox();
    ASSERT_NE (box, nullptr);
    answer (*box, true);
    screen->tick (2);
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 0x0106 }));
    EXPECT_EQ (unitSetting (customShort), 0) << "the unit is back at its factory settings";
}

TEST_F (SettingsWindowTest, FactoryResetInStreamingModeGoesOutOnlyWithThePowerCycleWindowsOk)
{
    auto& s = makeScreen();
    s.deviceMode = 1;
    open();
    content().factoryResetButton.triggerClick();
    screen->tick (2);
    ASSERT_EQ (s.powerCycleRequests.size(), 1u);
    EXPECT_EQ (s.powerCycleRequests[0].mode, 0);
    EXPECT_TRUE (s.powerCycleRequests[0].text.startsWith ("Performing a factory reset will"));
    EXPECT_TRUE (triggers().empty()) << "a window answered with Cancel leaves the unit alone";

    ASSERT_TRUE (s.powerCycleRequests[0].beforeSwitch != nullptr);
    s.powerCycleRequests[0].beforeSwitch();
    EXPECT_EQ (triggers(), (std::vector<std::uint16_t> { 0x0106 }));
}

TEST_F (SettingsWindowTest, StreamingModeSwitchKeepsShowingTheModeAndAsksThroughThePowerCycleWindow)
{
    struct Case
    {
        int deviceMode;
        int wantedMode;
        const char* firstLine;
    };
    const Case cases[] = { { 0, 1, "Turning on macOS streaming mode" }, { 1, 0, "Turning off macOS streaming mode" } };
    for (const auto& c : cases)
    {
        auto& s = makeScreen();
        s.deviceMode = c.deviceMode;
        handle.reset();
        open();
        auto& audio = section<AudioSettingsComponent> (0);
        EXPECT_EQ (audio.macStreamingSwitch.getToggleState(), c.deviceMode == 1);

        audio.macStreamingSwitch.triggerClick();
        drainMessages();
        EXPECT_EQ (audio.macStreamingSwitch.getToggleState(), c.deviceMode == 1) << "the switch waits for the device";
        ASSERT_EQ (s.powerCycleRequests.size(), 1u);
        EXPECT_EQ (s.powerCycleRequests[0].mode, c.wantedMode);
        EXPECT_EQ (s.powerCycleRequests[0].text, streamingModeQuestion (c.wantedMode == 1));
        EXPECT_TRUE (s.powerCycleRequests[0].text.startsWith (c.firstLine));
        EXPECT_TRUE (s.powerCycleRequests[0].beforeSwitch == nullptr);
        handle.reset();
        screen.reset();
    }
}

TEST_F (SettingsWindowTest, CustomButtonChoiceFollowsTheUnitAndAClickWritesItsValue)
{
    zsim::control::editRecord (serial, 0, (std::uint16_t) customShort, { 13 });
    open();
    screen->tick();
    auto& custom = section<CustomSettingsComponent> (2);
    CustomSettingsComponent::RadioButton* buttons[] = { &custom.showAppButton, &custom.micStylesButton,
                                                        &custom.instrumentStylesButton, &custom.toggleSpeakersButton,
                                                        &custom.toggleSpeakersMicButton, &custom.dimButton,
                                                        &custom.monoButton, &custom.brightnessToggleButton };
    for (auto* b : buttons)
        EXPECT_EQ (b->getToggleState(), b == &custom.instrumentStylesButton) << (int) b->value;

    custom.toggleSpeakersMicButton.triggerClick();
    screen->tick (2);
    EXPECT_EQ (unitSetting (customShort), 2);
    custom.toggleSpeakersButton.triggerClick();
    screen->tick (2);
    EXPECT_EQ (unitSetting (customShort), 1);

    // A value no button carries selects none.
    zsim::control::editRecord (serial, 0, (std::uint16_t) customShort, { 5 });
    screen->tick (2);
    for (auto* b : buttons)
        EXPECT_FALSE (b->getToggleState()) << (int) b->value;
}

TEST_F (SettingsWindowTest, OneWindowPerHeaderASecondOpenBringsTheFirstToTheFront)
{
    auto& first = open();
    auto& again = open();
    EXPECT_EQ (&first, &again);
    int windows = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        windows += dynamic_cast<SettingsWindow*> (juce::Desktop::getInstance().getComponent (i)) != nullptr ? 1 : 0;
    EXPECT_EQ (windows, 1);

    // A closed window is built afresh, with the switches as the settings file holds them.
    varsel::settings::setValue ({ "general" }, "showTooltips", false);
    handle->closeButtonPressed();
    EXPECT_FALSE ((bool) handle);
    open();
    EXPECT_FALSE (content().tooltipsSwitch.getToggleState());
    EXPECT_TRUE (content().autoUpdateSwitch.getToggleState()) << "a missing key shows the switch on";
}

TEST_F (SettingsWindowTest, RetriggeringTheTourStartsItAndClosesTheWindowAfterTheClick)
{
    open();
    content().onboardingSwitch.setToggleState (true, juce::dontSendNotification);
    content().onRetriggerOnboardingToggled();
    EXPECT_EQ (toursStarted, 1);
    EXPECT_TRUE ((bool) handle) << "the click handler does not delete its own window";
    drainMessages();
    EXPECT_FALSE ((bool) handle);
    EXPECT_TRUE (varsel::settings::getBoolValue ({ "general" }, "onboardingDidNotRunYet", false));
}

TEST_F (SettingsWindowTest, LayoutPutsTheColumnsSectionsAndSwitchesWhereTheyBelong)
{
    open();
    auto& c = content();
    EXPECT_EQ (c.getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 900, 550));
    EXPECT_EQ (c.titleLabel.getBounds(), juce::Rectangle<int> (20, 15, 860, 22));
    EXPECT_EQ (c.sections.getBounds(), juce::Rectangle<int> (0, 67, 450, 473));
    EXPECT_EQ (c.columnSeparator.getBounds(), juce::Rectangle<int> (450, 52, 2, 498));
    EXPECT_EQ (c.programVersionLabel.getBounds(), juce::Rectangle<int> (472, 67, 408, 30));
    EXPECT_EQ (c.autoUpdateSwitch.getBounds(), juce::Rectangle<int> (840, 193, 40, 18));
    EXPECT_EQ (c.factoryResetButton.getBounds(), juce::Rectangle<int> (740, 500, 140, 30));

    struct Case
    {
        int width, selectorX, selectorWidth, switchX;
    };
    for (const auto& w : { Case { 450, 280, 150, 396 }, Case { 300, 280, 0, 246 } })
    {
        AudioSettingsComponent audio (screen.get());
        audio.setSize (w.width, 320);
        EXPECT_EQ (audio.bufferSizeSelector.getBounds(), juce::Rectangle<int> (w.selectorX, 44, w.selectorWidth, 27));
        EXPECT_EQ (audio.gainLockSwitch.getBounds(), juce::Rectangle<int> (w.switchX, 100, 34, 18));
        EXPECT_EQ (audio.headphoneModeSwitch.getBounds(), juce::Rectangle<int> (w.switchX, 167, 34, 18));
        EXPECT_EQ (audio.speakerModeSwitch.getBounds(), juce::Rectangle<int> (w.switchX, 194, 34, 18));
    }
}

TEST_F (SettingsWindowTest, ScreenshotsOfEverySection)
{
    zsim::control::editRecord (serial, 0, (std::uint16_t) customShort, { 12 });
    open();
    screen->tick();
    saveShot (content(), "settings-closed");
    const char* names[] = { "settings-audio", "settings-leds", "settings-custom-button" };
    for (int i = 0; i < 3; ++i)
    {
        openSection (i);
        EXPECT_TRUE (content().sectionHeaders[i]->isExpanded());
        saveShot (content(), names[i]);
    }
}

} // namespace
