#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteDatabase.h"

#include <string>

namespace zr
{
namespace
{
// The CHECK keeps every stored value a 32-bit integer; the integrity check at open runs
// it again on every row, since a file changed by other means may have skipped it.
const SqliteSchema kSchema{
    "Progress store",
    0x7a72'6b76, // "zrkv"
    1,
    {"CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, "
     "value INTEGER NOT NULL CHECK(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)) "
     "WITHOUT ROWID"},
};
} // namespace

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file)
{
    std::unique_ptr<SqliteDatabase> database = SqliteDatabase::Open(file, kSchema);
    if (!database)
        return std::make_unique<MemoryKeyValueStore>();
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(std::move(database)));
    if (!store->Ready())
    {
        Log::Error("Progress store " + file.string() + " cannot be read (" + store->database_->LastError() +
                   "); kept in memory only this run");
        return std::make_unique<MemoryKeyValueStore>();
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<SqliteDatabase> database)
    : database_(std::move(database)),
      has_(database_->Prepare("SELECT 1 FROM store WHERE key = ?1")),
      get_(database_->Prepare("SELECT value FROM store WHERE key = ?1")),
      set_(database_->Prepare("INSERT INTO store(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"))
{
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

bool SqliteKeyValueStore::Has(std::string_view key) const
{
    SqliteStatement::Use use(has_);
    has_.Bind(1, key);
    const SqliteStatement::Step step = has_.Next();
    if (step == SqliteStatement::Step::Error)
        ReportFailure("read", key);
    return step == SqliteStatement::Step::Row;
}

int32_t SqliteKeyValueStore::Get(std::string_view key) const
{
    SqliteStatement::Use use(get_);
    get_.Bind(1, key);
    switch (get_.Next())
    {
    case SqliteStatement::Step::Row: return int32_t(get_.ColumnInt64(0)); // in range: checked on write and open
    case SqliteStatement::Step::Done: return 0;
    case SqliteStatement::Step::Error: break;
    }
    ReportFailure("read", key);
    return 0;
}

void SqliteKeyValueStore::Set(std::string_view key, int32_t value)
{
    // Outside a transaction the statement is its own one: when Next returns Done, the
    // change is in the synced write-ahead log.
    SqliteStatement::Use use(set_);
    set_.Bind(1, key);
    set_.Bind(2, int64_t(value));
    if (set_.Next() != SqliteStatement::Step::Done)
        ReportFailure("save", key);
}

void SqliteKeyValueStore::ReportFailure(std::string_view action, std::string_view key) const
{
    Log::Error("Progress store " + database_->File().string() + ": cannot " + std::string(action) + " \"" +
               std::string(key) + "\" (" + database_->LastError() + ")");
}
} // namespace zr
