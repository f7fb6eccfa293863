// MemoryEventLog: an event log that lives only as long as the process; for tests, for
// runs that keep no files, and for a run whose file cannot be used now (it may start with
// a copy of the file's records). Behaves like the file-backed log record for record; its
// own run comes after every run of the records it was given.
#pragma once

#include "engine/storage/EventLog.h"

namespace zr
{
class MemoryEventLog final : public EventLog
{
public:
    int64_t Run() const override { return run_; }
    // Takes a record as it was stored elsewhere, number and run included; records come in
    // sequence order, before any Append.
    void Keep(const EventRecord& record);
    void Visit(const EventFilter& filter, const Visitor& visit) const override;
    void Clear() override;

protected:
    void Store(double gameTime, std::string_view service, std::string_view call, std::string valuesText) override;

private:
    struct StoredRecord
    {
        int64_t sequence;
        int64_t run;
        double gameTime;
        std::string service;
        std::string call;
        std::string valuesText;
    };

    std::vector<StoredRecord> records_;
    int64_t lastSequence_ = 0; // survives Clear, like the file's
    int64_t run_ = 1;
};
} // namespace zr
