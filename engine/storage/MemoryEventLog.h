// MemoryEventLog: an event log that lives only as long as the process; for tests and for
// runs that keep no files. Behaves like the file-backed log record for record; it holds
// one run.
#pragma once

#include "engine/storage/EventLog.h"

namespace zr
{
class MemoryEventLog final : public EventLog
{
public:
    static constexpr int64_t kRun = 1;

    int64_t Run() const override { return kRun; }
    void Visit(const EventFilter& filter, const Visitor& visit) const override;
    void Clear() override;

protected:
    void Store(double gameTime, std::string_view service, std::string_view call, std::string valuesText) override;

private:
    struct StoredRecord
    {
        int64_t sequence;
        double gameTime;
        std::string service;
        std::string call;
        std::string valuesText;
    };

    std::vector<StoredRecord> records_;
    int64_t lastSequence_ = 0; // survives Clear, like the file's
};
} // namespace zr
