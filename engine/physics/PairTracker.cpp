// One merge of two key-sorted lists per pass: linear, allocation-free once warm.
#include "engine/physics/PairTracker.h"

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
        // Both lists are in key order, so k never moves back; kept pairs stepped over here are
        // absent from current_ and drop out.
        while (k < kept_.size() && kept_[k].key < pair.key)
            ++k;
        // The same key with another kind counts as a new contact and is reported again.
        bool inContact = k < kept_.size() && kept_[k].key == pair.key && kept_[k].kind == pair.kind;
        // A kept pair survives without touching for as long as it is listed in current_; a new one
        // must touch first.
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
} // namespace zr
