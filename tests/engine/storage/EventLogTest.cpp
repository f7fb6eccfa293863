/*
 * Holds the event log to one behaviour over two backends, one in memory and one in a SQLite file.
 * The typed tests run the same body on both through the EventLog interface; the plain tests cover
 * what belongs to one backend, such as reopening, damage, upgrading, sharing a file and dropping
 * old records. In the file-backed log, records pass from Append into a queue and reach the disk
 * through a writer, so tests that look at the file itself first call Flush or close the log. Such
 * tests open the file a second time with SqliteDatabase, past the log.
 */
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/detail/SqliteDatabase.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

using namespace zr;
using nlohmann::json;
using zr::test::ErrorLines;
using zr::test::ReadBytes;
using zr::test::SetAsideCopies;
using zr::test::TempFolder;
using zr::test::WriteBytes;

namespace
{
// Takes the folder it does not need so that the fixture can call Make the same way for both
// backends.
struct MemoryBackend
{
    static std::unique_ptr<EventLog> Make(const TempFolder&) { return std::make_unique<MemoryEventLog>(); }
};

struct FileBackend
{
    static std::unique_ptr<EventLog> Make(const TempFolder& folder)
    {
        return SqliteEventLog::Open(folder / "events.db");
    }
};

// Gives each typed test a new log of its own, so sequence numbers start at 1 in every test.
template <class Backend>
class EventLogBackends : public ::testing::Test
{
protected:
    // Declared before the log on purpose: members are built in this order and destroyed in
    // reverse, so the log closes its file before the folder goes.
    TempFolder folder_;
    std::unique_ptr<EventLog> log_ = Backend::Make(folder_);
};

using Backends = ::testing::Types<MemoryBackend, FileBackend>;

// Passed to the suite so that test names end in Memory or File instead of a bare index.
struct BackendNames
{
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "File";
    }
};

// Four records for three services. The times are not in rising order, so a backend that sorted by
// time instead of append order would be caught, and the last record nests a list of mixed types
// inside an object.
void FillSample(EventLog& log)
{
    log.Append(0.0, "analytics", "Initialize", json::object());
    log.Append(1.25, "ads", "LoadInterstitial", {{"placement", "DefaultInterstitial"}});
    log.Append(2.5, "analytics", "NewProgressionEvent", {{"status", "Start"}, {"level", "Level_1"}});
    log.Append(1.0 / 3.0, "marketing", "Track", {{"nested", {{"list", {1, 2.5, "three", nullptr}}}}});
}
} // namespace

TYPED_TEST_SUITE(EventLogBackends, Backends, BackendNames);

TYPED_TEST(EventLogBackends, ReadAllReturnsEveryRecordInAppendOrder)
{
    FillSample(*this->log_);
    const std::vector<EventRecord> records = this->log_->ReadAll();
    ASSERT_EQ(records.size(), 4u);
    // Sequence numbers start at 1, so the record at index 0 has number 1.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].sequence, int64_t(i + 1));
    EXPECT_EQ(records[0].service, "analytics");
    EXPECT_EQ(records[0].call, "Initialize");
    EXPECT_EQ(records[0].values, json::object());
    EXPECT_EQ(records[1].gameTime, 1.25);
    EXPECT_EQ(records[1].values, json({{"placement", "DefaultInterstitial"}}));
    // One third has no finite binary or decimal form, so a detour through shortened text would
    // change its last bits.
    EXPECT_EQ(records[3].gameTime, 1.0 / 3.0); // exactly, not rounded through text
    EXPECT_EQ(records[3].values["nested"]["list"], json({1, 2.5, "three", nullptr}));
}

TYPED_TEST(EventLogBackends, ReadFiltersByServiceInAppendOrder)
{
    FillSample(*this->log_);
    const std::vector<EventRecord> analytics = this->log_->Read("analytics");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0].call, "Initialize");
    EXPECT_EQ(analytics[1].call, "NewProgressionEvent");
    // A filtered read keeps the numbers given in the whole log: this is the second analytics
    // record but the third one appended.
    EXPECT_EQ(analytics[1].sequence, 3);
    EXPECT_TRUE(this->log_->Read("attribution").empty());
    // Pasted into a query in quotes, this name would match every row; as a bound value it is just
    // a service nobody used.
    EXPECT_TRUE(this->log_->Read("analytics' OR '1'='1").empty()); // a bound value, not SQL
}

