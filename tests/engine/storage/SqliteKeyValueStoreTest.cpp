/*
 * Checks that the SQLite key-value store keeps integers across reopening, and that a file it can't
 * use never stops the caller from getting a working store. The helpers build broken files, either
 * through a raw connection or by overwriting bytes; the parameterised test then runs the same
 * checks on each of them: one error line, one copy set aside, one fresh store that saves. The
 * remaining tests cover a simulated crash, leftover side files, repeated damage, a folder that
 * doesn't exist and file names that look like URIs. Stores are often opened as temporaries, which
 * close at the end of their statement.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteEventLog.h"
#include "engine/storage/detail/SqliteDatabase.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace zr;
using zr::test::ErrorLines;
using zr::test::ReadBytes;
using zr::test::SetAsideCopies;
using zr::test::TempFolder;
using zr::test::WriteBytes;

namespace
{
// Runs fixed SQL on a file without any of the store's checks, to build broken files.
void RunRaw(const std::filesystem::path& file, const std::string& sql)
{
    Result<std::unique_ptr<SqliteDatabase>> database = SqliteDatabase::OpenUnchecked(file);
    // ASSERT_TRUE leaves only this helper: the test is marked as failed, but its caller carries on
    // with the file as it stands.
    ASSERT_TRUE(database) << database.Error();
    ASSERT_TRUE(database.Value()->Execute(sql)) << database.Value()->LastError();
}

// Keys are padded to at least 52 bytes so that a few hundred of them fill several pages: 400 keys
// come to more than 20,800 bytes, over five pages of 4096. The store closes on return, so the file
// can then be changed from outside.
void WriteStore(const std::filesystem::path& file, int keys)
{
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    for (int i = 0; i < keys; ++i)
        store->Set("key number " + std::to_string(i) + std::string(40, 'k'), i);
}

// Counts pages from 0, so page 2 means bytes 8192 to 12287 and the file must have at least 12288.
// Page 0 holds the database header and has to stay intact if the damage is to be found by the
// integrity check and not by the header test. The offsets hold for a page size of 4096.
void OverwritePage(const std::filesystem::path& file, int page)
{
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), size_t(page + 1) * 4096);
    std::fill(bytes.begin() + page * 4096, bytes.begin() + (page + 1) * 4096, '\xA5');
    WriteBytes(file, bytes);
}
} // namespace

TEST(SqliteKeyValueStore, ValuesSurviveReopen)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    {
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
        EXPECT_FALSE(store->Has("Level"));
        store->Set("Level", 7);
        store->Set("Money", 120);
        store->Set("Money", 95); // the last write wins
        // The two ends of int32_t are the outermost values the store must take; one that narrowed
        // or clamped on the way would change them.
        store->Set("Lowest", std::numeric_limits<int32_t>::min());
        store->Set("Highest", std::numeric_limits<int32_t>::max());
        store->Set("Zero", 0);
        store->Set("Münze '; DROP TABLE store; --", 3); // text is only ever a bound value
    }
    MemoryLogSink sink;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(store->Get("Level"), 7);
    EXPECT_EQ(store->Get("Money"), 95);
    EXPECT_EQ(store->Get("Lowest"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->Get("Highest"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->Get("Münze '; DROP TABLE store; --"), 3);
    EXPECT_TRUE(store->Has("Zero"));
    EXPECT_EQ(store->Get("Zero"), 0);
    EXPECT_FALSE(store->Has("Sound"));
    // Get answers 0 for a key that was never set, the same as for "Zero" above. Only Has tells a
    // stored zero from a missing key.
    EXPECT_EQ(store->Get("Sound"), 0);
    EXPECT_EQ(ErrorLines(sink), 0u);
}

// A copy of the files taken while the store is still open is what a crash would leave:
// a value is in it as soon as Set has returned.
TEST(SqliteKeyValueStore, ValueIsOnDiskWhenSetReturns)
{
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(folder / "progress.db");
    store->Set("Level", 4);
    store->Set("Money", 60);
    std::filesystem::create_directory(folder / "crash");
    // SQLite may keep committed changes in the -wal file until a later checkpoint, so the main
    // file alone could lack the latest values. The copies keep their names because SQLite finds
    // the log by adding the suffix to the database's name. The store must still be open here:
    // closing it could fold the log into the main file and hide a missing write.
    for (const char* name : {"progress.db", "progress.db-wal"})
        if (std::filesystem::exists(folder / name))
            std::filesystem::copy_file(folder / name, folder.Path() / "crash" / name);

    std::unique_ptr<KeyValueStore> afterCrash = SqliteKeyValueStore::Open(folder.Path() / "crash" / "progress.db");
    EXPECT_EQ(afterCrash->Get("Level"), 4);
    EXPECT_EQ(afterCrash->Get("Money"), 60);
}

// One way for progress.db to be unusable: make builds the file at the given path, and name becomes
// the last part of the test's name, so it has to be unique and made of letters and digits.
struct UnusableFileCase
{
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem; // what the one log line says about the file

    // GoogleTest finds this through the argument's type and prints the case by name; otherwise it
    // would show the raw bytes of the struct.
    friend void PrintTo(const UnusableFileCase& c, std::ostream* out) { *out << c.name; }
};

class SqliteKeyValueStoreUnusable : public ::testing::TestWithParam<UnusableFileCase>
{
};

TEST_P(SqliteKeyValueStoreUnusable, IsReportedOnceSetAsideAndReplacedByAnEmptyStore)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    GetParam().make(file);
    const bool wasFile = std::filesystem::is_regular_file(file);
    const std::string before = wasFile ? ReadBytes(file) : "";

    // Made after the file is built, since some cases open a store or a log to build it and only
    // the lines of the opening under test should count.
    MemoryLogSink sink;
    {
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
        EXPECT_FALSE(store->Has("Level"));
        EXPECT_EQ(store->Get("Level"), 0);
        store->Set("Level", 2);
    }

    ASSERT_EQ(ErrorLines(sink), 1u);
    const std::string& line = sink.lines.back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
    const std::vector<std::filesystem::path> aside = SetAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(line.find(aside[0].filename().string()), std::string::npos) << line;
    // The name ends in a time stamp that differs from run to run, so only its length is compared:
    // 20 characters up to and including "damaged-", then 15 for the stamp, 35 in all.
    EXPECT_EQ(aside[0].filename().string().size(), std::string("progress.db.damaged-20261223-130501").size());
    if (wasFile)
    {
        // The fresh store has been written to and closed by now, so equal bytes also show that
        // none of its writes reached the copy.
        EXPECT_EQ(ReadBytes(aside[0]), before);
    }

    // Opening the file a second time must find a normal store: the value is there and the count of
    // error lines stays at one.
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->Get("Level"), 2); // the fresh store keeps its writes
    EXPECT_EQ(ErrorLines(sink), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteKeyValueStoreUnusable,
    ::testing::Values(
        UnusableFileCase{"GarbageBytes",
                         [](const std::filesystem::path& file) {
                             WriteBytes(file, std::string("this is no database at all\n") + std::string(5000, '\x7f'));
                         },
                         "not a database"},
        UnusableFileCase{"ForeignTables",
                         [](const std::filesystem::path& file) {
                             // The table has the store's name, but the file carries no application
                             // id, so the match in names must not be enough to accept it.
                             RunRaw(file,
                                    "CREATE TABLE store(key TEXT, value TEXT); INSERT INTO store VALUES('a', 'b')");
                         },
                         "another program's tables"},
        UnusableFileCase{"EventLogInPlaceOfTheStore",
                         [](const std::filesystem::path& file) {
                             SqliteEventLog::Open(file)->Append(1.0, "s", "c", nlohmann::json::object());
                         },
                         "another program's tables"},
        UnusableFileCase{"OwnIdButOtherTables",
                         [](const std::filesystem::path& file) {
                             // Passes the checks of application id and version, so the comparison
                             // of the tables themselves is what has to catch the missing value
                             // column.
                             RunRaw(file, "CREATE TABLE store(key TEXT); PRAGMA application_id = 2054318966; "
                                          "PRAGMA user_version = 1");
                         },
                         "tables differ"},
        UnusableFileCase{"ValueOutOfRange",
                         [](const std::filesystem::path& file) {
                             WriteStore(file, 1);
                             RunRaw(file, "PRAGMA ignore_check_constraints = ON; UPDATE store SET value = 4294967296");
                         },
                         "integrity check fails"},
        UnusableFileCase{"DamagedPage",
                         [](const std::filesystem::path& file) {
                             // 400 keys make the file long enough for page 2 to exist; with a
                             // handful the size check in OverwritePage would fail.
                             WriteStore(file, 400);
                             OverwritePage(file, 2);
                         },
                         "integrity check fails"}),
    [](const ::testing::TestParamInfo<UnusableFileCase>& info) { return info.param.name; });

// The write-ahead log of an unusable file goes with it: the set-aside copy stays whole,
// and the fresh store starts without it.
TEST(SqliteKeyValueStore, SideFilesOfAnUnusableFileMoveWithIt)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    WriteBytes(file, std::string(8192, '\x11'));
    WriteBytes(folder / "progress.db-wal", "leftover log");

    MemoryLogSink sink;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    EXPECT_FALSE(store->Has("Level"));
    store->Set("Level", 1);
    const std::vector<std::filesystem::path> aside = SetAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    // The log has to follow the new name of its database, suffix last, because that is where
    // SQLite would look for it if someone opened the copy.
    const std::filesystem::path asideLog = aside[0].string() + "-wal";
    EXPECT_EQ(ReadBytes(asideLog), "leftover log"); // under the copy's name, untouched
    EXPECT_EQ(ErrorLines(sink), 1u);
}

TEST(SqliteKeyValueStore, TwoDamagedFilesInARowAreBothKept)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    MemoryLogSink sink;
    WriteBytes(file, std::string(5000, 'a'));
    SqliteKeyValueStore::Open(file);
    // Overwrites the fresh store that the opening above has just put in place. Both openings may
    // fall within the same second, so the second copy needs a name of its own even when the time
    // stamps agree.
    WriteBytes(file, std::string(5000, 'b'));
    SqliteKeyValueStore::Open(file);

    const std::vector<std::filesystem::path> aside = SetAsideCopies(file);
    ASSERT_EQ(aside.size(), 2u);
    // Compares the copies with each other, not with 'a' or 'b', so the test doesn't depend on the
    // order in which they are listed.
    EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
    EXPECT_EQ(ErrorLines(sink), 2u);
}

TEST(SqliteKeyValueStore, FolderThatCannotHoldTheFileGivesAStoreInMemory)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "missing" / "progress.db";
    MemoryLogSink sink;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    store->Set("Level", 3);
    EXPECT_EQ(store->Get("Level"), 3);

    ASSERT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("cannot be used now"));
    EXPECT_TRUE(sink.Contains("plays from memory"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The data folder comes from the command line: a name that looks like an SQLite URI must
// stay a plain file name (here it would otherwise ask for a store in memory).
TEST(SqliteKeyValueStore, RelativeNameThatLooksLikeAUriIsAPlainFile)
{
    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The name must be relative to begin with "file:", hence the change of folder. The working
    // folder belongs to the whole process, so it is put back before the checks and before the
    // temporary folder goes away.
    std::filesystem::current_path(folder.Path());
    const std::filesystem::path name = "file:progress.db?mode=memory";
    SqliteKeyValueStore::Open(name)->Set("Level", 5);
    // A store in memory would have ended with the statement above, and this Get would return 0
    // instead of 5.
    const int32_t reopened = SqliteKeyValueStore::Open(name)->Get("Level");
    std::filesystem::current_path(previous);

    EXPECT_EQ(reopened, 5);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / name.string()));
}
