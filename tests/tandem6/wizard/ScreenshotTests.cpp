// Renders every page of the wizard, at normal and double resolution, into PNG files in
// the build folder for a person to look at.
#include "WizardDesk.h"

namespace
{

using namespace zt::test;
using namespace varsel::component::tandem6;
using W = AutoSetupBaseComponent;

void save (juce::Component& c, const juce::String& name)
{
    const juce::File folder (ZT_WIZARD_SCREENSHOT_DIR);
    ASSERT_TRUE (folder.createDirectory().wasOk());
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
        const auto file = folder.getChildFile (name + (scale > 1.0f ? "@2x" : "") + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
}

TEST_F (WizardTest, ScreenshotsOfEveryPage)
{
    zsim::control::setSignal (serial, 0, -45.6);
    auto& w = open();
    screen->ticks (2);
    const char* names[] = { "0-connect", "1-advanced-or-basic", "2-sing-or-talk", "3-low-cut", "4-sound-test",
                            "5-compressor", "6-expander", "7-ambient-noise", "8-confirmation-advanced" };
    w.advancedMode = true;
    for (int i = 0; i < W::pageCount; ++i)
    {
        w.goToPage (i);
        screen->tick();
        save (w, names[i]);
    }

    w.advancedMode = false;
    zsim::control::setSignal (serial, 0, -90.0);
    w.goToPage (W::soundTestPage);
    auto& test = page<AutoSetupSoundTestPanel>();
    click (test.startButton);
    screen->ticks (5);
    nowMs += 6200;
    test.countdown.timerCallback();
    save (w, "4-sound-test-running");

    runOut (test, 9.0f);
    ASSERT_EQ (w.currentPage, W::soundTestPage);
    save (w, "4-sound-test-no-signal");

    zsim::control::setSignal (serial, 0, -45.6);
    click (test.startButton);
    runOut (test, 15.0f);
    screen->tick();
    save (w, "8-confirmation-basic");
}

} // namespace
