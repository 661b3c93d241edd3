// Renders the four processing panels with live-looking values into PNG files in the build
// folder, at normal and double resolution, for a person to look at.
#include "ProcessingTestSupport.h"

#include <controls/processing/Ducker.h>
#include <controls/processing/Dynamics.h>
#include <controls/processing/Equalizer.h>

#include <cmath>

namespace
{

using namespace zt::test;
using namespace varsel::component;

class ProcessingGallery : public SimulatedScreenTest
{
protected:
    void setAll (const juce::String& group, std::initializer_list<std::pair<const char*, juce::var>> values)
    {
        for (const auto& [name, v] : values)
            setAt (group + "/" + name, v);
    }

    // A moving signal, one sample every 20 ms, stamped before `now`: 7.6 s, a little more
    // than the 588 px graph shows, so the traces reach its left edge.
    template <typename Add>
    static void fillHistory (juce::uint32 now, Add add)
    {
        for (int i = 380; i >= 0; --i)
        {
            const float t = (float) i * 0.02f;
            const float envelope = 0.5f + 0.5f * std::sin (t * 1.7f);
            const float level = -44.0f + 30.0f * envelope + 4.0f * std::sin (t * 23.0f);
            add (now - (juce::uint32) i * 20u, level);
        }
    }

    void render (juce::Component& panel, const juce::String& name)
    {
        const juce::File folder (ZT_GALLERY_DIR);
        folder.createDirectory();
        for (float scale : { 1.0f, 2.0f })
        {
            const auto file = folder.getChildFile (name + (scale > 1.0f ? "@2x" : "") + ".png");
            const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, scale);
            file.deleteFile();
            {
                juce::FileOutputStream out (file);
                ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
                juce::PNGImageFormat png;
                ASSERT_TRUE (png.writeImageToStream (image, out));
            }
            const auto written = juce::ImageFileFormat::loadFrom (file);
            ASSERT_TRUE (written.isValid());
            EXPECT_EQ (written.getWidth(), juce::roundToInt (945 * scale));
            EXPECT_EQ (written.getHeight(), juce::roundToInt (593 * scale));
        }
    }

    const juce::uint32 now = 1000000;
};

TEST_F (ProcessingGallery, EqualizerWithFourActiveBands)
{
    EqualizerComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    const juce::String eq ("Input1/Equalizer");
    setAll (eq, { { "Active", true }, { "Gain", 2.0 }, { "InLevel", -14.0 }, { "OutLevel", -11.0 } });
    struct Band { int type; int frequency; double gain, q; };
    const Band bands[] = { { 3, 80, 0.0, 0.7 }, { 2, 400, -4.0, 1.2 }, { 2, 2500, 5.0, 2.0 }, { 1, 8000, 3.0, 0.8 } };
    for (int n = 1; n <= 4; ++n)
    {
        const auto& b = bands[n - 1];
        setAll (eq + "/Channel" + juce::String (n),
                { { "Enabled", true }, { "Type", b.type }, { "Frequency", b.frequency }, { "Gain", b.gain }, { "Q", b.q } });
    }
    auto& point = *panel.graph.points[2];
    point.showTip();

    ASSERT_EQ (panel.graph.readParameters().sampleRate, 48000.0);
    render (panel, "equalizer");
    EXPECT_EQ (panel.graph.curve.points.size(), 256u);
}

TEST_F (ProcessingGallery, CompressorWithMovingHistory)
{
    CompressorComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    setAll ("Input1/Compressor", { { "Active", true }, { "Threshold", -24.0 }, { "Ratio", 4.0 }, { "Attack", 12 }, { "Release", 240 },
                                   { "Makeup", 4.0 }, { "InLevel", -16.0 }, { "Gain", -5.0 } });
    panel.graph.clock = [this] { return now; };
    fillHistory (now, [&panel] (juce::uint32 t, float level) {
        panel.graph.input.add (t, level);
        panel.graph.trace.add (t, -juce::jmax (0.0f, (level + 24.0f) * 0.75f));
    });
    render (panel, "compressor");
}

TEST_F (ProcessingGallery, ExpanderWithMovingHistory)
{
    ExpanderComponent panel (&screen->input1, screen.get());
    screen->bind (panel);
    setAll ("Input1/Expander", { { "Active", true }, { "Threshold", -36.0 }, { "Ratio", 2 }, { "Reduction", 24.0 }, { "Attack", 5 },
                                 { "Release", 320 }, { "InLevel", -40.0 }, { "Gain", -8.0 } });
    panel.graph.clock = [this] { return now; };
    fillHistory (now, [&panel] (juce::uint32 t, float level) {
        panel.graph.input.add (t, level);
        panel.graph.trace.add (t, level < -36.0f ? level - juce::jmin (24.0f, (-36.0f - level)) : level);
    });
    render (panel, "expander");
}

TEST_F (ProcessingGallery, DuckerWithMovingHistory)
{
    DuckerComponent panel (&screen->auxIn, screen.get(), 1);
    screen->bind (panel);
    setAll ("AuxIn/Ducker", { { "Active", true }, { "Threshold", -30.0 }, { "GainReduction", 12.0 }, { "Attack", 20 }, { "Release", 500 },
                              { "DuckerButtons", 3 }, { "InLevel", -22.0 }, { "Gain", -9.0 }, { "LeftLevel", -18.0 },
                              { "RightLevel", -20.0 } });
    panel.graph.clock = [this] { return now; };
    fillHistory (now, [&panel] (juce::uint32 t, float level) {
        const float gain = level > -30.0f ? -12.0f : 0.0f;
        panel.graph.key.add (t, level);
        panel.graph.second.add (t, gain);
        panel.graph.third.add (t, gain - 16.0f + 2.0f * std::sin ((float) t * 0.013f));
    });
    render (panel, "ducker");
}

} // namespace