TYPED_TEST(EventLogBackends, ClearEmptiesTheLogButNumbersAreNeverReused)
{
    FillSample(*this->log_);
    this->log_->Clear();
    EXPECT_TRUE(this->log_->ReadAll().empty());
    this->log_->Append(3.0, "ads", "ShowBanner", json::object());
    ASSERT_EQ(this->log_->ReadAll().size(), 1u);
    // The sample used 1 to 4. Clearing removes the records but not the count, so the next one is
    // 5.
    EXPECT_EQ(this->log_->ReadAll()[0].sequence, 5);
}

TYPED_TEST(EventLogBackends, InvalidUtf8InAValueIsReplacedInsteadOfThrowing)
{
    this->log_->Append(0.5, "ads", "Load", {{"placement", "bad\xff"}});
    const std::vector<EventRecord> records = this->log_->ReadAll();
    ASSERT_EQ(records.size(), 1u);
    // The byte ff can never occur in UTF-8. It comes back as the three bytes of U+FFFD, the
    // replacement character, and the valid text before it is kept.
    EXPECT_EQ(records[0].values["placement"], "bad\xEF\xBF\xBD");
}

TEST(SqliteEventLog, RecordsSurviveReopenAndNumberingGoesOn)
{
    TempFolder folder;
    // The log is a temporary that lives until the end of this statement, so it is closed, with its
    // queue written, before the file is opened again below.
    FillSample(*SqliteEventLog::Open(folder / "events.db"));
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(folder / "events.db");
    const std::vector<EventRecord> records = log->ReadAll();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].call, "NewProgressionEvent");
    EXPECT_EQ(records[2].values["level"], "Level_1");
    log->Append(4.0, "ads", "ShowBanner", json::object());
    EXPECT_EQ(log->ReadAll().back().sequence, 5);
    EXPECT_EQ(ErrorLines(sink), 0u);
}

TEST(SqliteEventLog, GarbageFileIsReportedOnceSetAsideAndReplacedByAnEmptyLog)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
    const std::string garbage = "not a database" + std::string(3000, '\x01');
    WriteBytes(file, garbage);
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(file);
    EXPECT_TRUE(log->ReadAll().empty());
    log->Append(1.0, "ads", "Load", json::object());
    EXPECT_EQ(log->ReadAll().size(), 1u);

    // One line for the whole episode: neither the append nor the reads after the replacement add
    // another.
    ASSERT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("not a database"));
    const std::vector<std::filesystem::path> aside = SetAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(sink.Contains(aside[0].filename().string()));
    // The copy must match byte for byte, since it is all that is left of the former contents.
    EXPECT_EQ(ReadBytes(aside[0]), garbage);
}

TEST(SqliteEventLog, ProgressStoreInPlaceOfTheLogIsSetAside)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
    // The store closes at the end of this statement and leaves a sound SQLite file with the wrong
    // tables, so this covers a file that is refused although it is not corrupt.
    SqliteKeyValueStore::Open(file)->Set("Level", 3);
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(file);
    EXPECT_TRUE(log->ReadAll().empty());
    EXPECT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("another program's tables"));
    EXPECT_EQ(SetAsideCopies(file).size(), 1u);
}

