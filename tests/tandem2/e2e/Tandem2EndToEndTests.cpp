// The program with a simulated TANDEM 2: what the user does on the two-channel screen
// reaches the unit, and what the unit does shows on the screen.

#include "app/e2e/E2eHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using zt::e2e::E2eHarness;
using namespace std::chrono_literals;
namespace ctl = zsim::control;
using Commands = std::vector<std::uint16_t>;

constexpr int width = 773, height = 396;
constexpr int micGain = 0, micMute = 2, micExpander = 7, micCompressor = 9, instExpander = 16, instCompressor = 18;

// Points of the screen's natural layout.
constexpr int gainKnobX = 97, gainKnobY = 214;      // microphone gain knob
constexpr int micMuteX = 67, micMuteY = 344;        // microphone "MUTE", beside its text
constexpr int denoiseX = 63, denoiseY = 316;        // microphone "Denoise"
constexpr int instClipX = 188, instClipY = 126;     // instrument clip mark
constexpr int instMeterX = 188, instMeterY = 300;   // low part of the instrument meter
constexpr int sampleRateX = 650, sampleRateY = 25;  // the sample-rate selector

const std::string denoiseTitle = "Denoise";

std::uint8_t setting (const std::string& serial, int offset) { return ctl::recordBytes (serial, 0)->at ((size_t) offset); }

int gainRaw (const std::string& serial)
{
    const auto s = *ctl::recordBytes (serial, 0);
    return (std::int16_t) (s[micGain] | s[micGain + 1] << 8);
}

struct Rgb
{
    int r, g, b;
};

Rgb colourAt (E2eHarness& h, int x, int y)
{
    const auto p = h.pixel (x, y).value_or (0);
    return { int (p >> 16 & 0xFF), int (p >> 8 & 0xFF), int (p & 0xFF) };
}

bool reddish (Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; }

class Tandem2EndToEnd : public ::testing::Test
{
protected:
    // A TANDEM 2 on the bus and the program showing its screen, without the intro tour.
    void start (const std::function<void (const std::string&)>& prepareUnit = {})
    {
        serial = h.plugTandem2();
        if (prepareUnit)
            prepareUnit (serial);
        std::filesystem::create_directories (h.programFolder());
        std::ofstream (h.programFolder() / "Zentrop.settings")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
               "  <VALUE name=\"general.onboardingDidNotRunYet\" val=\"0\"/>\n"
               "  <VALUE name=\"general.automaticUpdates\" val=\"0\"/>\n</PROPERTIES>\n";
        ASSERT_TRUE (h.startProgram());
        ASSERT_TRUE (h.waitForWindowSize (width, height)) << h.programOutput();
    }

    // Does the action again when a busy display lost it (nothing happened within a while).
    bool retryUntil (const std::function<void()>& action, const std::function<bool()>& happened)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            action();
            if (h.waitUntil (happened, 8s))
                return true;
        }
        return false;
    }

    // The denoise window opens at its own size (945 x 593), centred over the screen.
    void expectMeasurementWindow()
    {
        EXPECT_TRUE (h.waitForWindowOfSize (denoiseTitle, 945, 593)) << h.shownWindowTitles();
        EXPECT_TRUE (h.isCentredOverProgramWindow (denoiseTitle)) << h.shownWindowTitles();
    }

    E2eHarness h;
    std::string serial;
};

TEST_F (Tandem2EndToEnd, GainKnobMuteMetersAndClipMarkFollowTheUnit)
{
    ASSERT_NO_FATAL_FAILURE (start ([] (const std::string& s) {
        ctl::setSignal (s, 0, -60.0);
        ctl::setSignal (s, 1, -90.0);
    }));
    const int before = gainRaw (serial);

    ASSERT_TRUE (retryUntil ([&] { h.drag (gainKnobX, gainKnobY, gainKnobX, gainKnobY - 60); }, [&] { return gainRaw (serial) > before; }));
    const double db = gainRaw (serial) / 256.0;
    EXPECT_GT (db, 0.0);
    EXPECT_LE (db, 72.0);

    ASSERT_FALSE (reddish (colourAt (h, micMuteX, micMuteY)));
    ctl::editRecord (serial, 0, micMute, { 1 });
    EXPECT_TRUE (h.waitUntil ([&] { return reddish (colourAt (h, micMuteX, micMuteY)); }, 15s));

    const auto unlitMeter = colourAt (h, instMeterX, instMeterY);
    ASSERT_FALSE (reddish (colourAt (h, instClipX, instClipY)));
    ctl::setSignal (serial, 1, 3.0);
    EXPECT_TRUE (h.waitUntil ([&] { return reddish (colourAt (h, instClipX, instClipY)); }, 15s));
    EXPECT_TRUE (h.waitUntil ([&] { return colourAt (h, instMeterX, instMeterY).g > unlitMeter.g + 60; }, 15s));
    h.screenshot ("tandem2-live");
}

