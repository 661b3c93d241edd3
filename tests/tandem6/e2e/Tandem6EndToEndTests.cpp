// The real program showing a simulated TANDEM 6: clicks and hardware-side changes reach the
// other side within a few ticks. Results are read from the simulated unit's records.
#include "e2e/E2eHarness.h"

#include <device/Tandem6Records.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace
{

namespace ctl = zsim::control;
using zt::e2e::E2eHarness;
using Settings = VSL::Tandem6::APIv1::iface_settings_t;

constexpr std::size_t phantomOffset = offsetof (Settings, gen.phantom_power);

// Natural coordinates on the six-channel screen.
constexpr int phantom1X = 29, phantom1Y = 305;
constexpr int clipMarkX = 79, clipMarkY = 493;
// Input 1's meter at -12 dBFS.
constexpr int meterX = 79, meterY = 530;
// The header's settings button and the window it opens.
constexpr int settingsX = 1264, settingsY = 33;
const std::string settingsTitle = "Settings";

int byteOf (const std::string& serial, std::uint8_t record, std::size_t offset)
{
    const auto bytes = ctl::recordBytes (serial, record);
    return bytes && bytes->size() > offset ? (*bytes)[offset] : -1;
}

int brightness (std::uint32_t rgb)
{
    return (int) ((rgb >> 16) & 0xFF) + (int) ((rgb >> 8) & 0xFF) + (int) (rgb & 0xFF);
}

// The drop-down menus of the header open below their selectors, their first row at y 64.
// A row is mid grey, darker while it is highlighted; the screen there is nearly black.
constexpr int menuFirstRowY = 64;

bool isMenuGrey (std::optional<std::uint32_t> rgb, int low, int high)
{
    if (! rgb)
        return false;
    const int r = (int) ((*rgb >> 16) & 0xFF), g = (int) ((*rgb >> 8) & 0xFF), b = (int) (*rgb & 0xFF);
    return r == g && g == b && r >= low && r <= high;
}

// Opens a drop-down menu and picks an item, until `done` holds. `edgeX` is a point of the
// menu's rows right of their text.
//
// A menu takes no click in the first quarter second after it is made. On a busy machine the
// program takes the opening click late and the pick right after it, so every step waits
// until the screen shows the one before: the menu, then the item highlighted under the
// pointer. A menu left open by a pick that did not take is closed first.
bool pickFromMenu (E2eHarness& h, int openX, int openY, int itemX, int itemY, int edgeX, const std::function<bool()>& done,
                   const std::function<void()>& whenOpen = {})
{
    using std::chrono::milliseconds;
    const auto menuShown = [&] { return isMenuGrey (h.pixel (edgeX, menuFirstRowY), 50, 75); };
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        if (menuShown())
        {
            h.pressKey ("Escape");
            if (! E2eHarness::waitUntil ([&] { return ! menuShown(); }, milliseconds (2000)))
            {
                h.click (550, 33); // the empty middle of the header
                E2eHarness::waitUntil ([&] { return ! menuShown(); }, milliseconds (3000));
            }
        }
        h.click (openX, openY);
        if (! E2eHarness::waitUntil (menuShown, milliseconds (5000)))
            continue;
        std::this_thread::sleep_for (milliseconds (400));
        if (attempt == 0 && whenOpen)
            whenOpen();
        h.move (itemX, itemY);
        E2eHarness::waitUntil ([&] { return isMenuGrey (h.pixel (edgeX, itemY), 50, 60); }, milliseconds (3000));
        h.click (itemX, itemY);
        if (E2eHarness::waitUntil (done, milliseconds (8000)))
            return true;
    }
    return false;
}

class Tandem6EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serial = h.plugTandem6();
        // A person who has seen the intro tour: a tour that opens after a click meant to
        // skip it (a busy machine shows it late) would take every click of the test.
        std::filesystem::create_directories (h.programFolder());
        std::ofstream (h.programFolder() / "Zentrop.settings")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
               "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n</PROPERTIES>\n";
        ASSERT_TRUE (h.startProgram());
        ASSERT_TRUE (h.waitForWindowSize (1304, 730));
        h.move (650, 720);
    }

    E2eHarness h;
    std::string serial;
};

