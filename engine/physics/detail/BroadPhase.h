// BroadPhase: sweep and prune of proxy bounds along one axis. The entries stay sorted
// between steps, so with coherent motion the insertion sort is linear; the axis is the
// one along which the proxies spread most (a level runs along z). Pairs of two static
// proxies are never reported: without a body nothing can come of them. Entries added
// since the last step are sorted apart and merged in, so that a burst of spawns costs
// O(n + k²) for k newcomers, not a walk of each newcomer through the whole list.
#pragma once

#include "engine/physics/detail/Proxy.h"

#include <cstdint>
#include <vector>

namespace zr
{
class BroadPhase
{
public:
    void Add(uint32_t slot, uint32_t serial) { entries_.push_back({0.0f, 0.0f, slot, serial, false, true}); }
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }

    // Calls `pair(slotA, slotB)` for every pair whose bounds, grown by `margin`, overlap
    // and of which at least one moves with a body. Entries of freed slots are dropped.
    template <class PairFn>
    void FindPairs(const std::vector<Proxy>& proxies, float margin, PairFn&& pair)
    {
        Refresh(proxies, margin);
        const int u = (axis_ + 1) % 3, v = (axis_ + 2) % 3;
        for (size_t i = 0; i < entries_.size(); ++i)
        {
            const Entry& a = entries_[i];
            const Aabb& boundsA = proxies[a.slot].shape.bounds;
            for (size_t j = i + 1; j < entries_.size() && entries_[j].min <= a.max; ++j)
            {
                const Entry& b = entries_[j];
                if (!a.movable && !b.movable)
                    continue;
                const Aabb& boundsB = proxies[b.slot].shape.bounds;
                if (boundsA.min[u] - margin <= boundsB.max[u] && boundsB.min[u] - margin <= boundsA.max[u] &&
                    boundsA.min[v] - margin <= boundsB.max[v] && boundsB.min[v] - margin <= boundsA.max[v])
                    pair(a.slot, b.slot);
            }
        }
    }

private:
    struct Entry
    {
        float min, max; // along axis_, max grown by the margin
        uint32_t slot, serial;
        bool movable;
        bool fresh; // added since the last step: not in the sorted order yet
    };

    void Refresh(const std::vector<Proxy>& proxies, float margin);
    void ChooseAxis(const std::vector<Proxy>& proxies);
    static bool ByMin(const Entry& a, const Entry& b);
    void InsertionSort(size_t count);
    void MergeFresh(size_t sorted);

    std::vector<Entry> entries_;
    std::vector<Entry> scratch_;
    int axis_ = 2;
};
} // namespace zr
