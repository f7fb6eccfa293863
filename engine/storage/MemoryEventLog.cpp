/*
 * Keeps records in a deque, oldest at the front, with values as serialized text that Visit parses
 * anew for each match. Keep and Store both advance lastSequence_, so copied and new records share
 * one rising order.
 */
#include "engine/storage/MemoryEventLog.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace zr
{
void MemoryEventLog::Store(double gameTime, std::string_view service, std::string_view call, std::string valuesText)
{
    records_.push_back(
        {++lastSequence_, run_, gameTime, std::string(service), std::string(call), std::move(valuesText)});
    // Each Store adds one record, so dropping one restores the limit.
    if (capacity_ != kUnbounded && records_.size() > capacity_)
        records_.pop_front();
}

void MemoryEventLog::Keep(const EventRecord& record)
{
    ZR_ASSERT(record.sequence > lastSequence_, "kept records come in sequence order, before any of this run");
    records_.push_back({record.sequence, record.run, record.gameTime, record.service, record.call,
                        record.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
    lastSequence_ = record.sequence;
    // After kept runs 1 and 3 this run is 4; run 0 alone leaves it at 1.
    run_ = std::max(run_, record.run + 1);
}

void MemoryEventLog::Visit(const EventFilter& filter, const Visitor& visit) const
{
    for (const StoredRecord& stored : records_)
        if (Matches(filter, stored.service, stored.run))
            visit({stored.sequence, stored.run, stored.gameTime, stored.service, stored.call,
                   ParseValues(stored.valuesText)});
}

void MemoryEventLog::Clear() { records_.clear(); }
} // namespace zr
