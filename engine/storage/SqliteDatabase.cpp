/*
 * Opens one SQLite file in steps and accepts it only when each of them succeeds. TryOpen runs
 * them: open, schema, integrity, journal, then the tables if the file is empty. Open acts on the
 * verdict: a busy file is left alone, and an existing damaged one goes to Replace, which moves it
 * aside and calls TryOpen once more. Failure takes its reason from the connection, so it has to be
 * called before any further SQLite call.
 */
#include "engine/storage/SqliteDatabase.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/storage/DamagedFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace zr
{
namespace
{
// Another program writing the same file makes a write wait this long before it fails.
constexpr int kBusyTimeoutMs = 2000;

std::string Describe(const SqliteSchema& schema, const std::filesystem::path& file)
{
    return std::string(schema.kind) + " " + file.string();
}
} // namespace

SqliteDatabase::SqliteDatabase(sqlite3* connection, std::filesystem::path file)
    : connection_(connection), file_(std::move(file))
{
}

// close_v2 waits for statements still alive elsewhere instead of failing.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(connection_); }

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenUnchecked(const std::filesystem::path& file, std::string& error)
{
    // SQLite reads a name that starts with "file:" as a URI with options; a relative name
    // gets "./" in front so that a folder name can never turn into options.
    const std::filesystem::path name = file.is_relative() ? std::filesystem::path(".") / file : file;
    sqlite3* connection = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned at once: SQLite hands out a connection even when opening fails, to be closed.
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(connection, file));
    if (rc != SQLITE_OK)
    {
        error = std::string("cannot open it: ") + (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
        return nullptr;
    }
    // Set before the first statement, so that even the opening checks wait for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    return database;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, const SqliteSchema& schema)
{
    ZR_ASSERT(schema.applicationId != 0, "0 is the application id of every file that never set one");
    std::error_code ignored;
    // Asked before TryOpen, which may create the file itself. symlink_status looks at the link,
    // not its target, so a dangling link counts as existing.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    std::unique_ptr<SqliteDatabase> database;
    const Check check = TryOpen(file, schema, database);
    if (check.verdict == Verdict::Usable)
        return database;
    // Moving a file that another program is using would pull it away from under that program, so
    // it stays.
    if (check.verdict == Verdict::InUse)
    {
        Log::Error(Describe(schema, file) + " is in use by another program (" + check.problem +
                   "); kept in memory only this run");
        return nullptr;
    }
    if (!existed)
    {
        Log::Error(Describe(schema, file) + " cannot be created (" + check.problem + "); kept in memory only this run");
        return nullptr;
    }
    return Replace(file, schema, check.problem);
}

// Sets opened only on success. On every other return the local owner closes the connection, so
// Replace moves a file that this attempt no longer holds open.
SqliteDatabase::Check SqliteDatabase::TryOpen(const std::filesystem::path& file, const SqliteSchema& schema,
                                              std::unique_ptr<SqliteDatabase>& opened)
{
    std::string error;
    std::unique_ptr<SqliteDatabase> database = OpenUnchecked(file, error);
    if (!database)
        return {Verdict::Damaged, error};
    // SQLite falls back to read-only access when the file is write-protected, so a successful open
    // does not prove that writes will work.
    if (sqlite3_db_readonly(database->connection_, "main") == 1)
        return {Verdict::Damaged, "the file is read-only"};
    // Nothing is written before the file is known to be ours (or empty); closing must not
    // fold a leftover write-ahead log into a file that is about to be set aside either.
    sqlite3_db_config(database->connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool empty = false;
    Check check = database->CheckSchema(schema, empty);
    if (check.verdict == Verdict::Usable)
        check = database->CheckIntegrity();
    // Switching the journal to WAL changes the file header, so it waits until the content checks
    // have passed. It also has to come before the transaction in CreateSchema, because the journal
    // mode cannot change inside one.
    if (check.verdict == Verdict::Usable)
        check = database->MakeDurable();
    if (check.verdict == Verdict::Usable && empty)
        check = database->CreateSchema(schema);
    if (check.verdict != Verdict::Usable)
        return check;
    sqlite3_db_config(database->connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened = std::move(database);
    return check;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Replace(const std::filesystem::path& file,
                                                        const SqliteSchema& schema, const std::string& problem)
{
    const std::string unusable = Describe(schema, file) + " is unusable (" + problem + ")";
    std::string moveError;
    const std::filesystem::path aside = DamagedFile::SetAside(file, std::chrono::system_clock::now(), moveError);
    if (aside.empty())
    {
        Log::Error(unusable + " and cannot be moved aside (" + moveError + "); kept in memory only this run");
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> database;
    // A second failure is final: Replace does not call itself, so one Open moves at most one file
    // aside.
    const Check fresh = TryOpen(file, schema, database);
    const std::string moved = unusable + "; moved it aside to " + aside.filename().string();
    if (fresh.verdict != Verdict::Usable)
    {
        Log::Error(moved + ", but a fresh one cannot be created (" + fresh.problem + "); kept in memory only this run");
        return nullptr;
    }
    Log::Error(moved + " and started a fresh one");
    return database;
}

SqliteDatabase::Check SqliteDatabase::Failure(std::string_view what) const
{
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY. Unmasked, such a busy file would be taken for a damaged one.
    const int code = sqlite3_errcode(connection_) & 0xff;
    const Verdict verdict = code == SQLITE_BUSY || code == SQLITE_LOCKED ? Verdict::InUse : Verdict::Damaged;
    return {verdict, std::string(what) + ": " + LastError()};
}

SqliteDatabase::Check SqliteDatabase::CheckIntegrity()
{
    std::vector<std::string> report;
    // The argument 1 stops the check at the first fault; a sound file answers with a single row,
    // ok.
    if (!QueryTexts("PRAGMA integrity_check(1)", report))
        return Failure("cannot read it");
    if (report.size() != 1 || report[0] != "ok")
        return {Verdict::Damaged, "its integrity check fails"};
    return {};
}

SqliteDatabase::Check SqliteDatabase::CheckSchema(const SqliteSchema& schema, bool& empty)
{
    int64_t applicationId = 0;
    int64_t version = 0;
    std::vector<std::string> objects;
    // Opening reads no content, so a file that is no database first fails here. In LIKE a bare _
    // matches any character; escaped, it leaves out only SQLite's own objects, such as
    // sqlite_sequence.
    if (!QueryInt("PRAGMA application_id", applicationId) || !QueryInt("PRAGMA user_version", version) ||
        !QueryTexts("SELECT sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY sql", objects))
        return Failure("cannot read it");
    // All three must be blank: a file with tables but id 0 is not empty, and it fails the next
    // test because schema ids are never 0.
    empty = applicationId == 0 && version == 0 && objects.empty();
    if (empty)
        return {};
    if (applicationId != schema.applicationId)
        return {Verdict::Damaged, "it holds another program's tables"};
    if (version != schema.version)
        return {Verdict::Damaged, "its schema version is " + std::to_string(version) + ", this build reads " +
                                      std::to_string(schema.version)};
    // Both sides are in byte order, so the order of creation does not matter, but the texts must
    // match to the letter: one extra space makes the tables differ.
    std::vector<std::string> expected(schema.objects.begin(), schema.objects.end());
    std::sort(expected.begin(), expected.end());
    if (objects != expected)
        return {Verdict::Damaged, "its tables differ from the expected ones"};
    return {};
}

SqliteDatabase::Check SqliteDatabase::CreateSchema(const SqliteSchema& schema)
{
    // One transaction: a crash in between leaves the file empty, never half made.
    bool created = Execute("BEGIN IMMEDIATE");
    // After the first failure the && skips the remaining statements, so the error on the
    // connection stays that of the one that failed.
    for (std::string_view object : schema.objects)
        created = created && Execute(object);
    // The pragmas take no parameters; both numbers are constants of the code.
    created = created && Execute("PRAGMA application_id = " + std::to_string(schema.applicationId));
    created = created && Execute("PRAGMA user_version = " + std::to_string(schema.version));
    if (created && Execute("COMMIT"))
        return {};
    // Read before ROLLBACK, which replaces the error code and message.
    Check failure = Failure("cannot create its tables");
    Execute("ROLLBACK");
    return failure;
}

SqliteDatabase::Check SqliteDatabase::MakeDurable()
{
    std::vector<std::string> mode;
    if (!QueryTexts("PRAGMA journal_mode = WAL", mode) || mode.size() != 1)
        return Failure("cannot choose its journal");
    const bool writeAheadLog = mode[0] == "wal";
    // synchronous belongs to the connection and is not stored in the file, so it is set at each
    // open.
    if (!Execute(writeAheadLog ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = EXTRA"))
        return Failure("cannot make its writes durable");
    return {};
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(connection_, sql); }

bool SqliteDatabase::Execute(std::string_view fixedSql)
{
    const std::string sql(fixedSql); // sqlite3_exec reads up to a terminating zero
    return sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(connection_); }

bool SqliteDatabase::QueryInt(std::string_view sql, int64_t& value)
{
    SqliteStatement statement = Prepare(sql);
    if (!statement.Valid())
        return false;
    SqliteStatement::Use use(statement);
    if (statement.Next() != SqliteStatement::Step::Row)
        return false;
    value = statement.ColumnInt64(0);
    return true;
}

// Appends to texts. No rows is still a success; an error midway returns false and leaves the rows
// read so far in texts.
bool SqliteDatabase::QueryTexts(std::string_view sql, std::vector<std::string>& texts)
{
    SqliteStatement statement = Prepare(sql);
    if (!statement.Valid())
        return false;
    SqliteStatement::Use use(statement);
    SqliteStatement::Step step;
    while ((step = statement.Next()) == SqliteStatement::Step::Row)
        texts.push_back(statement.ColumnText(0));
    return step == SqliteStatement::Step::Done;
}
} // namespace zr
