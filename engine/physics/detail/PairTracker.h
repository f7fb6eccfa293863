// PairTracker: which pairs touch from one detection pass to the next. A pass reports
// every candidate pair as touching or only near; a touching pair that was not in contact
// after the last pass is an entry (a contact whose collider switched between trigger and
// solid goes on, of the new kind, without a new entry); a near pair keeps a contact that
// exists but never starts one, so that a body resting on the ground (jittering around
// zero gap) enters once. Passes reuse their buffers: nothing is allocated once warm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zr
{
enum class ContactKind : uint8_t
{
    Trigger,
    Collision
};

struct PairRecord
{
    uint64_t key = 0; // lower serial in the high half
    uint32_t slotA = 0, slotB = 0;
    ContactKind kind = ContactKind::Trigger;
    bool touching = false;
};

inline uint64_t PairKey(uint32_t serialA, uint32_t serialB) { return (uint64_t(serialA) << 32) | serialB; }

class PairTracker
{
public:
    void Begin() { current_.clear(); }
    void Report(const PairRecord& record) { current_.push_back(record); }
    // Appends this pass's entries to `entries`, in key order, and keeps the contacts.
    void Finish(std::vector<PairRecord>& entries);
    void Clear();
    void Reserve(size_t pairs);
    size_t ContactCount() const { return kept_.size(); }

private:
    std::vector<PairRecord> current_, kept_, next_;
};
} // namespace zr
