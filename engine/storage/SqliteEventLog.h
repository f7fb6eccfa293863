// SqliteEventLog: the event log kept in one SQLite file in the data folder (events.db).
// Each Append is its own durable transaction (see SqliteDatabase), so the log shows every
// call that was made before a crash. A damaged or foreign file is reported in one log
// line, moved aside with a timestamped name and replaced by an empty log; if no file can
// be had at all, Open says so and hands out a MemoryEventLog.
// Failed writes are logged with the file and SQLite's reason, never with record contents.
#pragma once

#include "engine/storage/EventLog.h"
#include "engine/storage/SqliteStatement.h"

#include <filesystem>
#include <memory>

namespace zr
{
class SqliteDatabase;

class SqliteEventLog final : public EventLog
{
public:
    static constexpr std::string_view kFileName = "events.db";

    static std::unique_ptr<EventLog> Open(const std::filesystem::path& file);

    ~SqliteEventLog() override;

    std::vector<EventRecord> ReadAll() const override;
    std::vector<EventRecord> Read(std::string_view service) const override;
    void Clear() override;

protected:
    int64_t Store(double gameTime, std::string_view service, std::string_view call,
                  const std::string& valuesText) override;

private:
    explicit SqliteEventLog(std::unique_ptr<SqliteDatabase> database);
    bool Ready() const { return append_.Valid() && readAll_.Valid() && readService_.Valid() && clear_.Valid(); }
    std::vector<EventRecord> Collect(SqliteStatement& statement) const;
    void ReportFailure(std::string_view action) const;

    // Declared first so that it is closed after the statements.
    std::unique_ptr<SqliteDatabase> database_;
    SqliteStatement append_;
    mutable SqliteStatement readAll_;
    mutable SqliteStatement readService_;
    SqliteStatement clear_;
};
} // namespace zr
