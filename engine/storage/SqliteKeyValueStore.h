// SqliteKeyValueStore: the progress store kept in one SQLite file in the data folder.
// Every Set and SetAll is one transaction, committed durably before it returns
// (write-ahead log, synchronous=FULL; see SqliteDatabase), so progress survives a crash or
// power loss right after it. Get and Has read the file, so what they report is what was
// saved.
// Open never loses what the file holds: a damaged or foreign file is reported in one log
// line, moved aside with a timestamped name and replaced by an empty store. When the file
// cannot be used for any other reason (full disk, read-only, a lock...), it is left as it
// is and this session plays from a store in memory holding a copy of what could be read
// (or nothing), said in one line; the next start tries the file again.
// A failed write (disk full...) is logged with the key, never with the value.
#pragma once

#include "engine/core/KeyValueStore.h"
#include "engine/storage/detail/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace zr
{
class SqliteDatabase;

class SqliteKeyValueStore final : public KeyValueStore
{
public:
    static constexpr std::string_view kFileName = "progress.db";

    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    ~SqliteKeyValueStore() override;

    bool Has(std::string_view key) const override;
    int32_t Get(std::string_view key) const override;
    bool SetAll(std::initializer_list<KeyValue> values) override;

private:
    explicit SqliteKeyValueStore(std::unique_ptr<SqliteDatabase> database);
    static std::unique_ptr<KeyValueStore> CopyInMemory(const std::filesystem::path& file, const std::string& problem);
    bool Ready() const { return has_.Valid() && get_.Valid() && set_.Valid(); }
    bool Write(const KeyValue& entry);
    void ReportFailure(std::string_view action, std::string_view key) const;

    // Declared first so that it is closed after the statements.
    std::unique_ptr<SqliteDatabase> database_;
    mutable SqliteStatement has_;
    mutable SqliteStatement get_;
    SqliteStatement set_;
};
} // namespace zr
