// SqliteDatabase: one SQLite file that the engine owns. Open checks the file: it is a
// regular file with regular side files, it opens for writing, it is a database, it carries
// this schema's application id, version and exact table definitions (tables or indexes
// added beside them are kept and left alone), and the quick integrity check passes (which
// also tests every row against the tables' CHECK constraints).
// Only proven damage sets a file aside: SQLite finds no database or a corrupt one, the
// integrity check fails, or the file holds another program's tables. Such a file is
// reported in one Log::Error line, moved aside (DamagedFile) and replaced by a fresh,
// empty one: old and new rows are never mixed, and nothing is silently zeroed in place.
// Every other failure (full disk, read-only file or folder, I/O error, a folder or FIFO in
// place of a side file, a lock, a file of a newer build) leaves the file exactly as it is:
// Open hands back the reason and the caller runs this session from memory, trying the file
// again at the next start. Creating the tables is safe when two processes open a fresh
// file at once: the emptiness is checked again under the write lock.
// Durability: write-ahead log with synchronous=FULL. A commit appends to the log and syncs
// it before the write returns, so a crash or power loss right after keeps it. Where a
// file system refuses the write-ahead log, the rollback journal with synchronous=EXTRA
// (which also syncs the folder when the journal is deleted) keeps the same promise.
// One thread at a time per connection; SQL text is fixed in the code, values go through
// bound parameters.
#pragma once

#include "engine/core/Result.h"
#include "engine/storage/detail/SqliteStatement.h"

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
    std::vector<std::string_view> objects; // CREATE statements; the file must hold these as written
    // upgrades[i] turns a file of version i + 1 into version i + 2, so that a file of an
    // older build is brought up to date in place instead of being set aside.
    std::vector<std::string_view> upgrades;
};

class SqliteDatabase
{
public:
    struct Opened
    {
        std::unique_ptr<SqliteDatabase> database; // nullptr: no usable file this run
        // Set when the file was left untouched for a later run: why it cannot be used now.
        // Not logged yet: the caller says in one line what the session does instead.
        std::string unavailable;
    };

    static Opened Open(const std::filesystem::path& file, const SqliteSchema& schema);

    // A read-only connection to what the file holds, for running a session from a copy:
    // the file itself when it can be read, else its main file's bytes in memory (without
    // its write-ahead log). nullptr when neither can be had or the file is not this
    // schema's. Never writes, never waits for a lock.
    static std::unique_ptr<SqliteDatabase> OpenCopy(const std::filesystem::path& file, const SqliteSchema& schema);

    // Opens or creates without any check; for tools and for building test files. Fails
    // with SQLite's reason if SQLite cannot open it.
    static Result<std::unique_ptr<SqliteDatabase>> OpenUnchecked(const std::filesystem::path& file);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::filesystem::path& File() const { return file_; }
    SqliteStatement Prepare(std::string_view sql);
    bool Execute(std::string_view fixedSql); // one or more statements without parameters
    std::string LastError() const;
    // Runs write() inside one write transaction: committed whole when it returns true,
    // rolled back otherwise. Fails with SQLite's reason when nothing was committed.
    template <class Write>
    Status InTransaction(Write&& write)
    {
        if (Execute("BEGIN IMMEDIATE") && write() && Execute("COMMIT"))
            return Done{};
        Status failed = Status::Failure(LastError()); // before the rollback replaces it
        Execute("ROLLBACK");
        return failed;
    }

private:
    enum class Verdict
    {
        Usable,
        Unavailable, // left untouched; may work at the next start
        Damaged      // proven damage or another program's file: set aside
    };
    enum class Tables
    {
        Empty,  // a fresh file
        Older,  // this schema at an older version
        Current // exactly this schema
    };
    struct Check
    {
        Verdict verdict = Verdict::Usable;
        std::string problem;
    };

    SqliteDatabase(sqlite3* connection, std::filesystem::path file);
    // `code` is SQLite's answer to the open, also when it fails.
    static Result<std::unique_ptr<SqliteDatabase>> Connect(const std::string& name, int flags,
                                                           const std::filesystem::path& file, int& code);
    static Check CheckFileTypes(const std::filesystem::path& file);
    static Check TryOpen(const std::filesystem::path& file, const SqliteSchema& schema,
                         std::unique_ptr<SqliteDatabase>& opened);
    static Opened Replace(const std::filesystem::path& file, const SqliteSchema& schema, const std::string& problem);
    static std::unique_ptr<SqliteDatabase> FromBytes(const std::filesystem::path& file);
    Check Failure(std::string_view what) const;
    Check CheckIntegrity();
    Check CheckSchema(const SqliteSchema& schema, Tables& tables);
    Check BringUpToDate(const SqliteSchema& schema);
    bool WriteSchema(const SqliteSchema& schema, Tables tables);
    Check MakeDurable();
    bool HoldsSchemaOf(const SqliteSchema& schema);
    bool QueryInt(std::string_view sql, int64_t& value);
    bool QueryTexts(std::string_view sql, std::vector<std::string>& texts);

    sqlite3* connection_;
    std::filesystem::path file_;
};
} // namespace zr
