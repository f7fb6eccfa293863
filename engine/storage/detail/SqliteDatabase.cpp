#include "engine/storage/detail/SqliteDatabase.h"

#include "engine/core/Assert.h"
#include "engine/core/InputFile.h"
#include "engine/core/Log.h"
#include "engine/storage/DamagedFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <system_error>

namespace zr
{
namespace
{
// Another program writing the same file makes a write wait this long before it fails.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kRetryMs = 5;
// A copy in memory is made only of files up to this size (the engine's files stay far below).
constexpr size_t kMaxCopyBytes = size_t(64) << 20;
// Header bytes 18 and 19 give the file's write and read format; 2 means write-ahead log.
constexpr size_t kFormatOffset = 18;
constexpr char kLegacyFormat = 1;

constexpr std::array<const char*, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

std::string Describe(const SqliteSchema& schema, const std::filesystem::path& file)
{
    return std::string(schema.kind) + " " + file.string();
}

// SQLite reads a name that starts with "file:" as a URI with options; a relative name
// gets "./" in front so that a folder name can never turn into options.
std::string PlainName(const std::filesystem::path& file)
{
    return (file.is_relative() ? std::filesystem::path(".") / file : file).string();
}

// Only SQLite's own findings of damage count; every other code may pass by itself.
bool IsDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsFileOrMissing(const std::filesystem::path& path)
{
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}
} // namespace

SqliteDatabase::SqliteDatabase(sqlite3* connection, std::filesystem::path file)
    : connection_(connection), file_(std::move(file))
{
}

// close_v2 waits for statements still alive elsewhere instead of failing.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(connection_); }

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Connect(const std::string& name, int flags,
                                                                const std::filesystem::path& file, int& code)
{
    sqlite3* connection = nullptr;
    code = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    // Owned at once: SQLite hands out a connection even when opening fails, to be closed.
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(connection, file));
    if (code == SQLITE_OK)
        return database;
    return Result<std::unique_ptr<SqliteDatabase>>::Failure(
        std::string("cannot open it: ") + (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code)));
}

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::OpenUnchecked(const std::filesystem::path& file)
{
    int code = SQLITE_OK;
    Result<std::unique_ptr<SqliteDatabase>> database =
        Connect(PlainName(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file, code);
    if (database)
        sqlite3_busy_timeout(database.Value()->connection_, kBusyTimeoutMs);
    return database;
}

SqliteDatabase::Opened SqliteDatabase::Open(const std::filesystem::path& file, const SqliteSchema& schema)
{
    ZR_ASSERT(schema.applicationId != 0, "0 is the application id of every file that never set one");
    std::error_code ignored;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    std::unique_ptr<SqliteDatabase> database;
    const Check check = TryOpen(file, schema, database);
    if (check.verdict == Verdict::Usable)
        return {std::move(database), ""};
    if (check.verdict == Verdict::Unavailable || !existed)
        return {nullptr, check.problem};
    return Replace(file, schema, check.problem);
}

// SQLite would block for ever on a FIFO and cannot use a folder: neither is damage, and
// neither may be touched.
SqliteDatabase::Check SqliteDatabase::CheckFileTypes(const std::filesystem::path& file)
{
    if (!IsFileOrMissing(file))
        return {Verdict::Unavailable, "it is not a regular file"};
    for (const char* suffix : kSideSuffixes)
    {
        std::filesystem::path side = file;
        side += suffix;
        if (!IsFileOrMissing(side))
            return {Verdict::Unavailable, side.filename().string() + " is not a regular file"};
    }
    return {};
}

SqliteDatabase::Check SqliteDatabase::TryOpen(const std::filesystem::path& file, const SqliteSchema& schema,
                                              std::unique_ptr<SqliteDatabase>& opened)
{
    Check check = CheckFileTypes(file);
    if (check.verdict != Verdict::Usable)
        return check;
    int code = SQLITE_OK;
    Result<std::unique_ptr<SqliteDatabase>> connected =
        Connect(PlainName(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file, code);
    if (!connected)
        return {IsDamage(code) ? Verdict::Damaged : Verdict::Unavailable, connected.Error()};
    std::unique_ptr<SqliteDatabase> database = std::move(connected.Value());
    sqlite3_busy_timeout(database->connection_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(database->connection_, "main") == 1)
        return {Verdict::Unavailable, "the file is read-only"};
    // Nothing is written before the file is known to be ours (or empty); closing must not
    // fold a leftover write-ahead log into a file that is about to be set aside either.
    sqlite3_db_config(database->connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Tables tables = Tables::Empty;
    check = database->CheckSchema(schema, tables);
    if (check.verdict == Verdict::Usable && tables != Tables::Empty)
        check = database->CheckIntegrity();
    if (check.verdict == Verdict::Usable)
        check = database->MakeDurable();
    if (check.verdict == Verdict::Usable && tables != Tables::Current)
        check = database->BringUpToDate(schema);
    if (check.verdict != Verdict::Usable)
        return check;
    sqlite3_db_config(database->connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened = std::move(database);
    return check;
}

SqliteDatabase::Opened SqliteDatabase::Replace(const std::filesystem::path& file, const SqliteSchema& schema,
                                               const std::string& problem)
{
    const std::string unusable = Describe(schema, file) + " is unusable (" + problem + ")";
    const Result<std::filesystem::path> setAside = DamagedFile::SetAside(file, std::chrono::system_clock::now());
    if (!setAside)
    {
        Log::Error(unusable + " and cannot be moved aside (" + setAside.Error() + "); kept in memory only this run");
        return {};
    }
    const std::filesystem::path& aside = setAside.Value();
    std::unique_ptr<SqliteDatabase> database;
    const Check fresh = TryOpen(file, schema, database);
    const std::string moved = unusable + "; moved it aside to " + aside.filename().string();
    if (fresh.verdict != Verdict::Usable)
    {
        Log::Error(moved + ", but a fresh one cannot be created (" + fresh.problem + "); kept in memory only this run");
        return {};
    }
    Log::Error(moved + " and started a fresh one");
    return {std::move(database), ""};
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenCopy(const std::filesystem::path& file, const SqliteSchema& schema)
{
    std::error_code failure;
    if (!std::filesystem::is_regular_file(file, failure))
        return nullptr;
    if (CheckFileTypes(file).verdict == Verdict::Usable)
    {
        int code = SQLITE_OK;
        // No busy timeout: a locked file is read from its bytes instead of waited for.
        Result<std::unique_ptr<SqliteDatabase>> direct = Connect(PlainName(file), SQLITE_OPEN_READONLY, file, code);
        if (direct && direct.Value()->HoldsSchemaOf(schema))
            return std::move(direct.Value());
    }
    std::unique_ptr<SqliteDatabase> copy = FromBytes(file);
    return copy && copy->HoldsSchemaOf(schema) ? std::move(copy) : nullptr;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::FromBytes(const std::filesystem::path& file)
{
    // A read error (a bad sector, a failing disk) is an answer here, never an exception.
    Result<std::string> read = InputFile::Read(file, kMaxCopyBytes);
    if (!read || read.Value().empty())
        return nullptr;
    std::string& bytes = read.Value();
    // A database in memory has no write-ahead log: read it as a file of the plain format.
    if (bytes.size() > kFormatOffset + 1)
        bytes[kFormatOffset] = bytes[kFormatOffset + 1] = kLegacyFormat;
    int code = SQLITE_OK;
    Result<std::unique_ptr<SqliteDatabase>> connected = Connect(":memory:", SQLITE_OPEN_READWRITE, file, code);
    if (!connected)
        return nullptr;
    std::unique_ptr<SqliteDatabase> database = std::move(connected.Value());
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (buffer == nullptr)
        return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    // FREEONCLOSE hands the buffer to SQLite, also when deserializing fails.
    const int rc =
        sqlite3_deserialize(database->connection_, "main", buffer, sqlite3_int64(bytes.size()),
                            sqlite3_int64(bytes.size()), SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    return rc == SQLITE_OK ? std::move(database) : nullptr;
}

bool SqliteDatabase::HoldsSchemaOf(const SqliteSchema& schema)
{
    int64_t applicationId = 0;
    return QueryInt("PRAGMA application_id", applicationId) && applicationId == schema.applicationId;
}

SqliteDatabase::Check SqliteDatabase::Failure(std::string_view what) const
{
    const Verdict verdict = IsDamage(sqlite3_errcode(connection_)) ? Verdict::Damaged : Verdict::Unavailable;
    return {verdict, std::string(what) + ": " + LastError()};
}

// quick_check reads every page and tests every row against the CHECK constraints; it
// only leaves out comparing the indexes with their tables, which a reader never trusts.
SqliteDatabase::Check SqliteDatabase::CheckIntegrity()
{
    std::vector<std::string> report;
    if (!QueryTexts("PRAGMA quick_check(1)", report))
        return Failure("cannot read it");
    if (report.size() != 1 || report[0] != "ok")
        return {Verdict::Damaged, "its integrity check fails"};
    return {};
}

SqliteDatabase::Check SqliteDatabase::CheckSchema(const SqliteSchema& schema, Tables& tables)
{
    int64_t applicationId = 0;
    int64_t version = 0;
    std::vector<std::string> objects;
    // One snapshot for the three reads: a process making the tables in between must not
    // be seen half way (tables without their id).
    const bool ownSnapshot = sqlite3_get_autocommit(connection_) != 0 && Execute("BEGIN");
    const bool read =
        QueryInt("PRAGMA application_id", applicationId) && QueryInt("PRAGMA user_version", version) &&
        QueryTexts("SELECT sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY sql", objects);
    const Check unread = read ? Check{} : Failure("cannot read it");
    if (ownSnapshot)
        Execute("ROLLBACK");
    if (!read)
        return unread;
    tables = Tables::Empty;
    if (applicationId == 0 && version == 0 && objects.empty())
        return {};
    if (applicationId != schema.applicationId)
        return {Verdict::Damaged, "it holds another program's tables"};
    const std::string versions =
        "schema version " + std::to_string(version) + ", this build reads " + std::to_string(schema.version);
    if (version > schema.version)
        return {Verdict::Unavailable, "a newer build wrote it (" + versions + ")"};
    const int64_t steps = schema.version - version;
    if (version >= 1 && steps > 0 && steps <= int64_t(schema.upgrades.size()))
    {
        tables = Tables::Older;
        return {};
    }
    if (version != schema.version)
        return {Verdict::Damaged, "its " + versions};
    // Both sorted by their bytes. More than ours (a table or index someone added) is kept:
    // the file is still ours, and nothing of it is touched.
    std::vector<std::string> expected(schema.objects.begin(), schema.objects.end());
    std::sort(expected.begin(), expected.end());
    if (!std::includes(objects.begin(), objects.end(), expected.begin(), expected.end()))
        return {Verdict::Damaged, "its tables differ from the expected ones"};
    tables = Tables::Current;
    return {};
}

// Under the write lock the file is looked at again: another process may have made the
// tables since the first look, and then they are checked instead of made twice.
SqliteDatabase::Check SqliteDatabase::BringUpToDate(const SqliteSchema& schema)
{
    if (!Execute("BEGIN IMMEDIATE"))
        return Failure("cannot create its tables");
    Tables tables = Tables::Empty;
    Check check = CheckSchema(schema, tables);
    if (check.verdict == Verdict::Usable && tables != Tables::Current)
    {
        if (!WriteSchema(schema, tables))
            check = Failure("cannot create its tables");
        else
            check = CheckSchema(schema, tables);
    }
    if (check.verdict == Verdict::Usable && !Execute("COMMIT"))
        check = Failure("cannot create its tables");
    if (check.verdict != Verdict::Usable)
        Execute("ROLLBACK");
    return check;
}

bool SqliteDatabase::WriteSchema(const SqliteSchema& schema, Tables tables)
{
    bool written = true;
    if (tables == Tables::Empty)
        for (std::string_view object : schema.objects)
            written = written && Execute(object);
    else
    {
        int64_t version = 0;
        written = QueryInt("PRAGMA user_version", version);
        for (int64_t step = version; written && step < schema.version; ++step)
            written = Execute(schema.upgrades[size_t(step - 1)]);
    }
    // The pragmas take no parameters; both numbers are constants of the code.
    written = written && Execute("PRAGMA application_id = " + std::to_string(schema.applicationId));
    return written && Execute("PRAGMA user_version = " + std::to_string(schema.version));
}

// Switching the journal needs a moment alone with the file and does not wait for it by
// itself (a second process may be opening the same fresh file): it is tried again for as
// long as a write would wait.
SqliteDatabase::Check SqliteDatabase::MakeDurable()
{
    std::vector<std::string> mode;
    for (int waited = 0; !QueryTexts("PRAGMA journal_mode = WAL", mode) || mode.size() != 1; waited += kRetryMs)
    {
        const int code = sqlite3_errcode(connection_) & 0xff;
        if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || waited >= kBusyTimeoutMs)
            return Failure("cannot choose its journal");
        mode.clear();
        sqlite3_sleep(kRetryMs);
    }
    const bool writeAheadLog = mode[0] == "wal";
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
