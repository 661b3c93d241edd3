// Edits made in the processing windows reach the simulated unit's records at the next sync.
#include "ProcessingTestSupport.h"

#include <controls/processing/Dynamics.h>
#include <controls/processing/Equalizer.h>
#include <device/Tandem6Records.h>

#include <cmath>
#include <cstddef>

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace api = VSL::Tandem6::APIv1;

constexpr std::uint8_t dspRecord = 13;

int u16At (const std::vector<std::uint8_t>& record, std::size_t offset)
{
    return record.at (offset) | record.at (offset + 1) << 8;
}

int i16At (const std::vector<std::uint8_t>& record, std::size_t offset)
{
    return static_cast<std::int16_t> (u16At (record, offset));
}

class ProcessingWindowsOnTheUnit : public SimulatedScreenTest
{
protected:
    std::vector<std::uint8_t> dsp() { return *zsim::control::recordBytes (serial, dspRecord); }
};

TEST_F (ProcessingWindowsOnTheUnit, DraggingBandOnesHandleChangesTheUnitsBandAfterTheNextSync)
{
    constexpr std::size_t band = offsetof (api::iface_dsp_tweaking_t, eqtweak) + offsetof (api::eq_band_t, freq_hz);
    constexpr std::size_t gain = offsetof (api::iface_dsp_tweaking_t, eqtweak) + offsetof (api::eq_band_t, gain_db);

    auto* window = new EqualizerPluginWindow ("Input 1", &screen->input1, screen.get());
    screen->input1.window = window;
    screen->bind (*window);
    auto& panel = dynamic_cast<EqualizerComponent&> (*window->getContentComponent());
    auto& point = *panel.graph.points[0];
    const auto before = dsp();

    const auto centre = point.getBounds().getCentre() + juce::Point<int> (-60, -50);
    point.mouseDown (mouseEvent (point, { 14.0f, 14.0f }, { 14.0f, 14.0f }));
    point.mouseDrag (mouseEvent (point, { -46.0f, -36.0f }, { 14.0f, 14.0f }));
    point.mouseUp (mouseEvent (point, { -46.0f, -36.0f }, { 14.0f, 14.0f }));
    drainMessages();
    EXPECT_EQ (dsp(), before) << "nothing is sent before the sync";

    screen->tick();
    const auto after = dsp();
    const double f = std::pow (10.0, std::log10 (20.0) + 3.0 * centre.x / 619.0);
    const double g = -20.0 + 40.0 * (329.0 - centre.y) / 329.0;
    EXPECT_NE (u16At (after, band), u16At (before, band));
    EXPECT_NEAR (u16At (after, band), f, 1.0);
    EXPECT_NEAR (i16At (after, gain) / 256.0, g, 1.0 / 256.0);
}

TEST_F (ProcessingWindowsOnTheUnit, DraggingTheCompressorsThresholdChangesTheUnitsThresholdAfterTheNextSync)
{
    constexpr std::size_t threshold = offsetof (api::iface_dsp_tweaking_t, ctweak) + offsetof (api::compressor_tweak_t, thrdb);

    auto* window = new CompressorPluginWindow ("Input 1", &screen->input1, screen.get());
    screen->input1.window = window;
    screen->bind (*window);
    auto& panel = dynamic_cast<CompressorComponent&> (*window->getContentComponent());
    auto& handle = panel.thresholdHandle;
    const auto before = dsp();

    const auto thumb = handle.getThumbRectangle().getCentre().toFloat();
    handle.mouseDown (mouseEvent (handle, thumb, thumb));
    handle.mouseDrag (mouseEvent (handle, thumb + juce::Point<float> (0.0f, 80.0f), thumb));
    handle.mouseUp (mouseEvent (handle, thumb + juce::Point<float> (0.0f, 80.0f), thumb));
    screen->tick();

    const auto after = dsp();
    const double shown = (double) valueAt ("Input1/Compressor/Threshold");
    EXPECT_NE (i16At (after, threshold), i16At (before, threshold));
    EXPECT_NEAR (i16At (after, threshold) / 256.0, shown, 1.0 / 256.0);
    EXPECT_LT (i16At (after, threshold), i16At (before, threshold)) << "dragged down, the threshold fell";
}

} // namespace
