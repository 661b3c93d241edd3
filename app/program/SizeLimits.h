#pragma once

namespace varsel
{

// Limits of the main window's content on one display, and the content size to apply.
struct SizeLimits
{
    int maximumWidth = 600, maximumHeight = 300;
    int minimumWidth = 600, minimumHeight = 300;
    int targetWidth = 600, targetHeight = 300;
};

// At most 90 % of the display's usable area at the target's aspect ratio, at least half the
// target size; a target larger than the maximum becomes the maximum. A target without area
// counts as the no-device view (600 x 300), so the ratio never divides by zero.
SizeLimits computeSizeLimits (int displayWidth, int displayHeight, int targetWidth, int targetHeight);

} // namespace varsel
