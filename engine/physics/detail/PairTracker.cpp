// One merge of two key-sorted lists per pass: linear, allocation-free once warm.
#include "engine/physics/detail/PairTracker.h"

#include <algorithm>

namespace zr
{
void PairTracker::Finish(std::vector<PairRecord>& entries)
{
    std::sort(current_.begin(), current_.end(), [](const PairRecord& a, const PairRecord& b) { return a.key < b.key; });
    next_.clear();
    size_t k = 0;
    for (const PairRecord& pair : current_)
    {
        while (k < kept_.size() && kept_[k].key < pair.key)
            ++k;
        // A contact outlives a trigger/solid switch of one of its colliders: what is
        // already inside (the bullet that cut a bag loose) does not enter again.
        bool inContact = k < kept_.size() && kept_[k].key == pair.key;
        if (!pair.touching && !inContact)
            continue;
        next_.push_back(pair);
        if (!inContact)
            entries.push_back(pair);
    }
    std::swap(kept_, next_);
}

void PairTracker::Clear()
{
    current_.clear();
    kept_.clear();
    next_.clear();
}

void PairTracker::Reserve(size_t pairs)
{
    for (std::vector<PairRecord>* list : {&current_, &kept_, &next_})
        if (list->capacity() < pairs)
            list->reserve(std::max(pairs, 2 * list->capacity()));
}
} // namespace zr