TEST_F (Tandem2EndToEnd, PassedDenoiseMeasurementLeavesDenoiseOnAndEndsTheMeasurementMode)
{
    ASSERT_NO_FATAL_FAILURE (start ([] (const std::string& s) { ctl::setMeasurementOutcome (s, ctl::MeasurementOutcome::pass); }));
    ctl::clearReceivedCommands (serial);

    ASSERT_TRUE (h.clickUntil (denoiseX, denoiseY, [&] { return ! ctl::receivedCommands (serial).empty(); }));
    EXPECT_TRUE (h.waitUntil ([&] { return ctl::receivedCommands (serial) == Commands { 4, 6, 5 }; }, 20s))
        << "received " << ctl::receivedCommands (serial).size() << " commands";
    EXPECT_TRUE (h.waitUntil ([&] { return setting (serial, micExpander) == 1; }));
    h.screenshot ("tandem2-denoise-passed");
}

TEST_F (Tandem2EndToEnd, FailedDenoiseMeasurementIsClosedByTheUserAndLeavesDenoiseOff)
{
    ASSERT_NO_FATAL_FAILURE (start ([] (const std::string& s) { ctl::setMeasurementOutcome (s, ctl::MeasurementOutcome::fail); }));
    ctl::clearReceivedCommands (serial);

    ASSERT_TRUE (h.clickUntil (denoiseX, denoiseY, [&] { return ! ctl::receivedCommands (serial).empty(); }));
    ASSERT_TRUE (h.waitUntil ([&] { return ctl::receivedCommands (serial) == Commands { 4, 6 }; }));
    expectMeasurementWindow();
    std::this_thread::sleep_for (3s); // the window's polls see the verdict
    h.screenshotOf (denoiseTitle, "tandem2-denoise-failed");

    // The window's "Close" is centred 465 rows down.
    EXPECT_TRUE (h.clickUntilIn (denoiseTitle, 945 / 2, 465 + 15, [&] { return ctl::receivedCommands (serial) == Commands { 4, 6, 5 }; }))
        << "received " << ctl::receivedCommands (serial).size() << " commands";
    EXPECT_EQ (setting (serial, micExpander), 0);
    h.screenshot ("tandem2-denoise-failed-closed");
}

TEST_F (Tandem2EndToEnd, NinetySixKilohertzSwitchesDenoiseAndCompressorOffAndCoversThem)
{
    ASSERT_NO_FATAL_FAILURE (start ([] (const std::string& s) {
        for (int offset : { micExpander, micCompressor, instExpander, instCompressor })
            ctl::editRecord (s, 0, (std::uint16_t) offset, { 1 });
    }));
    const auto denoiseOn = colourAt (h, denoiseX, denoiseY);

    // The selector takes the arrow keys once it has the focus; a key alone does not always
    // reach it, so the click that gives the focus comes again until the unit follows.
    const auto stepSampleRate = [&] (const char* key, std::uint32_t rate) {
        return retryUntil (
            [&] {
                h.click (sampleRateX, sampleRateY);
                h.pressKey ("Escape");
                h.pressKey (key);
            },
            [&] { return ctl::unit (serial)->sampleRate == rate; });
    };
    ASSERT_TRUE (stepSampleRate ("Down", 96000u));
    EXPECT_TRUE (h.waitUntil ([&] {
        return setting (serial, micExpander) == 0 && setting (serial, micCompressor) == 0 && setting (serial, instExpander) == 0
               && setting (serial, instCompressor) == 0;
    }));
    std::this_thread::sleep_for (300ms);
    const auto covered = colourAt (h, denoiseX, denoiseY);
    EXPECT_NE (covered.g, denoiseOn.g);
    h.screenshot ("tandem2-96k");

    ASSERT_TRUE (stepSampleRate ("Up", 48000u));
    EXPECT_TRUE (h.waitUntil ([&] {
        const auto c = colourAt (h, denoiseX, denoiseY);
        return c.r != covered.r || c.g != covered.g || c.b != covered.b;
    }));
    EXPECT_EQ (setting (serial, micExpander), 0) << "nothing is switched back on";
    h.screenshot ("tandem2-48k-after-96k");
}

} // namespace