// A row changed by other means is reason to set the file aside; the line says so
// without repeating anything the row holds.
TEST(SqliteEventLog, InvalidRowIsReportedWithoutItsContents)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
    // Closing the temporary log writes its record, so the UPDATE below has a row to change.
    SqliteEventLog::Open(file)->Append(1.0, "marketing", "Start", {{"started", true}});
    {
        Result<std::unique_ptr<SqliteDatabase>> raw = SqliteDatabase::OpenUnchecked(file);
        ASSERT_TRUE(raw) << raw.Error();
        // The table's CHECK would reject a text that is not JSON, so it is switched off first. The
        // switch holds for this connection alone; the log opens its own, where the integrity check
        // tests the constraint again and finds the row.
        ASSERT_TRUE(raw.Value()->Execute("PRAGMA ignore_check_constraints = ON; "
                                         "UPDATE events SET values_json = 'token=secret-4711'"));
    }
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(file);
    EXPECT_TRUE(log->ReadAll().empty());
    ASSERT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("integrity check fails"));
    // The marker stands for anything private a row might hold; quoting the offending value in the
    // log would leak it.
    EXPECT_FALSE(sink.Contains("secret-4711"));
}

TEST(SqliteEventLog, FolderThatCannotHoldTheFileGivesALogInMemory)
{
    TempFolder folder;
    MemoryLogSink sink;
    // The folder named missing is not created by the test, so the file cannot be made. The caller
    // still gets a working log and needs no check for null.
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(folder.Path() / "missing" / "events.db");
    log->Append(1.0, "ads", "Load", json::object());
    EXPECT_EQ(log->ReadAll().size(), 1u);
    EXPECT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("keeps its records in memory"));
}

namespace
{
// Counts through a connection of its own, so it sees what has been committed to the file and not
// what the log still has queued. Returns -1 on failure, which no count can equal, so an unreadable
// file is not mistaken for an empty one.
int64_t RowsOnDisk(const std::filesystem::path& file)
{
    Result<std::unique_ptr<SqliteDatabase>> raw = SqliteDatabase::OpenUnchecked(file);
    if (!raw)
        return -1;
    SqliteStatement count = raw.Value()->Prepare("SELECT count(*) FROM events");
    SqliteStatement::Use use(count);
    return count.Next() == SqliteStatement::Step::Row ? count.ColumnInt64(0) : -1;
}

// Reduces records to their call names, so one comparison checks number and order and a failure
// prints both lists.
std::vector<std::string> Calls(const std::vector<EventRecord>& records)
{
    std::vector<std::string> calls;
    for (const EventRecord& r : records)
        calls.push_back(r.call);
    return calls;
}

// The writer waits this long for a batch to gather: in these tests only Flush, a read or
// closing the log makes it write.
const SqliteEventLog::Options kWritesOnlyWhenAsked{50'000, std::chrono::hours(1)};
} // namespace

TYPED_TEST(EventLogBackends, EveryRecordCarriesThisRun)
{
    FillSample(*this->log_);
    const int64_t run = this->log_->Run();
    // 0 is kept for records that belong to no run, such as those of an upgraded file.
    EXPECT_NE(run, 0);
    for (const EventRecord& record : this->log_->ReadAll())
        EXPECT_EQ(record.run, run);
    EXPECT_EQ(this->log_->Read(EventFilter{"analytics", run}).size(), 2u);
    // An empty service matches every service, so it is the run alone that rules out all four
    // records here.
    EXPECT_TRUE(this->log_->Read(EventFilter{{}, run + 1}).empty());
}

// Two runs sharing one file at the same time each read back only their own records.
TEST(SqliteEventLog, RunsSharingTheFileAtOnceReadOnlyTheirOwnRecords)
{
    TempFolder folder;
    std::unique_ptr<EventLog> first = SqliteEventLog::Open(folder / "events.db");
    std::unique_ptr<EventLog> second = SqliteEventLog::Open(folder / "events.db");
    // Flushing after each append makes the two runs alternate in the file: first0, second0, first1
    // and so on. A run's records are therefore not one block of sequence numbers, and a read has
    // to filter by run.
    for (int i = 0; i < 3; ++i)
    {
        first->Append(i, "ads", "first" + std::to_string(i), json::object());
        first->Flush();
        second->Append(i, "ads", "second" + std::to_string(i), json::object());
        second->Flush();
    }
    ASSERT_NE(first->Run(), second->Run());
    EXPECT_EQ(Calls(first->Read(EventFilter{{}, first->Run()})),
              (std::vector<std::string>{"first0", "first1", "first2"}));
    EXPECT_EQ(Calls(second->Read(EventFilter{"ads", second->Run()})),
              (std::vector<std::string>{"second0", "second1", "second2"}));
    EXPECT_EQ(first->ReadAll().size(), 6u);
    std::unique_ptr<EventLog> third = SqliteEventLog::Open(folder / "events.db");
    third->Append(9.0, "ads", "third", json::object());
    EXPECT_GT(third->Run(), std::max(first->Run(), second->Run())) << "run ids are never handed out twice";
}

// Append queues; the disk is written by the log's own writer, here only when asked.
TEST(SqliteEventLog, AppendLeavesTheDiskToTheWriter)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(file, kWritesOnlyWhenAsked);
    FillSample(*log);
    // Four records are queued, far below the limit of 50,000, and the batch time is an hour, so
    // nothing has reached the file yet.
    EXPECT_EQ(RowsOnDisk(file), 0);
    log->Flush();
    EXPECT_EQ(RowsOnDisk(file), 4);
    log->Append(5.0, "ads", "Queued", json::object());
    log.reset(); // closing writes what is queued
    EXPECT_EQ(RowsOnDisk(file), 5);
}

