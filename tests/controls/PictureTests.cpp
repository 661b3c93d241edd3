#include "TestSupport.h"

#include <controls/Artwork.h>
#include <controls/ArtworkData.h>
#include <controls/MultiRes.h>

namespace
{

using varsel::component::MultiRes;

juce::Image solid (int w, int h, juce::Colour c)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), c);
    return image;
}

// Draws the set into a canvas at the given scale and reports the colour at the centre.
juce::Colour drawnCentre (const MultiRes& set, float scale, int placement)
{
    juce::Image canvas (juce::Image::ARGB, 80, 40, true);
    juce::Graphics g (canvas);
    set.draw (g, scale, { 0.0f, 0.0f, 80.0f, 40.0f }, placement);
    return canvas.getPixelAt (40, 20);
}

TEST (ControlsMultiRes, PicksTheDoubleImageFromDisplayScaleOnePointOne)
{
    const MultiRes set { solid (40, 20, juce::Colours::red), solid (80, 40, juce::Colours::blue) };
    EXPECT_EQ (set.width, 40);
    EXPECT_EQ (set.height, 20);

    struct Case { float scale; juce::Colour expected; };
    for (const auto& c : { Case { 1.0f, juce::Colours::red }, Case { 1.09f, juce::Colours::red },
                           Case { 1.1f, juce::Colours::blue }, Case { 1.25f, juce::Colours::blue } })
        EXPECT_EQ (drawnCentre (set, c.scale, varsel::component::stretchToFit), c.expected) << c.scale;
}

TEST (ControlsMultiRes, DoubleImageAloneGivesHalfItsSizeUntilANormalOneArrives)
{
    MultiRes set;
    set.setImage (solid (81, 41, juce::Colours::blue), 1);
    EXPECT_EQ (set.width, 40);
    EXPECT_EQ (set.height, 20);

    set.setImage (solid (30, 10, juce::Colours::red), 0);
    EXPECT_EQ (set.width, 30);
    EXPECT_EQ (set.height, 10);

    set.setImage (solid (5, 5, juce::Colours::green), 2);
    EXPECT_EQ (set.images.size(), 2u);
    EXPECT_EQ (set.width, 30);
}

TEST (ControlsMultiRes, MissingDoubleImageDrawsTheNormalOneAtEveryScale)
{
    const MultiRes set { solid (40, 20, juce::Colours::red), juce::Image() };
    EXPECT_EQ (drawnCentre (set, 2.0f, varsel::component::stretchToFit), juce::Colours::red);
    EXPECT_TRUE (MultiRes().isEmpty());
}

TEST (ControlsMultiRes, OpaqueImagesAreStoredWithoutAlphaAndTranslucentCornersKeepIt)
{
    auto cornered = solid (10, 10, juce::Colours::red);
    cornered.setPixelAt (9, 9, juce::Colours::transparentBlack);
    const MultiRes set { solid (10, 10, juce::Colours::red), cornered };
    EXPECT_EQ (set.images[0].getFormat(), juce::Image::RGB);
    EXPECT_EQ (set.images[1].getFormat(), juce::Image::ARGB);
}

TEST (ControlsMultiRes, DoNotResizeDrawsTheDoubleImageAtHalfItsPixelsCentred)
{
    const MultiRes set { solid (20, 10, juce::Colours::red), solid (40, 20, juce::Colours::blue) };
    juce::Image canvas (juce::Image::ARGB, 80, 40, true);
    {
        juce::Graphics g (canvas);
        set.draw (g, 2.0f, { 0.0f, 0.0f, 80.0f, 40.0f }, varsel::component::doNotResize);
    }
    // Logical 20 x 10 centred in 80 x 40: x 30..50, y 15..25.
    EXPECT_EQ (canvas.getPixelAt (31, 16), juce::Colours::blue);
    EXPECT_EQ (canvas.getPixelAt (48, 23), juce::Colours::blue);
    EXPECT_EQ (canvas.getPixelAt (28, 20).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (52, 20).getAlpha(), 0);
}

TEST (ControlsSnapToPixelGrid, ShrinksInwardToWholePhysicalPixels)
{
    const auto r = varsel::component::snapToPixelGrid ({ 0.3f, 0.3f, 10.0f, 5.0f }, 2.0f);
    EXPECT_FLOAT_EQ (r.getX(), 0.5f);
    EXPECT_FLOAT_EQ (r.getY(), 0.5f);
    EXPECT_FLOAT_EQ (r.getRight(), 10.0f);
    EXPECT_FLOAT_EQ (r.getBottom(), 5.0f);
}

TEST (ControlsArtwork, EveryPictureDecodesAtBothResolutionsWithDoubleTheSize)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto names = varsel::artwork::pictureNames();
    ASSERT_GT (names.size(), 40);
    for (const auto& name : names)
    {
        const auto set = varsel::artwork::picture (name.toRawUTF8());
        ASSERT_EQ (set.images.size(), 2u) << name;
        ASSERT_TRUE (set.images[0].isValid() && set.images[1].isValid()) << name;
        EXPECT_EQ (set.images[1].getWidth(), set.images[0].getWidth() * 2) << name;
        EXPECT_EQ (set.images[1].getHeight(), set.images[0].getHeight() * 2) << name;
    }
    for (const char* symbol : { "power", "mute", "link", "phase", "lowcut", "phantom", "settings", "window" })
        for (const auto& set : varsel::artwork::keyButton (symbol))
            EXPECT_FALSE (set.isEmpty()) << symbol;
}

// Number of pixels in which two images of equal size differ.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;
    return count;
}

