// MemoryEventLog: an event log that lives only as long as the process; for tests, for
// runs that keep no files, and for a run whose file cannot be used now (it may start with
// a copy of the file's records). Behaves like the file-backed log record for record; its
// own run comes after every run of the records it was given. With a capacity it keeps only
// the newest records (the oldest go first), so a long session in a browser never grows it
// without end; sequence numbers still count every record.
#pragma once

#include "engine/storage/EventLog.h"

#include <deque>

namespace zr
{
class MemoryEventLog final : public EventLog
{
public:
    static constexpr size_t kUnbounded = 0;

    explicit MemoryEventLog(size_t capacity = kUnbounded) : capacity_(capacity) {}

    int64_t Run() const override { return run_; }
    // The sequence of the newest record ever stored (0: none), so a reader can tell new ones.
    int64_t LastSequence() const { return lastSequence_; }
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

    size_t capacity_;
    std::deque<StoredRecord> records_;
    int64_t lastSequence_ = 0; // survives Clear, like the file's
    int64_t run_ = 1;
};
} // namespace zr
