#include "app/program/SizeLimits.h"

#include <cmath>

namespace varsel
{

SizeLimits computeSizeLimits (int displayWidth, int displayHeight, int targetWidth, int targetHeight)
{
    SizeLimits limits;
    if (targetWidth <= 0 || targetHeight <= 0)
    {
        targetWidth = 600;
        targetHeight = 300;
    }
    limits.targetWidth = targetWidth;
    limits.targetHeight = targetHeight;

    limits.maximumWidth = static_cast<int> (std::floor (static_cast<float> (displayWidth) * 0.9f));
    const float ratio = static_cast<float> (targetWidth) / static_cast<float> (targetHeight);
    limits.maximumHeight = static_cast<int> (static_cast<float> (limits.maximumWidth) / ratio);
    if (static_cast<float> (limits.maximumHeight) > static_cast<float> (displayHeight) * 0.9f)
    {
        limits.maximumHeight = static_cast<int> (static_cast<float> (displayHeight) * 0.9f);
        limits.maximumWidth = static_cast<int> (static_cast<float> (limits.maximumHeight) * ratio);
    }
    limits.minimumWidth = static_cast<int> (targetWidth * 0.5);
    limits.minimumHeight = static_cast<int> (targetHeight * 0.5);
    if (targetWidth > limits.maximumWidth || targetHeight > limits.maximumHeight)
    {
        limits.targetWidth = limits.maximumWidth;
        limits.targetHeight = limits.maximumHeight;
    }
    return limits;
}

} // namespace varsel
