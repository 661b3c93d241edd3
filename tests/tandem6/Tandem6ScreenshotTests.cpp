// Renders the six-channel screen, its settings sections, the tour and the firmware notice
// into PNG files in the build folder, for a person to look at.
#include "ScreenFixture.h"

#include <tandem6/SettingsComponent_Tandem6.h>

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;

void writePng (juce::Component& c, const juce::String& name, float scale)
{
    const auto folder = juce::File (ZT_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (png.writeImageToStream (image, out));
}

class Tandem6ScreenshotTest : public Tandem6ScreenTest
{
};

TEST_F (Tandem6ScreenshotTest, WholeScreenAtNormalAndDoubleResolution)
{
    plugUnit();
    zsim::control::setAuxConnected (serial, true);
    zsim::control::setSignal (serial, 0, -6.0);
    zsim::control::setSignal (serial, 1, -30.0);
    makeScreen();
    for (int i = 0; i < 5; ++i)
        tick();
    writePng (*screen, "tandem6-screen", 1.0f);
    writePng (*screen, "tandem6-screen@2x", 2.0f);
}

TEST_F (Tandem6ScreenshotTest, TourFirstPageAndFirmwareNotice)
{
    plugUnit();
    makeScreen (false);
    writePng (*screen, "tandem6-tour-page1", 1.0f);
    screen->showTourStep (2);
    writePng (*screen, "tandem6-tour-page2", 1.0f);
    screen.reset();
    device.reset();
    zsim::control::clearBus();
    plugUnit ({ 2, 2, 4 });
    makeScreen();
    writePng (*screen, "tandem6-firmware-notice", 1.0f);
}

TEST_F (Tandem6ScreenshotTest, SettingsSections)
{
    plugUnit();
    makeScreen();
    screen->header.openSettingsWindow();
    drainMessages();
    auto& content = *dynamic_cast<SettingsComponent_Tandem6*> (screen->header.settingsWindow->getContentComponent());
    writePng (content, "tandem6-settings", 1.0f);
    content.expandSection (0);
    writePng (content, "tandem6-settings-general", 1.0f);
    content.expandSection (1);
    writePng (content, "tandem6-settings-mapping", 1.0f);
    writePng (content, "tandem6-settings-mapping@2x", 2.0f);
}

} // namespace