TEST_F (Tandem6EndToEnd, PhantomSwitchReachesTheUnitAndFollowsTheHardware)
{
    ASSERT_EQ (byteOf (serial, 0, phantomOffset), 0);
    const auto off = h.pixel (phantom1X + 8, phantom1Y);
    EXPECT_TRUE (h.clickUntil (phantom1X, phantom1Y, [&] { return byteOf (serial, 0, phantomOffset) == 1; }));
    h.move (650, 720);
    h.screenshot ("tandem6-phantom-on");

    ctl::editRecord (serial, 0, phantomOffset, { 0 });
    EXPECT_TRUE (h.waitUntil ([&] { return h.pixel (phantom1X + 8, phantom1Y) == off; }, std::chrono::milliseconds (15000)));
    ctl::editRecord (serial, 0, phantomOffset, { 1 });
    EXPECT_TRUE (h.waitUntil ([&] { return h.pixel (phantom1X + 8, phantom1Y) != off; }, std::chrono::milliseconds (15000)));
}

TEST_F (Tandem6EndToEnd, ChosenSampleRateReachesTheUnitAndStays)
{
    ASSERT_EQ (ctl::unit (serial)->sampleRate, 48000u);
    // The menu opens under the selector: 44.1, 48 and 96 kHz, 27 pixels apart.
    EXPECT_TRUE (pickFromMenu (h, 1176, 33, 1150, 118, 1225, [&] { return ctl::unit (serial)->sampleRate == 96000u; },
                               [&] { h.screenshot ("tandem6-sample-rate-menu"); }));
    std::this_thread::sleep_for (std::chrono::milliseconds (500));
    EXPECT_EQ (ctl::unit (serial)->sampleRate, 96000u);
    h.screenshot ("tandem6-sample-rate-96k");
}

TEST_F (Tandem6EndToEnd, SignalRaisesTheMeterAndLightsTheClipMarkPastFullScale)
{
    ctl::setSignal (serial, 0, -50.0);
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    const int quiet = brightness (h.pixel (meterX, meterY).value_or (0));
    const int clipOff = brightness (h.pixel (clipMarkX, clipMarkY).value_or (0));

    ctl::setSignal (serial, 0, -6.0);
    EXPECT_TRUE (h.waitUntil ([&] { return brightness (h.pixel (meterX, meterY).value_or (0)) > quiet + 60; }, std::chrono::milliseconds (15000)));
    ctl::setSignal (serial, 0, 3.0);
    EXPECT_TRUE (h.waitUntil ([&] {
        const auto rgb = h.pixel (clipMarkX, clipMarkY).value_or (0);
        return ((rgb >> 16) & 0xFF) > 200 && brightness (rgb) != clipOff;
    }, std::chrono::milliseconds (2000)));
    h.screenshot ("tandem6-clipping");
}

TEST_F (Tandem6EndToEnd, UnpluggingAuxShowsTheConnectPicture)
{
    // The body of the jack-plug picture in the middle of the aux strip; strip background
    // there while the controls show.
    const auto connectPictureShown = [&] { return brightness (h.pixel (276 + 78, 99 + 126).value_or (0)) > 250; };
    EXPECT_TRUE (connectPictureShown());
    ctl::setAuxConnected (serial, true);
    EXPECT_TRUE (h.waitUntil ([&] { return ! connectPictureShown(); }, std::chrono::milliseconds (15000)));
    h.screenshot ("tandem6-aux-plugged");
    ctl::setAuxConnected (serial, false);
    EXPECT_TRUE (h.waitUntil (connectPictureShown, std::chrono::milliseconds (15000)));
    h.screenshot ("tandem6-aux-unplugged");
}

