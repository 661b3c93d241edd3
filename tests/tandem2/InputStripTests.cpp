// The two input strips of the two-channel screen as a person sees them: what the
// auto-gain button draws and the captions in the user's language. Pictures of both
// strips at rest go into the build folder.

#include "ScreenFixture.h"

#include <controls/Artwork.h>

namespace
{

using namespace varsel::component::tandem2;
using zt::test::drainMessages;
using zt::test::shotsFolder;

juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
}

void save (const juce::Image& image, const juce::String& name)
{
    const auto file = shotsFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

// Pixels of the area in which the two images differ by more than a rounding step.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto apart = [] (juce::uint8 u, juce::uint8 v) { return std::abs ((int) u - (int) v) > 2; };
            if (apart (p.getRed(), q.getRed()) || apart (p.getGreen(), q.getGreen()) || apart (p.getBlue(), q.getBlue()))
                ++count;
        }
    return count;
}

class InputStripTest : public zt::test::ScreenTest
{
protected:
    void TearDown() override
    {
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        ScreenTest::TearDown();
    }
};

TEST_F (InputStripTest, AutoGainIconIsDrawnAtRestWhateverTheButtonsToggleState)
{
    auto& s = makeScreen();
    tick (2);
    const juce::Rectangle<int> slot (37, 159, 19, 21);
    const auto icon = varsel::artwork::picture ("t2_autogain");
    ASSERT_FALSE (icon.isEmpty());

    const struct
    {
        InputChannelPanel* strip;
        const char* name;
    } strips[] = { { &s.microphoneStrip, "input-strip-microphone" }, { &s.instrumentStrip, "input-strip-instrument" } };

    for (const auto& c : strips)
    {
        auto& button = c.strip->autoGainButton;
        ASSERT_EQ (button.getBounds(), slot);
        save (snapshot (*c.strip), c.name);

        for (const bool on : { false, true })
        {
            button.setToggleState (on, juce::dontSendNotification);
            const auto shown = snapshot (*c.strip);
            button.setVisible (false);
            const auto bare = snapshot (*c.strip);
            button.setVisible (true);

            // What the strip must show in the slot: its background with the icon drawn over it.
            auto expected = bare.createCopy();
            {
                juce::Graphics g (expected);
                g.reduceClipRegion (slot);
                g.setOrigin (slot.getPosition());
                icon.draw (g, 1.0f, slot.withZeroOrigin().toFloat(), varsel::component::stretchToFit);
            }
            EXPECT_GT (differingPixels (bare, expected, slot), 20) << c.name << ": the icon has visible pixels";
            EXPECT_EQ (differingPixels (shown, expected, slot), 0) << c.name << (on ? " on" : " at rest");
        }
        button.setToggleState (false, juce::dontSendNotification);
    }
}

TEST_F (InputStripTest, StripCaptionsComeFromTheTranslationFile)
{
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
        "language: Test\n\"Clean\" = \"Clean-t\"\n\"Warm\" = \"Warm-t\"\n\"Vivid\" = \"Vivid-t\"\n"
        "\"Denoise\" = \"Denoise-t\"\n\"Comp\" = \"Comp-t\"\n\"MUTE\" = \"MUTE-t\"\n",
        false));
    auto& s = makeScreen();
    for (auto* strip : { &s.microphoneStrip, &s.instrumentStrip })
    {
        EXPECT_EQ (strip->cleanButton.caption, "Clean-t");
        EXPECT_EQ (strip->warmButton.caption, "Warm-t");
        EXPECT_EQ (strip->vividButton.caption, "Vivid-t");
        EXPECT_EQ (strip->denoiseButton.caption, "Denoise-t");
        EXPECT_EQ (strip->compressorButton.caption, "Comp-t");
        EXPECT_EQ (strip->muteButton.caption, "MUTE-t");
    }
    for (auto* strip : { &s.loopbackStrip, &s.speakerStrip, &s.headphoneStrip })
        EXPECT_EQ (strip->muteButton.caption, "MUTE-t");
}

} // namespace
