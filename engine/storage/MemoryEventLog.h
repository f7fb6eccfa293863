// MemoryEventLog: an event log that lives only as long as the process; for tests, for
// runs that keep no files, and for a run whose file cannot be used now (it may start with
// a copy of the file's records). Behaves like the file-backed log record for record; its
// own run comes after every run of the records it was given. With a capacity it keeps only
// the newest records (the oldest go first), so a long session in a browser never grows it
// without end; sequence numbers still count every record.
// Records are kept in two lists made at the start (the records, and one text holding their
// services, calls and values one after the other), so storing one takes nothing from the
// heap while they have room; past it they grow (nothing is dropped for room). A bounded
// log drops its oldest records from the front and moves the rest down now and then, in
// place.
#pragma once

#include "engine/storage/EventLog.h"

#include <string>
#include <vector>

namespace zr
{
class MemoryEventLog final : public EventLog
{
public:
    static constexpr size_t kUnbounded = 0;

    static constexpr size_t kUnboundedRoom = 4096;    // records an unbounded log makes room for
    static constexpr size_t kTextRoomPerRecord = 192; // bytes of service, call and values text

    explicit MemoryEventLog(size_t capacity = kUnbounded);

    int64_t Run() const override { return run_; }
    // The sequence of the newest record ever stored (0: none), so a reader can tell new ones.
    int64_t LastSequence() const { return lastSequence_; }
    // Takes a record as it was stored elsewhere, number and run included; records come in
    // sequence order, before any Append.
    void Keep(const EventRecord& record);
    void Visit(const EventFilter& filter, const Visitor& visit) const override;
    void Clear() override;

protected:
    void Store(double gameTime, std::string_view service, std::string_view call, std::string_view valuesText) override;

private:
    struct StoredRecord
    {
        int64_t sequence;
        int64_t run;
        double gameTime;
        size_t textStart; // in text_: the service, the call, the values
        size_t serviceSize;
        size_t callSize;
        size_t valuesSize;
    };

    void Add(int64_t sequence, int64_t run, double gameTime, std::string_view service, std::string_view call,
             std::string_view valuesText);
    void DropOldest();
    std::string_view Text(size_t start, size_t size) const { return std::string_view(text_).substr(start, size); }

    size_t capacity_;
    std::vector<StoredRecord> records_; // the kept ones from first_ on
    size_t first_ = 0;
    std::string text_;
    int64_t lastSequence_ = 0; // survives Clear, like the file's
    int64_t run_ = 1;
};
} // namespace zr
