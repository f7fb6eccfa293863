/*
 * Stores each record as a fixed-size entry plus a slice of one shared text, found by offset and
 * sizes. Add appends to both lists together, so they stay in the same order, and Visit cuts the
 * slices back out. In a bounded log first_ marks where the live records begin; the dropped ones
 * before it stay until DropOldest compacts both lists. Records given to Keep set the sequence and
 * run that Store continues from.
 */
#include "engine/storage/MemoryEventLog.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace zr
{
namespace
{
// A bounded log moves its records down once this share of its capacity is dropped at the
// front, so each record is moved a few times at most.
constexpr size_t kDroppedShare = 4;

// A capacity of 100 gives 126: 100 live records, up to 25 dropped ones still in front, and the new
// one that is added before the oldest is dropped.
size_t RoomFor(size_t capacity)
{
    return capacity == MemoryEventLog::kUnbounded ? MemoryEventLog::kUnboundedRoom
                                                  : capacity + capacity / kDroppedShare + 1;
}
} // namespace

MemoryEventLog::MemoryEventLog(size_t capacity) : capacity_(capacity)
{
    records_.reserve(RoomFor(capacity_));
    text_.reserve(RoomFor(capacity_) * kTextRoomPerRecord);
}

void MemoryEventLog::Store(double gameTime, std::string_view service, std::string_view call,
                           std::string_view valuesText)
{
    Add(++lastSequence_, run_, gameTime, service, call, valuesText);
    if (capacity_ != kUnbounded && records_.size() - first_ > capacity_)
        DropOldest();
}

void MemoryEventLog::Add(int64_t sequence, int64_t run, double gameTime, std::string_view service,
                         std::string_view call, std::string_view valuesText)
{
    // text_.size() is read before the three appends, so it is the offset where this record's
    // service will start.
    records_.push_back({sequence, run, gameTime, text_.size(), service.size(), call.size(), valuesText.size()});
    text_ += service;
    text_ += call;
    text_ += valuesText;
}

void MemoryEventLog::DropOldest()
{
    ++first_;
    // With a capacity of 100, the first 25 drops only advance first_; the 26th removes all 26
    // entries and their text at once.
    if (first_ <= capacity_ / kDroppedShare)
        return;
    // The first kept record's offset equals the number of text bytes before it, so it must be read
    // before the erase, and every remaining offset shrinks by it.
    const size_t textDropped = records_[first_].textStart;
    records_.erase(records_.begin(), records_.begin() + std::ptrdiff_t(first_));
    text_.erase(0, textDropped);
    for (StoredRecord& record : records_)
        record.textStart -= textDropped;
    first_ = 0;
}

void MemoryEventLog::Keep(const EventRecord& record)
{
    ZR_ASSERT(record.sequence > lastSequence_, "kept records come in sequence order, before any of this run");
    Add(record.sequence, record.run, record.gameTime, record.service, record.call,
        record.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    lastSequence_ = record.sequence;
    // Puts this log's own run after the kept ones: kept runs 1 and 3 give 4, while a kept run 0
    // leaves it at 1.
    run_ = std::max(run_, record.run + 1);
}

void MemoryEventLog::Visit(const EventFilter& filter, const Visitor& visit) const
{
    for (size_t i = first_; i < records_.size(); ++i)
    {
        const StoredRecord& stored = records_[i];
        // The filter is tested on a view, so strings are copied and values parsed only for
        // matching records.
        const std::string_view service = Text(stored.textStart, stored.serviceSize);
        if (!Matches(filter, service, stored.run))
            continue;
        const std::string_view call = Text(stored.textStart + stored.serviceSize, stored.callSize);
        const std::string values(Text(stored.textStart + stored.serviceSize + stored.callSize, stored.valuesSize));
        visit({stored.sequence, stored.run, stored.gameTime, std::string(service), std::string(call),
               ParseValues(values)});
    }
}

// lastSequence_ and run_ are left alone: after a clear at sequence 7 the next record is 8.
void MemoryEventLog::Clear()
{
    records_.clear();
    text_.clear();
    first_ = 0;
}
} // namespace zr
