// What the player gets when the saved progress meets a disk problem, and that the saved
// values are all there again once the problem is gone. A passing problem leaves the file
// as it is and the session plays from a copy in memory; only a damaged or foreign file is
// set aside (and kept whole under its new name).
#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteEventLog.h"
#include "tests/engine/storage/StorageFault.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zr;
using zr::test::ErrorLines;
using zr::test::ReadBytes;
using zr::test::SetAsideCopies;
using zr::test::TempFolder;
using zr::test::WriteBytes;

namespace
{
// Both values are nonzero, so a restored value can be told from the 0 that a store without the key
// is expected to return.
constexpr int32_t kLevel = 7;
constexpr int32_t kMoney = 120;

// The store is a temporary, destroyed at the end of the statement, so its connection is closed
// before a caller reads the file's bytes or puts a fault in place.
void SaveProgress(const std::filesystem::path& file)
{
    ASSERT_TRUE(SqliteKeyValueStore::Open(file)->SetAll({{"Level", kLevel}, {"Money", kMoney}}));
}

// Holds a factory and not a fault, because the parameters are built when the suite is registered
// and copied around, while a fault carries state and must be made afresh inside the running test.
struct PassingFaultCase
{
    // Also becomes the last part of the test's name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<std::unique_ptr<test::StorageFault>()> fault;
    const char* problem; // in the one line the player's log shows

    // GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
    // otherwise dump the struct's bytes.
    friend void PrintTo(const PassingFaultCase& c, std::ostream* out) { *out << c.name; }
};

class PassingFault : public ::testing::TestWithParam<PassingFaultCase>
{
};

// Saves 7 and 120, puts the fault in place, plays a session that writes 8 and 125, lifts the fault
// and opens the file again. The second opening must find 7 and 120: what was written during the
// fault lived in memory and is gone with that session.
TEST_P(PassingFault, PlaysFromACopyAndLeavesTheFileForTheNextStart)
{
    // Declared before the fault so that it is destroyed after it: the full-disk fault unmounts its
    // tmpfs in its destructor, and a folder that is still a mount point cannot be removed.
    TempFolder temp;
    std::unique_ptr<test::StorageFault> fault = GetParam().fault();
    std::filesystem::path folder = temp / "data";
    // Only the full disk needs a step before the save. Mounting over the folder later would hide a
    // file already in it, so the tmpfs comes first, then the file, then the filler that Make
    // writes.
    auto* fullDisk = dynamic_cast<test::FullDiskFault*>(fault.get());
    if (fullDisk)
    {
        const std::string skip = fullDisk->Mount(folder);
        if (!skip.empty())
            GTEST_SKIP() << skip;
    }
    // Does nothing for the full disk, whose Mount has already made the folder.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "progress.db";
    SaveProgress(file);
    const std::string before = ReadBytes(file);
    const std::string skip = fault->Make(file);
    if (!skip.empty())
        GTEST_SKIP() << skip;

    // Created after the healthy save, so the error count below covers the opening under the fault
    // and what follows it.
    MemoryLogSink sink;
    {
        // The inner scope closes this store while the fault is still in place, so its closing is
        // also tested against the blocked file.
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
        EXPECT_EQ(store->Get("Level"), kLevel) << "the player keeps their level this run";
        EXPECT_EQ(store->Get("Money"), kMoney);
        // Must succeed although the file cannot be written, since the copy in memory takes the
        // values.
        EXPECT_TRUE(store->SetAll({{"Level", kLevel + 1}, {"Money", kMoney + 5}}));
        EXPECT_EQ(store->Get("Level"), kLevel + 1) << "a win plays on in memory";
    }
    // Comes before the first ASSERT after Make. A failed ASSERT leaves the test at once, and a
    // read-only fault gives the thread its capabilities back only here, not in a destructor.
    fault->Lift();

    // Exactly one error for the whole session: the write that went to memory must not add another.
    // It is an ASSERT because back() below needs at least one line.
    ASSERT_EQ(ErrorLines(sink), 1u);
    const std::string& line = sink.lines.back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
    EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
    EXPECT_TRUE(SetAsideCopies(file).empty());
    EXPECT_EQ(ReadBytes(file), before) << "the file is untouched";

    // A new store on the same path, now without the fault; it has to read the file and not the
    // lost session's 8 and 125.
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(store->Get("Level"), kLevel) << "the saved values survive the fault";
    EXPECT_EQ(store->Get("Money"), kMoney);
    EXPECT_TRUE(store->SetAll({{"Level", kLevel + 1}, {"Money", kMoney + 5}}));
    // Reads through a second store, so the 8 must have reached the file and not just the first
    // store.
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->Get("Level"), kLevel + 1) << "and saving works again";
    EXPECT_EQ(ErrorLines(sink), 1u);
}

