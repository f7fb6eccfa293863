/*
 * Fits the picture by comparing aspects first, then computing a width from the height.
 */
#include "engine/platform/PortraitViewport.h"

#include <algorithm>

namespace zr
{
ViewportRect PortraitViewport::Fit(glm::ivec2 drawable)
{
    // Integer comparison: w / h > 9 / 16 without rounding.
    if (int64_t(drawable.x) * kAspectHeight <= int64_t(drawable.y) * kAspectWidth)
        return {{0, 0}, drawable};
    // Rounds to nearest: height 1080 gives (9720 + 8) / 16 = 608.
    const int width = std::max(1, int((int64_t(drawable.y) * kAspectWidth + kAspectHeight / 2) / kAspectHeight));
    return {{(drawable.x - width) / 2, 0}, {width, drawable.y}};
}
} // namespace zr
