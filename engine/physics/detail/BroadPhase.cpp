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

void BroadPhase::Refresh(const std::vector<Proxy>& proxies, float margin)
{
    std::erase_if(entries_, [&](const Entry& e) { return proxies[e.slot].serial != e.serial; });
    int previous = axis_;
    ChooseAxis(proxies);
    for (Entry& e : entries_)
    {
        const Proxy& proxy = proxies[e.slot];
        e.min = proxy.shape.bounds.min[axis_];
        e.max = proxy.shape.bounds.max[axis_] + margin;
        e.movable = proxy.body != nullptr;
    }
    size_t sorted = entries_.size();
    while (sorted > 0 && entries_[sorted - 1].fresh)
        --sorted; // newcomers sit at the end: the erase above keeps the order
    if (axis_ != previous)
        std::sort(entries_.begin(), entries_.end(), ByMin);
    else
    {
        InsertionSort(sorted);
        MergeFresh(sorted);
    }
    for (size_t i = sorted; i < entries_.size(); ++i)
        entries_[i].fresh = false;
}

void BroadPhase::MergeFresh(size_t sorted)
{
    if (sorted == entries_.size())
        return;
    // Stable, like the walk it replaces; the newcomers of one step are few.
    for (size_t i = sorted + 1; i < entries_.size(); ++i)
        for (size_t j = i; j > sorted && ByMin(entries_[j], entries_[j - 1]); --j)
            std::swap(entries_[j], entries_[j - 1]);
    scratch_.clear();
    std::merge(entries_.begin(), entries_.begin() + long(sorted), entries_.begin() + long(sorted), entries_.end(),
               std::back_inserter(scratch_), ByMin);
    entries_.swap(scratch_);
}

void BroadPhase::ChooseAxis(const std::vector<Proxy>& proxies)
{
    if (entries_.size() < 2)
        return;
    glm::dvec3 sum(0.0), sumSq(0.0);
    for (const Entry& e : entries_)
    {
        glm::dvec3 c(proxies[e.slot].shape.bounds.min);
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
