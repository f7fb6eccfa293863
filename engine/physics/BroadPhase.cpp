// Entries of freed slots are dropped lazily (their serial no longer matches), so that
// removing a collider mid-dispatch costs nothing and touches no sorted order.
#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace zr
{
namespace
{
// Another axis must spread this much more than the current one before a switch, which
// costs a full sort.
constexpr double kSwitchFactor = 2.0;
} // namespace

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
    if (axis_ != previous)
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.min < b.min; });
    else
        InsertionSort();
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

void BroadPhase::InsertionSort()
{
    for (size_t i = 1; i < entries_.size(); ++i)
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
