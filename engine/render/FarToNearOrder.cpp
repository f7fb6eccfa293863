#include "engine/render/FarToNearOrder.h"

#include <algorithm>

namespace zr
{
// The place in the list breaks ties, which keeps equal distances in list order without a
// stable sort's buffer.
void FarToNearOrder::SortKeys()
{
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        return a.distance2 != b.distance2 ? a.distance2 > b.distance2 : a.index < b.index;
    });
}
} // namespace zr