TEST_F (Tandem6EndToEnd, OverwriteInputOneTwoInTheSettingsPutsMixAOnUsbInputOneTwo)
{
    using Mixer = VSL::Tandem6::APIv1::iface_mixer_t;
    ASSERT_EQ (byteOf (serial, 2, offsetof (Mixer, in12_mapping)), 0);
    const auto lit = [this] (int x, int y) {
        return [this, x, y] { return brightness (h.pixelIn (settingsTitle, x, y).value_or (0)) > 300; };
    };
    // The settings window opens at its own size, centred over the screen: the "General"
    // header shows first, the section's switches once it is open.
    ASSERT_TRUE (h.clickUntil (settingsX, settingsY, lit (398, 79))) << "the settings window; shown: " << h.shownWindowTitles();
    EXPECT_TRUE (h.waitForWindowOfSize (settingsTitle, 900, 550)) << h.shownWindowTitles();
    EXPECT_TRUE (h.isCentredOverProgramWindow (settingsTitle)) << h.shownWindowTitles();
    ASSERT_TRUE (h.clickUntilIn (settingsTitle, 100, 79, lit (385, 250))) << "the General section";
    EXPECT_TRUE (h.clickUntilIn (settingsTitle, 393, 295, [&] { return byteOf (serial, 2, offsetof (Mixer, in12_mapping)) == 4; }))
        << "Overwrite input 1/2";
    h.screenshotOf (settingsTitle, "tandem6-settings-overwrite-on");
    h.clickIn (settingsTitle, 100, 517); // "Channel mapping info"
    std::this_thread::sleep_for (std::chrono::milliseconds (500));
    h.screenshotOf (settingsTitle, "tandem6-settings-mapping-mix-a");
}

TEST_F (Tandem6EndToEnd, EqualizerWindowOpensAtItsSizeOverTheScreen)
{
    // Input 1's "Equalizer" button: the strip stands at (0, 99), the button at (35, 333, 95, 21) in it.
    const std::string title = "Equalizer - Input 1";
    ASSERT_TRUE (h.clickUntil (82, 442, [&] { return h.findWindow (title).has_value(); })) << h.shownWindowTitles();
    EXPECT_TRUE (h.waitForWindowOfSize (title, 945, 593)) << h.shownWindowTitles();
    EXPECT_TRUE (h.isCentredOverProgramWindow (title)) << h.shownWindowTitles();
    std::this_thread::sleep_for (std::chrono::milliseconds (500));
    h.screenshotOf (title, "tandem6-equalizer-input-1");
}

TEST_F (Tandem6EndToEnd, LoadingASavedPresetPutsTheUnitBack)
{
    // The menu under the preset selector: the presets, then Save, Delete and "+ Add new",
    // which moves down one row (27 pixels) per preset.
    const auto presetSaved = [&] (const std::string& name) {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it (h.documentsFolder(), error), end; it != end; it.increment (error))
            if (it->path().filename().string().rfind (name + ".", 0) == 0)
                return true;
        return false;
    };
    // The name field shows a light frame while it takes typing. On a busy machine the menu
    // and then the field can come late: typing before the field is there would lose keys.
    const auto editorShown = [&] { return brightness (h.pixel (850, 20).value_or (0)) > 350; };
    const auto saveAs = [&] (int presets, const std::string& name) {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            const auto shot = "tandem6-preset-save-" + name + "-" + std::to_string (attempt);
            // A field that came only after the last attempt gave up takes the name as well.
            if (! editorShown() && ! pickFromMenu (h, 880, 33, 815, 119 + 27 * presets, 980, editorShown) // "+ Add new"
                && ! h.waitUntil (editorShown, std::chrono::milliseconds (5000)))
            {
                h.screenshot (shot + "-no-field");
                continue;
            }
            h.move (850, 33); // over the field itself
            h.typeText (name);
            h.pressKey ("Return");
            if (h.waitUntil ([&] { return presetSaved (name); }, std::chrono::milliseconds (5000)))
                return true;
            h.screenshot (shot + "-not-saved");
            h.pressKey ("Escape");
        }
        return false;
    };
    ASSERT_TRUE (saveAs (0, "live")) << "shown: " << h.shownWindowTitles() << "\n" << h.programOutput();
    ASSERT_TRUE (h.clickUntil (phantom1X, phantom1Y, [&] { return byteOf (serial, 0, phantomOffset) == 1; }));
    ASSERT_TRUE (saveAs (1, "loud")) << "shown: " << h.shownWindowTitles() << "\n" << h.programOutput();

    // "live", the first row.
    EXPECT_TRUE (pickFromMenu (h, 880, 33, 815, 63, 980, [&] { return byteOf (serial, 0, phantomOffset) == 0; },
                               [&] { h.screenshot ("tandem6-preset-menu-two-presets"); }));
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    EXPECT_EQ (byteOf (serial, 0, phantomOffset), 0);
    h.screenshot ("tandem6-preset-loaded");
}

} // namespace