TEST (ControlsArtwork, EverySymbolDrawsOnItsKeyAtBothResolutions)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto blank = varsel::artwork::keyButton ("blank");
    for (const char* symbol : { "power", "mute", "link", "phase", "lowcut", "phantom", "settings", "window" })
    {
        const auto keys = varsel::artwork::keyButton (symbol);
        for (size_t state = 0; state < keys.size(); ++state)
            for (size_t res = 0; res < 2; ++res)
            {
                const auto& withSymbol = keys[state].images[res];
                const auto& without = blank[state].images[res];
                ASSERT_EQ (withSymbol.getBounds(), without.getBounds()) << symbol;
                // A glyph covers a fair share of the key face, not a dot.
                const int area = withSymbol.getWidth() * withSymbol.getHeight();
                EXPECT_GT (differingPixels (withSymbol, without), area / 40)
                    << symbol << " state " << state << " resolution " << res;
            }
    }
}

} // namespace

namespace
{

using varsel::component::hasPixels;

void drawInto (const MultiRes& set, float scale)
{
    juce::Image canvas (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (canvas);
    set.draw (g, scale, { 0.0f, 0.0f, 64.0f, 64.0f }, varsel::component::stretchToFit);
}

TEST (ControlsArtwork, APictureIsDecodedWhenFirstDrawnOnceForAllItsCopiesAndOnlyAtTheResolutionDrawn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    varsel::artwork::forgetDecodedPictures();
    const int before = varsel::artwork::decodedCount();

    // Two widgets asking for one picture, as the strips do.
    const auto first = varsel::artwork::picture ("key_mute_normal");
    const auto second = varsel::artwork::picture ("key_mute_normal");
    EXPECT_EQ (first.width, 44);
    EXPECT_EQ (first.height, 26);
    EXPECT_EQ (first.images[1].getWidth(), 88);
    EXPECT_EQ (varsel::artwork::decodedCount(), before);
    EXPECT_FALSE (varsel::artwork::isDecoded ("key_mute_normal", 0));

    drawInto (first, 1.0f);
    drawInto (second, 1.0f);
    drawInto (varsel::artwork::picture ("key_mute_normal"), 1.0f);
    EXPECT_EQ (varsel::artwork::decodedCount(), before + 1);
    EXPECT_TRUE (varsel::artwork::isDecoded ("key_mute_normal", 0));
    EXPECT_FALSE (varsel::artwork::isDecoded ("key_mute_normal", 1));
    EXPECT_TRUE (hasPixels (second.images[0]));
    EXPECT_FALSE (hasPixels (second.images[1]));

    drawInto (second, 2.0f);
    EXPECT_EQ (varsel::artwork::decodedCount(), before + 2);
    EXPECT_TRUE (hasPixels (first.images[1]));
}

// The PNG data decoded at once and stored as the program stored it before pictures were deferred.
MultiRes eagerlyDecoded (const char* name)
{
    const auto* data = zt::artwork::findPicture (name);
    return { juce::ImageFileFormat::loadFrom (data->normal, data->normalSize),
             juce::ImageFileFormat::loadFrom (data->doubled, data->doubledSize) };
}

TEST (ControlsArtwork, EveryDeferredPictureHasTheFormatAndPixelsOfTheEagerlyDecodedOne)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (const auto& name : varsel::artwork::pictureNames())
    {
        const auto lazy = varsel::artwork::picture (name.toRawUTF8());
        const auto eager = eagerlyDecoded (name.toRawUTF8());
        ASSERT_EQ (lazy.width, eager.width) << name;
        ASSERT_EQ (lazy.height, eager.height) << name;
        for (size_t res = 0; res < 2; ++res)
        {
            const auto& a = lazy.images[res];
            const auto& b = eager.images[res];
            ASSERT_EQ (a.getBounds(), b.getBounds()) << name << " resolution " << res;
            EXPECT_EQ (a.getFormat(), b.getFormat()) << name << " resolution " << res;
            EXPECT_EQ (differingPixels (a, b), 0) << name << " resolution " << res;
        }
    }
}

TEST (ControlsMultiRes, ADeferredImageIsMadeOnFirstUseOnceAndAFailedMakerGivesAnEmptyPicture)
{
    int made = 0;
    const auto deferred = varsel::component::makeDeferredImage (juce::Image::RGB, 10, 10, [&made]
    {
        ++made;
        return solid (10, 10, juce::Colours::red).convertedToFormat (juce::Image::RGB);
    });
    const MultiRes set { deferred, juce::Image() };
    const auto copy = set;
    EXPECT_EQ (made, 0);
    EXPECT_EQ (set.width, 10);
    EXPECT_EQ (set.images[0].getFormat(), juce::Image::RGB);
    EXPECT_FALSE (hasPixels (copy.images[0]));

    EXPECT_EQ (drawnCentre (set, 1.0f, varsel::component::stretchToFit), juce::Colours::red);
    EXPECT_EQ (drawnCentre (copy, 1.0f, varsel::component::stretchToFit), juce::Colours::red);
    EXPECT_EQ (made, 1);

    // A maker that fails, or gives the wrong size, leaves a transparent picture, never a crash.
    const auto broken = varsel::component::makeDeferredImage (juce::Image::ARGB, 10, 10, [] { return juce::Image(); });
    const auto wrong = varsel::component::makeDeferredImage (juce::Image::ARGB, 10, 10, [] { return solid (3, 3, juce::Colours::red); });
    for (const auto& image : { broken, wrong })
    {
        const MultiRes s { image };
        EXPECT_EQ (drawnCentre (s, 1.0f, varsel::component::stretchToFit).getAlpha(), 0);
    }
}

} // namespace