TEST(SqliteEventLog, KeepsOnlyTheNewestRecords)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
    {
        // The limit is 10 records. The long batch time leaves the writing to the reads below and
        // to closing, so the counts do not depend on timing.
        std::unique_ptr<EventLog> log = SqliteEventLog::Open(file, {10, std::chrono::hours(1)});
        for (int i = 1; i <= 25; ++i)
            log->Append(i, "ads", "call" + std::to_string(i), json::object());
        // Reading brings the file up to date first: of the 25 records, numbers 16 to 25 remain.
        const std::vector<EventRecord> kept = log->ReadAll();
        ASSERT_EQ(kept.size(), 10u);
        EXPECT_EQ(kept.front().call, "call16");
        EXPECT_EQ(kept.back().call, "call25");
        // A tenth of 10 is 1, so up to 11 records may stand before the oldest are dropped. This
        // one makes 11, and call16 is still there.
        log->Append(26, "ads", "call26", json::object()); // within the tenth that may gather
        EXPECT_EQ(log->ReadAll().size(), 11u);
    }
    EXPECT_EQ(RowsOnDisk(file), 11);
}

// A log written by the former version (no runs) is brought up to date in place: its
// records stay, belong to no run, and new ones carry theirs.
TEST(SqliteEventLog, LogOfTheFormerVersionIsUpgradedInPlace)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
    {
        Result<std::unique_ptr<SqliteDatabase>> raw = SqliteDatabase::OpenUnchecked(file);
        ASSERT_TRUE(raw) << raw.Error();
        // Builds the old layout by hand: no column for the run, and user_version 1. The statements
        // must stay as they are even when the current layout changes, since they stand for files
        // already on disk.
        ASSERT_TRUE(raw.Value()->Execute(
            "CREATE TABLE events(sequence INTEGER PRIMARY KEY AUTOINCREMENT, game_time REAL NOT NULL, "
            "service TEXT NOT NULL, call TEXT NOT NULL, values_json TEXT NOT NULL "
            "CHECK(CASE WHEN json_valid(values_json) THEN json_type(values_json) = 'object' ELSE 0 END));"
            "CREATE INDEX events_by_service ON events(service, sequence);"
            "INSERT INTO events(game_time, service, call, values_json) VALUES(1.5, 'ads', 'Old', '{}');"
            "PRAGMA application_id = 2054317430; PRAGMA user_version = 1"))
            << raw.Value()->LastError();
    }
    // Lives across both openings below, so an error during the upgrade or on the second opening is
    // counted.
    MemoryLogSink sink;
    {
        std::unique_ptr<EventLog> log = SqliteEventLog::Open(file);
        log->Append(2.0, "ads", "New", json::object());
        const std::vector<EventRecord> records = log->ReadAll();
        ASSERT_EQ(Calls(records), (std::vector<std::string>{"Old", "New"}));
        // The old row could not know its run, so it gets 0, which no real run uses.
        EXPECT_EQ(records[0].run, 0);
        EXPECT_EQ(records[1].run, log->Run());
    }
    EXPECT_EQ(SqliteEventLog::Open(file)->ReadAll().size(), 2u) << "the upgraded file reads as current";
    EXPECT_EQ(ErrorLines(sink), 0u) << (sink.lines.empty() ? "" : sink.lines.front().text);
    EXPECT_TRUE(SetAsideCopies(file).empty());
}