// Each problem text is a part of the expected error line. For the side files it includes the name
// that SideFileFault builds by adding the suffix to the path, so "-wal" gives progress.db-wal.
INSTANTIATE_TEST_SUITE_P(
    Faults, PassingFault,
    ::testing::Values(
        PassingFaultCase{"FullDisk", [] { return std::make_unique<test::FullDiskFault>(); }, "disk I/O error"},
        PassingFaultCase{"ReadOnlyFile", [] { return std::make_unique<test::ReadOnlyFault>(false); }, "read-only"},
        PassingFaultCase{"ReadOnlyFolder", [] { return std::make_unique<test::ReadOnlyFault>(true); },
                         "readonly database"},
        PassingFaultCase{"FolderInPlaceOfTheLog", [] { return std::make_unique<test::SideFileFault>("-wal", false); },
                         "progress.db-wal is not a regular file"},
        PassingFaultCase{"FifoInPlaceOfTheSharedMemory",
                         [] { return std::make_unique<test::SideFileFault>("-shm", true); },
                         "progress.db-shm is not a regular file"},
        PassingFaultCase{"FifoInPlaceOfTheJournal",
                         [] { return std::make_unique<test::SideFileFault>("-journal", true); },
                         "progress.db-journal is not a regular file"},
        PassingFaultCase{"LockedByAnotherProgram", [] { return std::make_unique<test::LockFault>(); }, "locked"}),
    [](const ::testing::TestParamInfo<PassingFaultCase>& info) { return info.param.name; });

// Unlike a passing fault, damage changes the file's own content and is never lifted, so a plain
// function on the path is enough.
struct DamageCase
{
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    // Looked for in all the lines of the sink, not just the last one.
    const char* problem;

    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedProgress : public ::testing::TestWithParam<DamageCase>
{
};

// The player starts afresh; what the file held is kept whole beside it.
TEST_P(DamagedProgress, IsSetAsideWholeAndAFreshStoreSaves)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    SaveProgress(file);
    GetParam().damage(file);
    // Read after the damage and before the store opens: this is what the set-aside copy must match
    // byte for byte.
    const std::string damaged = ReadBytes(file);

    MemoryLogSink sink;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    EXPECT_FALSE(store->Has("Level"));
    // These differ from the saved 7 and 120, so the 3 read at the end can only come from the fresh
    // file.
    EXPECT_TRUE(store->SetAll({{"Level", 2}, {"Money", 3}}));
    ASSERT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains(GetParam().problem)) << sink.lines.back().text;
    const std::vector<std::filesystem::path> aside = SetAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->Get("Money"), 3);
}

// The cases differ in how far the file still looks right. Cut to 4096 bytes, it keeps its SQLite
// header but lacks later content; 9000 letters have no header at all; the event log is a sound
// database with the wrong tables.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProgress,
    ::testing::Values(DamageCase{"Truncated",
                                 [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 4096); },
                                 "malformed"},
                      DamageCase{"Garbage",
                                 [](const std::filesystem::path& file) { WriteBytes(file, std::string(9000, 'g')); },
                                 "not a database"},
                      DamageCase{"Foreign",
                                 [](const std::filesystem::path& file) {
                                     // The saved file goes first, so that the event log creates
                                     // its own database at this path and does not meet the
                                     // store's. It is closed again at the end of the next
                                     // statement.
                                     std::filesystem::remove(file);
                                     SqliteEventLog::Open(file)->Append(1.0, "ads", "Load", nlohmann::json::object());
                                 },
                                 "another program's tables"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A file with the store's table and version is the game's file, whatever else it holds:
// what was added beside the table stays, and so does the progress. A store table that is
// not the game's is damage.
TEST(DamagedProgress, OnlyAChangedStoreTableIsDamageNotWhatWasAddedBesideIt)
{
    struct Case
    {
        const char* name;
        const char* sql;
        // Decides every expectation below: true means level 7, no error and no copy set aside;
        // false means level 0, one error and one copy.
        bool ours;
    };
    const Case cases[] = {
        {"an extra table", "CREATE TABLE notes(text TEXT)", true},
        {"an extra index", "CREATE INDEX store_by_value ON store(value)", true},
        {"an extra view", "CREATE VIEW levels AS SELECT value FROM store WHERE key = 'Level'", true},
        {"a changed store table", "ALTER TABLE store ADD COLUMN note TEXT", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The folder's name comes from the process and the test, so every round uses the same
        // path. Each round's folder is removed before the next is made, which keeps the cases
        // apart.
        TempFolder folder;
        const std::filesystem::path file = folder / "progress.db";
        SaveProgress(file);
        {
            // Changes the file through a bare connection, which the scope closes before the store
            // opens the file.
            Result<std::unique_ptr<SqliteDatabase>> raw = SqliteDatabase::OpenUnchecked(file);
            ASSERT_TRUE(raw) << raw.Error();
            ASSERT_TRUE(raw.Value()->Execute(c.sql)) << raw.Value()->LastError();
        }
        MemoryLogSink sink;
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
        EXPECT_EQ(store->Get("Level"), c.ours ? kLevel : 0);
        EXPECT_TRUE(store->SetAll({{"Money", kMoney + 1}}));
        EXPECT_EQ(ErrorLines(sink), c.ours ? 0u : 1u);
        EXPECT_EQ(SetAsideCopies(file).size(), c.ours ? 0u : 1u);
        // 121 in both outcomes: saving must work on the kept file as well as on the fresh one.
        EXPECT_EQ(SqliteKeyValueStore::Open(file)->Get("Money"), kMoney + 1);
    }
}

// A file of no bytes holds nothing to lose: it is a first run, without a word.
TEST(DamagedProgress, ZeroLengthFileIsAFirstRun)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    WriteBytes(file, "");
    MemoryLogSink sink;
    // Each of these three stores is closed at the end of its statement, so they act as three
    // starts in a row: one finds nothing, one saves, one reads it back.
    EXPECT_FALSE(SqliteKeyValueStore::Open(file)->Has("Level"));
    EXPECT_TRUE(SqliteKeyValueStore::Open(file)->SetAll({{"Level", 1}}));
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->Get("Level"), 1);
    EXPECT_EQ(ErrorLines(sink), 0u);
    EXPECT_TRUE(SetAsideCopies(file).empty());
}

