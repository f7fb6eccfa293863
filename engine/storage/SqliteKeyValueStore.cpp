/*
 * Keeps integer values by text key in one SQLite table and answers reads and writes through three
 * statements prepared once in the constructor. Open picks the store: the file itself, an empty
 * store in memory when the file could be neither opened nor replaced and that was already logged,
 * or a copy in memory when there is a reason to report. Has and Get each run their own statement,
 * while SetAll runs Write once per entry inside a single transaction. Read failures go to the log
 * and come back as an absent key or 0, so a caller sees no error.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/storage/detail/SqliteDatabase.h"

#include <cstdint>
#include <limits>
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
    {},
};

// Takes the 64-bit value SQLite returns, so the test comes before any narrowing: 2147483648 is
// refused here, whereas a cast first would turn it into -2147483648 and pass.
bool IsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}
} // namespace

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file)
{
    SqliteDatabase::Opened opened = SqliteDatabase::Open(file, kSchema);
    // An empty reason means SqliteDatabase::Replace has already logged the trouble, so no second
    // line is written. With a reason, CopyInMemory does the logging.
    if (!opened.database)
        return opened.unavailable.empty() ? std::make_unique<MemoryKeyValueStore>()
                                          : CopyInMemory(file, opened.unavailable);
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(std::move(opened.database)));
    if (!store->Ready())
        return CopyInMemory(file, "its statements do not compile: " + store->database_->LastError());
    return store;
}

// The file stays as it is; this run plays from what it holds.
std::unique_ptr<KeyValueStore> SqliteKeyValueStore::CopyInMemory(const std::filesystem::path& file,
                                                                 const std::string& problem)
{
    auto memory = std::make_unique<MemoryKeyValueStore>();
    int copied = 0;
    bool read = false;
    // OpenCopy compares only the application id, not the tables or their contents. Hence the
    // statement may fail to compile, which counts as a read error, and each row is range-checked
    // again below.
    if (std::unique_ptr<SqliteDatabase> copy = SqliteDatabase::OpenCopy(file, kSchema))
    {
        SqliteStatement rows = copy->Prepare("SELECT key, value FROM store");
        SqliteStatement::Use use(rows);
        SqliteStatement::Step step = rows.Valid() ? rows.Next() : SqliteStatement::Step::Error;
        for (; step == SqliteStatement::Step::Row; step = rows.Next())
            if (IsInt32(rows.ColumnInt64(1)) && memory->SetAll({{rows.ColumnText(0), int32_t(rows.ColumnInt64(1))}}))
                ++copied;
        read = step == SqliteStatement::Step::Done;
    }
    const std::string plays = read ? "this run plays from a copy in memory of its " + std::to_string(copied) + " values"
                                   : "this run plays from memory, starting afresh";
    Log::Error("Progress store " + file.string() + " cannot be used now (" + problem + "); " + plays +
               ", and the file is left as it is and tried again next start");
    return memory;
}

// Members are initialised in the order the header declares them, so database_ is already set when
// the statements are prepared from it. The upsert lets a key be saved again; a plain INSERT would
// fail on the primary key.
SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<SqliteDatabase> database)
    : database_(std::move(database)), has_(database_->Prepare("SELECT 1 FROM store WHERE key = ?1")),
      get_(database_->Prepare("SELECT value FROM store WHERE key = ?1")),
      set_(database_->Prepare("INSERT INTO store(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"))
{
}

// Defined here because the header only forward-declares SqliteDatabase, and unique_ptr needs the
// complete type to delete it.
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
    // A missing key reads as 0, just like a stored 0; only Has tells the two apart.
    case SqliteStatement::Step::Done: return 0;
    case SqliteStatement::Step::Error: break;
    }
    ReportFailure("read", key);
    return 0;
}

// One transaction for all: when it returns true, every value is in the synced
// write-ahead log; after a failure or a crash, none of them is.
bool SqliteKeyValueStore::SetAll(std::initializer_list<KeyValue> values)
{
    // Names a key even when the transaction fails outside Write, for instance at the commit: the
    // first key stands in then, and a failed Write puts its own key here.
    std::string_view failed = values.size() > 0 ? values.begin()->key : "";
    const Status stored = database_->InTransaction([&] {
        for (const KeyValue& entry : values)
            if (!Write(entry))
            {
                failed = entry.key;
                return false;
            }
        return true;
    });
    if (!stored)
        Log::Error("Progress store " + database_->File().string() + ": cannot save \"" + std::string(failed) + "\" (" +
                   stored.Error() + ")");
    return stored.HasValue();
}

// The upsert returns no rows, so Done is its only success. Entries run in list order, so with a
// repeated key the later value wins.
bool SqliteKeyValueStore::Write(const KeyValue& entry)
{
    SqliteStatement::Use use(set_);
    set_.Bind(1, entry.key);
    set_.Bind(2, int64_t(entry.value));
    return set_.Next() == SqliteStatement::Step::Done;
}

// Call it right after the failing step: LastError gives the connection's most recent error, which
// another statement would overwrite.
void SqliteKeyValueStore::ReportFailure(std::string_view action, std::string_view key) const
{
    Log::Error("Progress store " + database_->File().string() + ": cannot " + std::string(action) + " \"" +
               std::string(key) + "\" (" + database_->LastError() + ")");
}
} // namespace zr