// With room for three, five appends leave numbers 3, 4 and 5. Of the even ones 2 is gone and 4
// remains, and after Clear the next number is 6, not 1.
TEST(MemoryEventLog, ABoundedLogKeepsTheNewestRecordsAndNumbersGoOn)
{
    MemoryEventLog log(3);
    for (int i = 1; i <= 5; ++i)
        log.Append(double(i), i % 2 == 0 ? "even" : "odd", "Call", {{"i", i}});
    std::vector<EventRecord> all = log.ReadAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front().sequence, 3);
    EXPECT_EQ(all.back().sequence, 5);
    EXPECT_EQ(all.back().values.at("i"), 5);
    ASSERT_EQ(log.Read("even").size(), 1u);
    EXPECT_EQ(log.Read("even").front().sequence, 4);
    log.Clear();
    log.Append(6.0, "odd", "Call", json::object());
    ASSERT_EQ(log.ReadAll().size(), 1u);
    EXPECT_EQ(log.ReadAll().front().sequence, 6);
}

// The storage made at the start only saves the heap: records past it are kept all the same.
TYPED_TEST(EventLogBackends, RecordsPastTheRoomMadeAtTheStartAreAllKept)
{
    // One hundred records more than the room made at the start, so the storage has to grow while
    // it already holds records.
    const int count = int(MemoryEventLog::kUnboundedRoom) + 100;
    // The texts run from 0 to 299 characters, so records differ in size and a wrong offset after
    // growing would show.
    for (int i = 0; i < count; ++i)
        this->log_->Append(double(i), i % 2 == 0 ? "ads" : "analytics", "call" + std::to_string(i),
                           EventValues().Add("i", i).Add("text", std::string(size_t(i % 300), 'x')));
    std::vector<EventRecord> all = this->log_->ReadAll();
    ASSERT_EQ(all.size(), size_t(count));
    // Checks a sample to stay quick. 97 is odd, so the samples alternate between the two services.
    for (int i = 0; i < count; i += 97)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[size_t(i)].service, i % 2 == 0 ? "ads" : "analytics");
        EXPECT_EQ(all[size_t(i)].call, "call" + std::to_string(i));
        EXPECT_EQ(all[size_t(i)].values, (json{{"i", i}, {"text", std::string(size_t(i % 300), 'x')}}));
    }
}

// Fifty appends into room for eight force old records out many times over. Service and call names
// vary in length, so a text left pointing at its old place would read wrongly.
TEST(MemoryEventLog, ABoundedLogMovingItsRecordsDownKeepsTheirTexts)
{
    MemoryEventLog log(8);
    for (int i = 1; i <= 50; ++i)
        log.Append(double(i), i % 2 == 0 ? "even" : "odd", "Call" + std::to_string(i), EventValues().Add("i", i));
    std::vector<EventRecord> all = log.ReadAll();
    ASSERT_EQ(all.size(), 8u);
    for (size_t k = 0; k < all.size(); ++k)
    {
        // The last eight of 50 are 43 to 50, so index 0 holds 43 and index 7 holds 50.
        const int i = 43 + int(k);
        EXPECT_EQ(all[k].sequence, i);
        EXPECT_EQ(all[k].service, i % 2 == 0 ? "even" : "odd");
        EXPECT_EQ(all[k].call, "Call" + std::to_string(i));
        EXPECT_EQ(all[k].values, (json{{"i", i}}));
    }
}
