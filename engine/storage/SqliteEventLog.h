// SqliteEventLog: the event log kept in one SQLite file in the data folder (events.db).
// Append only queues the record in memory; a writer thread of its own stores the queue in
// one transaction per batch, at most a few times a second, so the game thread never waits
// for the disk. A crash loses at most the batch not yet written. The queue and the batch
// being written are two lists made at the start and swapped, so queuing a record takes
// nothing from the heap while they have room; past it they grow (nothing is dropped). Reading, Clear, Flush and
// closing write the queue first.
// The log is bounded: the writer keeps the newest records up to a limit and deletes older
// ones behind the game's back, never on its thread.
// A damaged or foreign file is reported in one log line, moved aside with a timestamped
// name and replaced by an empty log; a file that cannot be used now (full disk, read-only,
// a lock...) is left as it is and this run keeps its records in memory, after a copy of
// the records the file holds (SqliteDatabase).
// Failed writes are logged from the game thread with the file and SQLite's reason, never
// with record contents.
#pragma once

#include "engine/core/Result.h"
#include "engine/storage/EventLog.h"
#include "engine/storage/detail/SqliteStatement.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace zr
{
class SqliteDatabase;

struct SqliteEventLogOptions
{
    int64_t maxRecords = 50'000;              // the newest this many are kept
    std::chrono::milliseconds batchTime{250}; // how long a batch gathers records
};

class SqliteEventLog final : public EventLog
{
public:
    static constexpr std::string_view kFileName = "events.db";
    using Options = SqliteEventLogOptions;

    static std::unique_ptr<EventLog> Open(const std::filesystem::path& file, const Options& options = {});

    ~SqliteEventLog() override;

    int64_t Run() const override;
    void Visit(const EventFilter& filter, const Visitor& visit) const override;
    void Clear() override;
    void Flush() override;

protected:
    void Store(double gameTime, std::string_view service, std::string_view call, std::string_view valuesText) override;

private:
    // Records waiting for the disk: their texts one after the other in `text`.
    struct Batch
    {
        struct Record
        {
            double gameTime;
            size_t textStart; // the service, the call, the values
            size_t serviceSize;
            size_t callSize;
            size_t valuesSize;
        };

        std::vector<Record> records;
        std::string text;

        Batch();
        void Add(double gameTime, std::string_view service, std::string_view call, std::string_view valuesText);
        std::string_view Text(size_t start, size_t size) const { return std::string_view(text).substr(start, size); }
        bool Empty() const { return records.empty(); }
        void Clear();
    };

    SqliteEventLog(std::unique_ptr<SqliteDatabase> database, const Options& options);
    static std::unique_ptr<EventLog> CopyInMemory(const std::filesystem::path& file, const std::string& problem);
    static EventRecord RecordAt(const SqliteStatement& row);
    bool Ready() const;
    void WriteQueued();
    Status WriteBatch(const Batch& batch);
    bool StartRun();
    void Prune(size_t added);
    void WaitForWriter() const;
    void ReportProblem() const;

    const Options options_;
    // Declared first so that it is closed after the statements.
    std::unique_ptr<SqliteDatabase> database_;
    SqliteStatement startRun_;
    SqliteStatement append_;
    SqliteStatement count_;
    SqliteStatement prune_;
    SqliteStatement pruneRuns_;
    mutable SqliteStatement readAll_;
    mutable SqliteStatement readService_;
    mutable SqliteStatement readRun_;
    SqliteStatement clear_;

    // The database and its statements: the writer's batches, and reads on the game thread.
    mutable std::mutex databaseMutex_;
    int64_t run_ = 0;          // given with the first batch
    int64_t fileRecords_ = -1; // records in the file as the writer last counted; -1: not yet
    bool failing_ = false;     // the last batch failed (so a failure streak is logged once)

    // The queue and the writer's progress.
    mutable std::mutex queueMutex_;
    mutable std::condition_variable wake_;
    mutable std::condition_variable written_;
    Batch queue_;
    Batch writing_;         // the writer's: swapped with the queue under its lock
    uint64_t appended_ = 0; // records queued so far
    uint64_t handled_ = 0;  // records the writer has stored or given up on
    mutable uint64_t flushTo_ = 0;
    bool stopping_ = false;
    mutable std::string problem_; // the writer's last failure, until the game thread logs it
    mutable std::atomic<bool> hasProblem_{false};
    std::thread writer_; // last: starts once everything above exists
};
} // namespace zr
