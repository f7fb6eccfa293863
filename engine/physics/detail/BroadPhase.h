// BroadPhase: sweep and prune of proxy bounds along one axis. The entries stay sorted
// between steps, so with coherent motion the insertion sort is linear; the axis is the
// one along which the proxies spread most (a level runs along z). Pairs of two static
// proxies are never reported: without a body nothing can come of them; nor pairs of two
// Pushers (kinematic solids: Bullet has no dynamics between them and no contact is
// listed), which a Pusher's walk skips over, so that a crowd of bullets costs the sweep
// only what each bullet meets of the rest; a static entry's walk skips the other static
// ones alike (a rail along the whole level would otherwise walk every entry). Entries added
// since the last step are sorted apart and merged in, so that a burst of spawns costs
// O(n + k log k) for k newcomers, not a walk of each newcomer through the whole list.
// The same sweep finds the pushers a dynamic body may reach in the coming step: a
// Pushed entry's interval is widened by its reach plus the longest pusher reach, so that
// flying pushers (thousands of bullets) keep tight intervals.
#pragma once

#include "engine/core/Assert.h"
#include "engine/physics/detail/Proxy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zr
{
class BroadPhase
{
public:
    void Add(uint32_t slot, uint32_t serial)
    {
        entries_.push_back({0.0f, 0.0f, slot, serial, false, true, ReachRole::None, 0.0f, {}});
        if (nextOther_.capacity() <= entries_.capacity())
        {
            nextOther_.reserve(entries_.capacity() + 1); // grows with the entries, never in a step
            nextMovable_.reserve(entries_.capacity() + 1);
        }
    }
    void Clear() { entries_.clear(); }
    void Reserve(size_t count)
    {
        if (entries_.capacity() >= count)
            return;
        size_t capacity = std::max(count, 2 * entries_.capacity());
        entries_.reserve(capacity);
        scratch_.reserve(capacity);
        nextOther_.reserve(capacity + 1);
        nextMovable_.reserve(capacity + 1);
    }
    size_t Size() const { return entries_.size(); }

    // Calls `pair(slotA, slotB)` for every pair whose bounds, grown by `margin`, overlap,
    // of which at least one moves with a body and at most one is a Pusher, and `near(pusherSlot)` for every
    // Pusher and Pushed whose bounds, grown by both reaches, overlap. `pushReach` is the
    // longest reach of a Pusher, negative when there is none. Entries of freed slots are
    // dropped.
    template <class PairFn, class NearFn>
    void FindPairs(const std::vector<Proxy>& proxies, float margin, float pushReach, PairFn&& pair, NearFn&& near)
    {
        Refresh(proxies, margin, pushReach);
        const int u = (axis_ + 1) % 3, v = (axis_ + 2) % 3;
        for (size_t i = 0; i < entries_.size(); ++i)
        {
            const Entry& a = entries_[i];
            // A pusher looks only at the entries after it that are not pushers, a static
            // entry only at those that move with a body: nothing comes of the others.
            const std::vector<uint32_t>* skip =
                a.role == ReachRole::Pusher ? &nextOther_ : (!a.movable ? &nextMovable_ : nullptr);
            for (size_t j = After(skip, i); j < entries_.size() && entries_[j].min <= a.max; j = After(skip, j))
            {
                const Entry& b = entries_[j];
                ZR_ASSERT(a.movable || b.movable, "a static entry's walk meets only entries that move");
                if (WithinMargin(a.bounds, b.bounds, margin, u, v))
                    pair(a.slot, b.slot);
                if (a.role != b.role && a.role != ReachRole::None && b.role != ReachRole::None &&
                    Grown(a.bounds, a.reach + b.reach).Overlaps(b.bounds))
                    near(a.role == ReachRole::Pusher ? a.slot : b.slot);
            }
        }
    }

private:
    // What the sweep reads of a proxy, copied in one pass so that it never goes back to
    // the proxies (a walk in sorted order is a random walk through them).
    struct Entry
    {
        float min, max; // along axis_, max grown by the margin (and a Pushed one's reach)
        uint32_t slot, serial;
        bool movable;
        bool fresh; // added since the last step: not in the sorted order yet
        ReachRole role;
        float reach;
        Aabb bounds;
    };

    // The overlap test the unwidened sweep makes: along the sweep axis the entry that
    // starts later begins before the other's end plus the margin. The other two axes,
    // which part most candidates, are tested first.
    bool WithinMargin(const Aabb& a, const Aabb& b, float margin, int u, int v) const
    {
        if (!(a.min[u] - margin <= b.max[u] && b.min[u] - margin <= a.max[u] && a.min[v] - margin <= b.max[v] &&
              b.min[v] - margin <= a.max[v]))
            return false;
        const Aabb& first = a.min[axis_] <= b.min[axis_] ? a : b;
        const Aabb& second = &first == &a ? b : a;
        return second.min[axis_] <= first.max[axis_] + margin;
    }
    static Aabb Grown(const Aabb& bounds, float by) { return {bounds.min - by, bounds.max + by}; }
    // The entry after `i` in a walk: the next one, or the next one `skip` leads to.
    static size_t After(const std::vector<uint32_t>* skip, size_t i)
    {
        return skip != nullptr ? (*skip)[i + 1] : i + 1;
    }

    void Refresh(const std::vector<Proxy>& proxies, float margin, float pushReach);
    void Copy(const std::vector<Proxy>& proxies);
    void ChooseAxis();
    static bool ByMin(const Entry& a, const Entry& b);
    void InsertionSort(size_t count);
    void MergeFresh(size_t sorted);
    void LinkOthers();

    std::vector<Entry> entries_;
    std::vector<Entry> scratch_;
    // nextOther_[i]: the first entry at or after i that is not a Pusher (Size() if none);
    // nextMovable_[i]: the same for one that moves with a body. One longer than entries_.
    std::vector<uint32_t> nextOther_;
    std::vector<uint32_t> nextMovable_;
    int axis_ = 2;
};
} // namespace zr
