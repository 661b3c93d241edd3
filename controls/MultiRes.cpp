#include "MultiRes.h"

#include <cmath>

namespace varsel::component
{
namespace
{

class DeferredPixelData : public juce::ImagePixelData
{
public:
    DeferredPixelData (juce::Image::PixelFormat format, int w, int h, std::function<juce::Image()> m)
        : juce::ImagePixelData (format, w, h), maker (std::move (m))
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return made().createLowLevelContext();
    }

    Ptr clone() override { return made().clone(); }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        made().initialiseBitmapData (bitmap, x, y, mode);
    }

    bool hasPixels() const { return pixels != nullptr; }

private:
    juce::ImagePixelData& made()
    {
        if (pixels == nullptr)
        {
            auto image = maker != nullptr ? maker() : juce::Image();
            maker = nullptr;
            if (! image.isValid() || image.getFormat() != pixelFormat || image.getWidth() != width || image.getHeight() != height)
                image = juce::Image (pixelFormat, width, height, true, juce::SoftwareImageType());
            pixels = image.getPixelData();
        }
        return *pixels;
    }

    std::function<juce::Image()> maker;
    Ptr pixels;
};

} // namespace

juce::Image makeDeferredImage (juce::Image::PixelFormat format, int width, int height, std::function<juce::Image()> maker)
{
    if (width <= 0 || height <= 0 || format == juce::Image::UnknownFormat)
        return {};
    return juce::Image (juce::ImagePixelData::Ptr (new DeferredPixelData (format, width, height, std::move (maker))));
}

bool hasPixels (const juce::Image& image)
{
    const auto* deferred = dynamic_cast<const DeferredPixelData*> (image.getPixelData());
    return deferred == nullptr || deferred->hasPixels();
}

MultiRes::MultiRes (std::initializer_list<juce::Image> list)
{
    int index = 0;
    for (const auto& image : list)
        setImage (image, index++);
}

MultiRes::MultiRes (const std::vector<juce::Image>& list)
{
    for (size_t i = 0; i < list.size(); ++i)
        setImage (list[i], (int) i);
}

bool MultiRes::isEmpty() const
{
    for (const auto& image : images)
        if (image.isValid())
            return false;
    return true;
}

void MultiRes::setImage (const juce::Image& image, int index)
{
    if (index < 0 || index >= 2 || ! image.isValid())
        return;

    images.resize (2);

    if (height == 0 || index == 0)
    {
        width = index == 0 ? image.getWidth() : image.getWidth() / 2;
        height = index == 0 ? image.getHeight() : image.getHeight() / 2;
    }

    // An image whose corners are all opaque is drawn without alpha. A deferred image comes in
    // its final format; looking at its corners would make its pixels now.
    if (dynamic_cast<const DeferredPixelData*> (image.getPixelData()) != nullptr)
    {
        images[(size_t) index] = image;
        return;
    }

    bool anyCornerTranslucent = false;
    if (image.getFormat() == juce::Image::ARGB)
    {
        const int r = image.getWidth() - 1, b = image.getHeight() - 1;
        for (auto [x, y] : { std::pair { 0, 0 }, { r, 0 }, { 0, b }, { r, b } })
            anyCornerTranslucent = anyCornerTranslucent || image.getPixelAt (x, y).getAlpha() < 255;
    }

    images[(size_t) index] = anyCornerTranslucent ? image : image.convertedToFormat (juce::Image::RGB);
}

void MultiRes::draw (juce::Graphics& g, float scale, juce::Rectangle<float> area, int placement) const
{
    if (images.empty())
        return;

    const bool useDouble = images.size() > 1 && images[1].isValid() && scale >= 1.1f;
    const auto& image = useDouble ? images[1] : images[0];
    const float factor = useDouble ? 2.0f : 1.0f;
    if (! image.isValid())
        return;

    juce::AffineTransform transform;
    if (placement == doNotResize)
        transform = juce::AffineTransform::scale (1.0f / factor)
                        .translated (area.getX() + (area.getWidth() - (float) width) * 0.5f,
                                     area.getY() + (area.getHeight() - (float) height) * 0.5f);
    else
        transform = juce::RectanglePlacement (placement).getTransformToFit (
            juce::Rectangle<float> (0.0f, 0.0f, (float) image.getWidth(), (float) image.getHeight()), area);

    g.drawImageTransformed (image, transform, false);
}

juce::Rectangle<float> snapToPixelGrid (juce::Rectangle<float> r, float scale)
{
    const float left = std::ceil (r.getX() * scale) / scale;
    const float top = std::ceil (r.getY() * scale) / scale;
    const float right = std::floor (r.getRight() * scale) / scale;
    const float bottom = std::floor (r.getBottom() * scale) / scale;
    return { left, top, right - left, bottom - top };
}

} // namespace varsel::component
