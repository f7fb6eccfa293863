// Entries of freed slots are dropped lazily (their serial no longer matches), so that
// removing a collider mid-dispatch costs nothing and touches no sorted order.
#include "engine/physics/detail/BroadPhase.h"

#include <algorithm>

namespace zr
{
namespace
{
// Another axis must spread this much more than the current one before a switch, which
// costs a full sort.
constexpr double kSwitchFactor = 2.0;
} // namespace

bool BroadPhase::ByMin(const Entry& a, const Entry& b) { return a.min < b.min; }

void BroadPhase::Refresh(const std::vector<Proxy>& proxies, float margin, float pushReach)
{
    Copy(proxies);
    int previous = axis_;
    ChooseAxis();
    for (Entry& e : entries_)
    {
        float widen = e.role == ReachRole::Pushed && pushReach >= 0.0f ? e.reach + pushReach : 0.0f;
        e.min = e.bounds.min[axis_] - widen;
        e.max = e.bounds.max[axis_] + margin + widen;
    }
    size_t sorted = entries_.size();
    while (sorted > 0 && entries_[sorted - 1].fresh)
        --sorted; // newcomers sit at the end: Copy keeps the order
    if (axis_ != previous)
        std::sort(entries_.begin(), entries_.end(), ByMin);
    else
    {
        InsertionSort(sorted);
        MergeFresh(sorted);
    }
    for (size_t i = sorted; i < entries_.size(); ++i)
        entries_[i].fresh = false;
    LinkOthers();
}

void BroadPhase::LinkOthers()
{
    nextOther_.resize(entries_.size() + 1);
    nextMovable_.resize(entries_.size() + 1);
    uint32_t other = uint32_t(entries_.size()), movable = other;
    nextOther_[entries_.size()] = other;
    nextMovable_[entries_.size()] = movable;
    for (size_t i = entries_.size(); i-- > 0;)
    {
        if (entries_[i].role != ReachRole::Pusher)
            other = uint32_t(i);
        if (entries_[i].movable)
            movable = uint32_t(i);
        nextOther_[i] = other;
        nextMovable_[i] = movable;
    }
}

void BroadPhase::MergeFresh(size_t sorted)
{
    if (sorted == entries_.size())
        return;
    // Stable, like the walk it replaces: newcomers were added in serial order. A plain
    // sort, since a stable one takes a buffer from the heap.
    std::sort(entries_.begin() + long(sorted), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.min < b.min || (a.min == b.min && a.serial < b.serial); });
    scratch_.clear();
    std::merge(entries_.begin(), entries_.begin() + long(sorted), entries_.begin() + long(sorted), entries_.end(),
               std::back_inserter(scratch_), ByMin);
    entries_.swap(scratch_);
}

void BroadPhase::Copy(const std::vector<Proxy>& proxies)
{
    // Drops the entries of freed slots in the same pass, keeping the order.
    size_t kept = 0;
    for (const Entry& e : entries_)
    {
        const Proxy& proxy = proxies[e.slot];
        if (proxy.serial != e.serial)
            continue;
        Entry& out = entries_[kept++];
        out = e;
        out.bounds = proxy.shape.bounds;
        out.movable = proxy.body != nullptr;
        out.role = proxy.role;
        out.reach = proxy.reach;
    }
    entries_.resize(kept);
}

void BroadPhase::ChooseAxis()
{
    if (entries_.size() < 2)
        return;
    glm::dvec3 sum(0.0), sumSq(0.0);
    for (const Entry& e : entries_)
    {
        glm::dvec3 c(e.bounds.min);
        sum += c;
        sumSq += c * c;
    }
    double n = double(entries_.size());
    glm::dvec3 variance = sumSq / n - (sum / n) * (sum / n);
    int best = axis_;
    for (int k = 0; k < 3; ++k)
        if (variance[k] > variance[best])
            best = k;
    if (variance[best] > kSwitchFactor * variance[axis_])
        axis_ = best;
}

void BroadPhase::InsertionSort(size_t count)
{
    for (size_t i = 1; i < count; ++i)
    {
        Entry e = entries_[i];
        size_t j = i;
        while (j > 0 && entries_[j - 1].min > e.min)
        {
            entries_[j] = entries_[j - 1];
            --j;
        }
        entries_[j] = e;
    }
}
} // namespace zr
