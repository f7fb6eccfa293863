#include "engine/storage/SqliteEventLog.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteDatabase.h"

namespace zr
{
namespace
{
// AUTOINCREMENT: numbers of cleared records are never handed out again. The CHECK keeps
// values_json one JSON object; the integrity check at open runs it again on every row.
const SqliteSchema kSchema{
    "Event log",
    0x7a72'6576, // "zrev"
    1,
    {"CREATE TABLE events(sequence INTEGER PRIMARY KEY AUTOINCREMENT, game_time REAL NOT NULL, "
     "service TEXT NOT NULL, call TEXT NOT NULL, values_json TEXT NOT NULL "
     "CHECK(CASE WHEN json_valid(values_json) THEN json_type(values_json) = 'object' ELSE 0 END))",
     "CREATE INDEX events_by_service ON events(service, sequence)"},
    {},
};

constexpr const char* kColumns = "SELECT sequence, game_time, service, call, values_json FROM events ";
} // namespace

std::unique_ptr<EventLog> SqliteEventLog::Open(const std::filesystem::path& file)
{
    SqliteDatabase::Opened opened = SqliteDatabase::Open(file, kSchema);
    if (!opened.database)
    {
        if (!opened.unavailable.empty())
            Log::Error("Event log " + file.string() + " cannot be used now (" + opened.unavailable +
                       "); kept in memory only this run, and the file is left as it is and tried again next start");
        return std::make_unique<MemoryEventLog>();
    }
    std::unique_ptr<SqliteEventLog> log(new SqliteEventLog(std::move(opened.database)));
    if (!log->Ready())
    {
        Log::Error("Event log " + file.string() + " cannot be read (" + log->database_->LastError() +
                   "); kept in memory only this run");
        return std::make_unique<MemoryEventLog>();
    }
    return log;
}

SqliteEventLog::SqliteEventLog(std::unique_ptr<SqliteDatabase> database)
    : database_(std::move(database)),
      append_(database_->Prepare("INSERT INTO events(game_time, service, call, values_json) "
                                 "VALUES(?1, ?2, ?3, ?4) RETURNING sequence")),
      readAll_(database_->Prepare(std::string(kColumns) + "ORDER BY sequence")),
      readService_(database_->Prepare(std::string(kColumns) + "WHERE service = ?1 ORDER BY sequence")),
      clear_(database_->Prepare("DELETE FROM events"))
{
}

SqliteEventLog::~SqliteEventLog() = default;

int64_t SqliteEventLog::Store(double gameTime, std::string_view service, std::string_view call,
                              const std::string& valuesText)
{
    SqliteStatement::Use use(append_);
    append_.Bind(1, gameTime);
    append_.Bind(2, service);
    append_.Bind(3, call);
    append_.Bind(4, valuesText);
    // The row comes back before the statement has finished: committed only at Done.
    if (append_.Next() == SqliteStatement::Step::Row)
    {
        const int64_t sequence = append_.ColumnInt64(0);
        if (append_.Next() == SqliteStatement::Step::Done)
            return sequence;
    }
    ReportFailure("append a record");
    return 0;
}

std::vector<EventRecord> SqliteEventLog::ReadAll() const { return Collect(readAll_); }

std::vector<EventRecord> SqliteEventLog::Read(std::string_view service) const
{
    readService_.Bind(1, service);
    return Collect(readService_);
}

void SqliteEventLog::Clear()
{
    SqliteStatement::Use use(clear_);
    if (clear_.Next() != SqliteStatement::Step::Done)
        ReportFailure("clear it");
}

std::vector<EventRecord> SqliteEventLog::Collect(SqliteStatement& statement) const
{
    SqliteStatement::Use use(statement);
    std::vector<EventRecord> records;
    SqliteStatement::Step step;
    while ((step = statement.Next()) == SqliteStatement::Step::Row)
        records.push_back({statement.ColumnInt64(0), statement.ColumnDouble(1), statement.ColumnText(2),
                           statement.ColumnText(3), ParseValues(statement.ColumnText(4))});
    if (step == SqliteStatement::Step::Error)
        ReportFailure("read it");
    return records;
}

void SqliteEventLog::ReportFailure(std::string_view action) const
{
    Log::Error("Event log " + database_->File().string() + ": cannot " + std::string(action) + " (" +
               database_->LastError() + ")");
}
} // namespace zr
