// SqliteDatabase: one SQLite file that the engine owns, opened so that it is either fully
// usable or replaced. Open checks the file: it opens, it is a database, it carries this
// schema's application id, version and exact table definitions, and the integrity check
// passes (which also tests every row against the tables' CHECK constraints). A file that
// fails any check is reported in one Log::Error line, moved aside (DamagedFile) and
// replaced by a fresh, empty one: old and new rows are never mixed, and nothing is
// silently zeroed in place.
// Durability: write-ahead log with synchronous=FULL. A commit appends to the log and syncs
// it before the write returns, so a crash or power loss right after keeps it; the engine's
// writes are single statements, each its own transaction. Where a file system refuses the
// write-ahead log, the rollback journal with synchronous=EXTRA (which also syncs the folder
// when the journal is deleted) keeps the same promise.
// Main thread only; SQL text is fixed in the code, values go through bound parameters.
#pragma once

#include "engine/storage/SqliteStatement.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
struct SqliteSchema
{
    std::string_view kind;                 // what the file holds, for log lines: "Progress store"
    int32_t applicationId = 0;             // marks files of this schema (never 0)
    int32_t version = 1;                   // the schema's version
    std::vector<std::string_view> objects; // CREATE statements; the file must hold exactly these
};

class SqliteDatabase
{
public:
    // Returns nullptr (after one Log::Error line) only when no usable file can be had at
    // all: in use by another program, or the folder refuses a fresh file.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, const SqliteSchema& schema);

    // Opens or creates without any check; for tools and for building test files. Returns
    // nullptr with error set if SQLite cannot open it.
    static std::unique_ptr<SqliteDatabase> OpenUnchecked(const std::filesystem::path& file, std::string& error);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::filesystem::path& File() const { return file_; }
    SqliteStatement Prepare(std::string_view sql);
    bool Execute(std::string_view fixedSql); // one or more statements without parameters
    std::string LastError() const;

private:
    enum class Verdict
    {
        Usable,
        InUse,
        Damaged
    };
    struct Check
    {
        Verdict verdict = Verdict::Usable;
        std::string problem;
    };

    SqliteDatabase(sqlite3* connection, std::filesystem::path file);
    static Check TryOpen(const std::filesystem::path& file, const SqliteSchema& schema,
                         std::unique_ptr<SqliteDatabase>& opened);
    static std::unique_ptr<SqliteDatabase> Replace(const std::filesystem::path& file, const SqliteSchema& schema,
                                                   const std::string& problem);
    Check Failure(std::string_view what) const;
    Check CheckIntegrity();
    Check CheckSchema(const SqliteSchema& schema, bool& empty);
    Check CreateSchema(const SqliteSchema& schema);
    Check MakeDurable();
    bool QueryInt(std::string_view sql, int64_t& value);
    bool QueryTexts(std::string_view sql, std::vector<std::string>& texts);

    sqlite3* connection_;
    std::filesystem::path file_;
};
} // namespace zr
