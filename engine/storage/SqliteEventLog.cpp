/*
 * Stores game events in an SQLite table through a background writer, or in a memory log when the
 * file cannot be used. Store adds a record to queue_; WriteQueued swaps that batch with writing_,
 * inserts it and then prunes. queueMutex_ guards the queue and the progress counters,
 * databaseMutex_ the statements and the run number, and the code here takes neither while holding
 * the other. Visit, Run and Clear call WaitForWriter before they lock the database, so whatever
 * was queued earlier has been stored or given up on by then.
 */
#include "engine/storage/SqliteEventLog.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/detail/SqliteDatabase.h"

namespace zr
{
namespace
{
// AUTOINCREMENT: numbers of cleared or pruned records and runs are never handed out
// again. The CHECK keeps values_json one JSON object; the integrity check at open runs it
// again on every row. Records of version 1 files carry no run (NULL), so no run reads
// them as its own.
const SqliteSchema kSchema{
    "Event log",
    0x7a72'6576, // "zrev"
    2,
    {"CREATE TABLE events(sequence INTEGER PRIMARY KEY AUTOINCREMENT, game_time REAL NOT NULL, "
     "service TEXT NOT NULL, call TEXT NOT NULL, values_json TEXT NOT NULL "
     "CHECK(CASE WHEN json_valid(values_json) THEN json_type(values_json) = 'object' ELSE 0 END), run INTEGER)",
     "CREATE INDEX events_by_service ON events(service, sequence)",
     "CREATE INDEX events_by_run ON events(run, sequence)", "CREATE TABLE runs(run INTEGER PRIMARY KEY AUTOINCREMENT)"},
    {"ALTER TABLE events ADD COLUMN run INTEGER; CREATE INDEX events_by_run ON events(run, sequence); "
     "CREATE TABLE runs(run INTEGER PRIMARY KEY AUTOINCREMENT)"},
};

constexpr size_t kBatchRoom = 512;           // records a batch holds before it grows
constexpr size_t kBatchTextRoom = 64 * 1024; // bytes of their texts

// RecordAt reads these columns by position, so a change of order here must be made there too. The
// trailing space lets a WHERE or ORDER BY clause be appended directly.
constexpr const char* kColumns = "SELECT sequence, run, game_time, service, call, values_json FROM events ";
} // namespace

std::unique_ptr<EventLog> SqliteEventLog::Open(const std::filesystem::path& file, const Options& options)
{
    SqliteDatabase::Opened opened = SqliteDatabase::Open(file, kSchema);
    // An empty reason means the database layer has already logged why there is no file, so an
    // empty memory log is enough. With a reason, CopyInMemory writes the log line itself.
    if (!opened.database)
        return opened.unavailable.empty() ? std::make_unique<MemoryEventLog>() : CopyInMemory(file, opened.unavailable);
    std::unique_ptr<SqliteEventLog> log(new SqliteEventLog(std::move(opened.database), options));
    if (!log->Ready())
    {
        Log::Error("Event log " + file.string() + " cannot be read (" + log->database_->LastError() +
                   "); kept in memory only this run");
        return std::make_unique<MemoryEventLog>();
    }
    return log;
}

// The file stays as it is; this run reads what it holds and keeps its own records in
// memory after them.
std::unique_ptr<EventLog> SqliteEventLog::CopyInMemory(const std::filesystem::path& file, const std::string& problem)
{
    auto memory = std::make_unique<MemoryEventLog>();
    size_t copied = 0;
    if (std::unique_ptr<SqliteDatabase> copy = SqliteDatabase::OpenCopy(file, kSchema))
    {
        SqliteStatement rows = copy->Prepare(std::string(kColumns) + "ORDER BY sequence");
        SqliteStatement::Use use(rows);
        // A query that cannot be prepared, as on an older file without the run column, copies
        // nothing. A read error ends the loop and keeps the rows copied so far.
        while (rows.Valid() && rows.Next() == SqliteStatement::Step::Row)
        {
            memory->Keep(RecordAt(rows));
            ++copied;
        }
    }
    Log::Error("Event log " + file.string() + " cannot be used now (" + problem +
               "); this run keeps its records in memory, after a copy of " + std::to_string(copied) +
               " records the file holds; the file is left as it is and tried again next start");
    return memory;
}

EventRecord SqliteEventLog::RecordAt(const SqliteStatement& row)
{
    return {row.ColumnInt64(0), row.ColumnInt64(1), row.ColumnDouble(2),
            row.ColumnText(3),  row.ColumnText(4),  ParseValues(row.ColumnText(5))};
}

SqliteEventLog::Batch::Batch()
{
    records.reserve(kBatchRoom);
    text.reserve(kBatchTextRoom);
}

void SqliteEventLog::Batch::Add(double gameTime, std::string_view service, std::string_view call,
                                std::string_view valuesText)
{
    // The start offset must be taken before the texts are appended. Offsets stay right when `text`
    // grows and moves, where views into it would dangle.
    records.push_back({gameTime, text.size(), service.size(), call.size(), valuesText.size()});
    text += service;
    text += call;
    text += valuesText;
}

void SqliteEventLog::Batch::Clear()
{
    records.clear();
    text.clear();
}

SqliteEventLog::SqliteEventLog(std::unique_ptr<SqliteDatabase> database, const Options& options)
    : options_(options), database_(std::move(database)),
      startRun_(database_->Prepare("INSERT INTO runs DEFAULT VALUES RETURNING run")),
      append_(database_->Prepare("INSERT INTO events(run, game_time, service, call, values_json) "
                                 "VALUES(?1, ?2, ?3, ?4, ?5)")),
      count_(database_->Prepare("SELECT count(*) FROM events")),
      prune_(database_->Prepare("DELETE FROM events WHERE sequence <= "
                                "(SELECT sequence FROM events ORDER BY sequence DESC LIMIT 1 OFFSET ?1)")),
      pruneRuns_(database_->Prepare("DELETE FROM runs WHERE run < (SELECT min(run) FROM events)")),
      readAll_(database_->Prepare(std::string(kColumns) + "ORDER BY sequence")),
      readService_(database_->Prepare(std::string(kColumns) + "WHERE service = ?1 ORDER BY sequence")),
      readRun_(database_->Prepare(std::string(kColumns) + "WHERE run = ?1 ORDER BY sequence")),
      clear_(database_->Prepare("DELETE FROM events"))
{
    // Started in the body, when every member the thread uses exists. Without a full set of
    // statements no thread starts, and Open drops the object.
    if (Ready())
        writer_ = std::thread(&SqliteEventLog::WriteQueued, this);
}

SqliteEventLog::~SqliteEventLog()
{
    {
        // Set under the lock, so the writer cannot test its condition, miss the wake-up and then
        // sleep for good.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable())
        writer_.join();
    // After the join, so a failure in the very last batch is still logged.
    ReportProblem();
}

bool SqliteEventLog::Ready() const
{
    // A statement added to the class must be listed here too, or Open would accept a log that
    // cannot run it.
    const SqliteStatement* const statements[] = {&startRun_, &append_,      &count_,   &prune_, &pruneRuns_,
                                                 &readAll_,  &readService_, &readRun_, &clear_};
    for (const SqliteStatement* statement : statements)
        if (!statement->Valid())
            return false;
    return true;
}

// Game thread: a copy into the queue, nothing more.
void SqliteEventLog::Store(double gameTime, std::string_view service, std::string_view call,
                           std::string_view valuesText)
{
    bool wasEmpty = false;
    {
        std::lock_guard lock(queueMutex_);
        wasEmpty = queue_.Empty();
        queue_.Add(gameTime, service, call, valuesText);
        ++appended_;
    }
    // The writer sleeps without a time limit only while the queue is empty, so just the first
    // record has to wake it; later ones join the batch being gathered.
    if (wasEmpty)
        wake_.notify_one();
    // A relaxed read is enough for a hint: ReportProblem takes the lock before it touches the
    // text.
    if (hasProblem_.load(std::memory_order_relaxed))
        ReportProblem();
}

// The writer thread: waits for records, lets a batch gather, stores it in one
// transaction, prunes, and says how far it got.
void SqliteEventLog::WriteQueued()
{
    std::unique_lock lock(queueMutex_);
    for (;;)
    {
        wake_.wait(lock, [this] { return stopping_ || !queue_.Empty(); });
        if (queue_.Empty())
            return; // stopping, and everything is written
        // Gathering ends early when the log is closing or when WaitForWriter has asked for records
        // beyond handled_.
        wake_.wait_for(lock, options_.batchTime, [this] { return stopping_ || flushTo_ > handled_; });
        std::swap(writing_, queue_); // both keep their room
        // Read under the same lock as the swap, so it matches the end of this batch. With 10
        // records handled and 3 queued it is 13; a record stored during the write becomes number
        // 14 and waits for the next round.
        const uint64_t through = appended_;
        const size_t count = writing_.records.size();
        lock.unlock();
        const Status stored = [&] {
            std::lock_guard database(databaseMutex_);
            Status written = WriteBatch(writing_);
            // Pruning comes after the batch is committed, so a failed prune cannot undo the
            // insert.
            if (written)
                Prune(count);
            return written;
        }();
        // Emptied before the next swap, which hands this batch to the game thread as its queue.
        writing_.Clear();
        lock.lock();
        if (!stored && !failing_)
        {
            problem_ = "cannot store " + std::to_string(count) + " records (" + stored.Error() + "); they are lost";
            hasProblem_ = true;
        }
        failing_ = !stored;
        // Moves on after a failure as well; otherwise WaitForWriter would wait forever for records
        // that are gone.
        handled_ = through;
        written_.notify_all();
    }
}

Status SqliteEventLog::WriteBatch(const Batch& batch)
{
    // Remembered up front because StartRun sets run_ inside the transaction. A number from an
    // earlier, committed batch must outlive a failure here.
    const bool newRun = run_ == 0;
    Status stored = database_->InTransaction([&] {
        if (newRun && !StartRun())
            return false;
        for (const Batch::Record& record : batch.records)
        {
            // For a service of 4 bytes, a call of 3 and values of 7 starting at 20, the call
            // starts at 24, the values at 27 and the next record at 34.
            const size_t call = record.textStart + record.serviceSize;
            SqliteStatement::Use use(append_);
            append_.Bind(1, run_);
            append_.Bind(2, record.gameTime);
            append_.Bind(3, batch.Text(record.textStart, record.serviceSize));
            append_.Bind(4, batch.Text(call, record.callSize));
            append_.Bind(5, batch.Text(call + record.callSize, record.valuesSize));
            if (append_.Next() != SqliteStatement::Step::Done)
                return false;
        }
        return true;
    });
    if (!stored && newRun)
        run_ = 0; // its row was rolled back with the batch
    return stored;
}

bool SqliteEventLog::StartRun()
{
    SqliteStatement::Use use(startRun_);
    if (startRun_.Next() != SqliteStatement::Step::Row)
        return false;
    run_ = startRun_.ColumnInt64(0);
    // The first step returns the new number as a row; the insert has finished only when the second
    // reports Done.
    return startRun_.Next() == SqliteStatement::Step::Done;
}

// Keeps the newest records; deletes only once a tenth more has gathered, so that most
// batches cost no delete.
void SqliteEventLog::Prune(size_t added)
{
    // The first count runs after the batch was committed and already includes it, so `added` is
    // not added again.
    if (fileRecords_ < 0)
    {
        SqliteStatement::Use use(count_);
        fileRecords_ = count_.Next() == SqliteStatement::Step::Row ? count_.ColumnInt64(0) : 0;
    }
    else
        fileRecords_ += int64_t(added);
    // With a limit of 50,000, nothing is deleted up to 55,000 records; at 55,001 the file is cut
    // back to 50,000.
    if (fileRecords_ <= options_.maxRecords + options_.maxRecords / 10)
        return;
    // A prune that fails is tried again with the next batch; the records stay meanwhile.
    const Status pruned = database_->InTransaction([this] {
        SqliteStatement::Use events(prune_);
        // The offset skips the newest 50,000 rows and lands on the next older one, which is
        // deleted with all before it. It counts rows, so gaps in the sequence do not matter; with
        // too few rows the subquery is NULL and nothing is deleted.
        prune_.Bind(1, options_.maxRecords);
        SqliteStatement::Use runs(pruneRuns_);
        // Events go first, so that the runs are compared with the oldest run still present in the
        // remaining records.
        return prune_.Next() == SqliteStatement::Step::Done && pruneRuns_.Next() == SqliteStatement::Step::Done;
    });
    if (pruned)
        fileRecords_ = options_.maxRecords;
}

void SqliteEventLog::WaitForWriter() const
{
    {
        std::unique_lock lock(queueMutex_);
        const uint64_t target = appended_;
        // Cuts the writer's gathering time short; max keeps an earlier, higher target from being
        // lowered.
        flushTo_ = std::max(flushTo_, target);
        wake_.notify_all();
        written_.wait(lock, [this, target] { return handled_ >= target; });
    }
    ReportProblem();
}

void SqliteEventLog::Flush() { WaitForWriter(); }

int64_t SqliteEventLog::Run() const
{
    // The number is assigned with the first batch, so a queued one must be written first. The
    // result is 0 while no batch has been stored.
    WaitForWriter();
    std::lock_guard database(databaseMutex_);
    return run_;
}

void SqliteEventLog::Visit(const EventFilter& filter, const Visitor& visit) const
{
    WaitForWriter();
    std::lock_guard database(databaseMutex_);
    // A run takes precedence over a service. With both set, SQL selects the run and Matches checks
    // the service of each row.
    SqliteStatement& statement = filter.run ? readRun_ : !filter.service.empty() ? readService_ : readAll_;
    SqliteStatement::Use use(statement);
    if (filter.run)
        statement.Bind(1, *filter.run);
    else if (!filter.service.empty())
        statement.Bind(1, filter.service);
    SqliteStatement::Step step;
    while ((step = statement.Next()) == SqliteStatement::Step::Row)
    {
        const EventRecord record = RecordAt(statement);
        // The visitor runs with databaseMutex_ held, so it must not call Run, Visit, Clear or
        // Flush on this log: they would lock it again or wait for a writer that needs it.
        if (Matches(filter, record.service, record.run))
            visit(record);
    }
    if (step == SqliteStatement::Step::Error)
        Log::Error("Event log " + database_->File().string() + ": cannot read it (" + database_->LastError() + ")");
}

// Waiting first means queued records are deleted too instead of appearing afterwards. The runs
// table and run_ are untouched, so later records continue the same run.
void SqliteEventLog::Clear()
{
    WaitForWriter();
    std::lock_guard database(databaseMutex_);
    SqliteStatement::Use use(clear_);
    if (clear_.Next() != SqliteStatement::Step::Done)
        Log::Error("Event log " + database_->File().string() + ": cannot clear it (" + database_->LastError() + ")");
    fileRecords_ = 0;
}

// Game thread only: the engine's Log is not for other threads.
void SqliteEventLog::ReportProblem() const
{
    std::string problem;
    {
        std::lock_guard lock(queueMutex_);
        // The swap takes the text and empties problem_ in one step, and the logging happens after
        // the lock is released, so it does not hold up the writer.
        problem.swap(problem_);
        hasProblem_ = false;
    }
    if (!problem.empty())
        Log::Error("Event log " + database_->File().string() + ": " + problem);
}
} // namespace zr
