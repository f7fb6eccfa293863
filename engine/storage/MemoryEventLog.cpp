#include "engine/storage/MemoryEventLog.h"

namespace zr
{
int64_t MemoryEventLog::Store(double gameTime, std::string_view service, std::string_view call,
                              const std::string& valuesText)
{
    records_.push_back({++lastSequence_, gameTime, std::string(service), std::string(call), valuesText});
    return lastSequence_;
}

std::vector<EventRecord> MemoryEventLog::ReadAll() const
{
    std::vector<EventRecord> result;
    result.reserve(records_.size());
    for (const StoredRecord& stored : records_)
        result.push_back(ToRecord(stored));
    return result;
}

std::vector<EventRecord> MemoryEventLog::Read(std::string_view service) const
{
    std::vector<EventRecord> result;
    for (const StoredRecord& stored : records_)
        if (stored.service == service)
            result.push_back(ToRecord(stored));
    return result;
}

void MemoryEventLog::Clear() { records_.clear(); }

EventRecord MemoryEventLog::ToRecord(const StoredRecord& stored)
{
    return {stored.sequence, stored.gameTime, stored.service, stored.call, ParseValues(stored.valuesText)};
}
} // namespace zr