// A file of a later build is no damage: this build leaves it for that build to read.
TEST(PassingFault, FileOfANewerBuildIsLeftAsItIs)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    SaveProgress(file);
    {
        // Raises the version of an otherwise ordinary progress file, so the version alone makes it
        // a later build's file.
        Result<std::unique_ptr<SqliteDatabase>> raw = SqliteDatabase::OpenUnchecked(file);
        ASSERT_TRUE(raw) << raw.Error();
        ASSERT_TRUE(raw.Value()->Execute("PRAGMA user_version = 9")) << raw.Value()->LastError();
    }
    MemoryLogSink sink;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    // The tables are still readable, so the player keeps level 7 this run even though the file is
    // left alone.
    EXPECT_EQ(store->Get("Level"), kLevel);
    EXPECT_TRUE(sink.Contains("schema version 9"));
    EXPECT_TRUE(SetAsideCopies(file).empty());
}

// A folder where the file belongs holds no progress: the run starts afresh in memory and
// the folder stays.
TEST(PassingFault, FolderInPlaceOfTheFileIsLeftAsItIs)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    std::filesystem::create_directory(file);
    MemoryLogSink sink;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    EXPECT_FALSE(store->Has("Level"));
    EXPECT_TRUE(store->SetAll({{"Level", 2}}));
    EXPECT_EQ(store->Get("Level"), 2);
    EXPECT_TRUE(sink.Contains("not a regular file"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(SetAsideCopies(file).empty());
}
} // namespace

// The event log meets the same passing problems the same way: this run reads a copy of
// the file's records and keeps its own in memory, the file stays untouched, and its
// records are all there again once the problem is gone.
TEST(PassingFault, EventLogIsKeptInMemoryAndItsFileLeftAsItIs)
{
    // Neither fault can give a reason to skip, as both return an empty one from Make, so the loop
    // does not look at it.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<test::StorageFault>()>>> faults = {
        {"read-only file", [] { return std::make_unique<test::ReadOnlyFault>(false); }},
        {"folder in place of the log", [] { return std::make_unique<test::SideFileFault>("-wal", false); }},
    };
    for (const auto& [name, makeFault] : faults)
    {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::filesystem::path file = folder / "events.db";
        SqliteEventLog::Open(file)->Append(1.0, "ads", "Saved", nlohmann::json::object());
        std::unique_ptr<test::StorageFault> fault = makeFault();
        fault->Make(file);
        MemoryLogSink sink;
        {
            // Closed at the end of the scope, before the fault is lifted, so the record of this
            // run has no later chance to reach the file.
            std::unique_ptr<EventLog> log = SqliteEventLog::Open(file);
            log->Append(2.0, "ads", "ThisRun", nlohmann::json::object());
            const std::vector<EventRecord> all = log->ReadAll();
            ASSERT_EQ(all.size(), 2u) << "what the file holds can still be read";
            EXPECT_EQ(all[0].call, "Saved");
            // Filters by run alone. The copied record belongs to the earlier opening's run, so
            // just one of the two remains.
            const std::vector<EventRecord> own = log->Read(EventFilter{{}, log->Run()});
            ASSERT_EQ(own.size(), 1u) << "this run's records are told from the copied ones";
            EXPECT_EQ(own[0].call, "ThisRun");
            // New records must be numbered after the copied ones, or the order of the joined log
            // would break.
            EXPECT_GT(own[0].sequence, all[0].sequence);
        }
        fault->Lift();
        EXPECT_EQ(ErrorLines(sink), 1u);
        EXPECT_TRUE(sink.Contains("left as it is"));
        EXPECT_TRUE(SetAsideCopies(file).empty());
        // One record and not two: "ThisRun" was kept in memory and ended with that log.
        const std::vector<EventRecord> kept = SqliteEventLog::Open(file)->ReadAll();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].call, "Saved");
    }
}
