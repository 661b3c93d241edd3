// Pictures of the two-channel screen and its windows for a person to look at, written into
// the build folder: the screen at normal and double resolution with signal on the meters,
// both measurement windows, and the power-cycle window waiting and asking.

#include "ScreenFixture.h"

#include <tandem2/PowerCycleWindow.h>

namespace
{

using namespace varsel::component::tandem2;
using zt::test::drainMessages;
using zt::test::shotsFolder;

// Writes the component as it draws itself at the scale; returns the file.
juce::File shoot (juce::Component& component, const juce::String& name, float scale = 1.0f)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    const auto file = shotsFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

class Tandem2ScreenshotTest : public zt::test::ScreenTest
{
protected:
    void TearDown() override
    {
        delete window.getComponent();
        ScreenTest::TearDown();
    }

    // A screen with the microphone speaking and the instrument driven into clipping.
    Tandem2Component& liveScreen()
    {
        zsim::control::setSignal (serial, 0, -38.0);
        zsim::control::setSignal (serial, 1, 2.0);
        zsim::control::editRecord (serial, 0, 0, { 0x00, 0x1C }); // microphone gain 28 dB
        auto& s = makeScreen();
        tick (3);
        return s;
    }

    juce::Component::SafePointer<juce::Component> window;
};

TEST_F (Tandem2ScreenshotTest, ScreenAtNormalAndDoubleResolution)
{
    auto& s = liveScreen();
    EXPECT_GT (shoot (s, "screen").getSize(), 0);
    EXPECT_GT (shoot (s, "screen@2x", 2.0f).getSize(), 0);

    s.showTourStep (2);
    EXPECT_GT (shoot (s, "tour-page2").getSize(), 0);
    s.showTourStep (1);
    EXPECT_GT (shoot (s, "tour-page1").getSize(), 0);
    s.showTourStep (0);

    s.showMeasurementOverlay (true, 1);
    EXPECT_GT (shoot (s, "screen-measuring").getSize(), 0);
}

TEST_F (Tandem2ScreenshotTest, MeasurementWindows)
{
    auto& s = liveScreen();
    s.microphoneStrip.denoiseButton.triggerClick();
    drainMessages();
    ASSERT_NE (s.denoiseWindow.get(), nullptr);
    auto& denoise = *s.denoiseWindow->getContentComponent();
    EXPECT_GT (shoot (denoise, "denoise-window").getSize(), 0);
    auto& page = *dynamic_cast<MeasurementMainComponent&> (denoise).measurement;
    page.finish (1);
    EXPECT_GT (shoot (denoise, "denoise-window-failed").getSize(), 0);

    s.instrumentStrip.openAutoGainWindow();
    ASSERT_NE (s.autoGainWindow.get(), nullptr);
    EXPECT_GT (shoot (*s.autoGainWindow->getContentComponent(), "autogain-window").getSize(), 0);
}

TEST_F (Tandem2ScreenshotTest, PowerCycleWindow)
{
    auto& s = liveScreen();
    PowerCycleComponent::tickCounter = 0;
    auto* w = new PowerCycleWindow (&s, 1,
                                    "Turning on macOS streaming mode\nwill restart your VARSEL USB device.\n"
                                    "All current settings will be preserved.\nDo you want to continue?");
    window = w;
    for (int i = 0; i < 20; ++i)
        w->content->timerCallback();
    EXPECT_GT (shoot (*w->content, "powercycle-waiting").getSize(), 0);
    for (int i = 0; i < 20; ++i)
        w->content->timerCallback();
    EXPECT_GT (shoot (*w->content, "powercycle-asking").getSize(), 0);
}

TEST_F (Tandem2ScreenshotTest, FirmwareNotice)
{
    zsim::control::setDfuMode (serial, true);
    auto d = openUnitAllowingDfu();
    Tandem2Component s (d.get(), false);
    EXPECT_GT (shoot (s, "firmware-notice").getSize(), 0);
}

} // namespace
