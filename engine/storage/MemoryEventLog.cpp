#include "engine/storage/MemoryEventLog.h"

namespace zr
{
void MemoryEventLog::Store(double gameTime, std::string_view service, std::string_view call, std::string valuesText)
{
    records_.push_back({++lastSequence_, gameTime, std::string(service), std::string(call), std::move(valuesText)});
}

void MemoryEventLog::Visit(const EventFilter& filter, const Visitor& visit) const
{
    for (const StoredRecord& stored : records_)
        if (Matches(filter, stored.service, kRun))
            visit({stored.sequence, kRun, stored.gameTime, stored.service, stored.call, ParseValues(stored.valuesText)});
}

void MemoryEventLog::Clear() { records_.clear(); }
} // namespace zr
