#include "engine/render/FarToNearOrder.h"

#include <algorithm>

namespace zr
{
// Bottom-up merge sort: std::merge takes from the left run first on a tie, which keeps
// equal distances in list order.
void FarToNearOrder::SortKeys()
{
    const size_t n = keys_.size();
    scratch_.resize(n);
    auto farther = [](const Key& a, const Key& b) { return a.distance2 > b.distance2; };
    for (size_t width = 1; width < n; width *= 2)
    {
        for (size_t lo = 0; lo < n; lo += 2 * width)
        {
            size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(keys_.begin() + long(lo), keys_.begin() + long(mid), keys_.begin() + long(mid),
                       keys_.begin() + long(hi), scratch_.begin() + long(lo), farther);
        }
        keys_.swap(scratch_);
    }
}
} // namespace zr
