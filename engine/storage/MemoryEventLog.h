// MemoryEventLog: an event log that lives only as long as the process; for tests and for
// runs that keep no files. Behaves like the file-backed log record for record.
#pragma once

#include "engine/storage/EventLog.h"

namespace zr
{
class MemoryEventLog final : public EventLog
{
public:
    std::vector<EventRecord> ReadAll() const override;
    std::vector<EventRecord> Read(std::string_view service) const override;
    void Clear() override;

protected:
    int64_t Store(double gameTime, std::string_view service, std::string_view call,
                  const std::string& valuesText) override;

private:
    struct StoredRecord
    {
        int64_t sequence;
        double gameTime;
        std::string service;
        std::string call;
        std::string valuesText;
    };

    static EventRecord ToRecord(const StoredRecord& stored);

    std::vector<StoredRecord> records_;
    int64_t lastSequence_ = 0; // survives Clear, like the file's
};
} // namespace zr
