#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

using namespace zr;
using nlohmann::json;
using zr::test::SetAsideCopies;
using zr::test::ReadBytes;
using zr::test::ErrorLines;
using zr::test::TempFolder;
using zr::test::WriteBytes;

namespace
{
struct MemoryBackend
{
    static std::unique_ptr<EventLog> Make(const TempFolder&) { return std::make_unique<MemoryEventLog>(); }
};

struct FileBackend
{
    static std::unique_ptr<EventLog> Make(const TempFolder& folder) { return SqliteEventLog::Open(folder / "events.db"); }
};

template <class Backend>
class EventLogBackends : public ::testing::Test
{
protected:
    TempFolder folder_;
    std::unique_ptr<EventLog> log_ = Backend::Make(folder_);
};

using Backends = ::testing::Types<MemoryBackend, FileBackend>;

struct BackendNames
{
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "File";
    }
};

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
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].sequence, int64_t(i + 1));
    EXPECT_EQ(records[0].service, "analytics");
    EXPECT_EQ(records[0].call, "Initialize");
    EXPECT_EQ(records[0].values, json::object());
    EXPECT_EQ(records[1].gameTime, 1.25);
    EXPECT_EQ(records[1].values, json({{"placement", "DefaultInterstitial"}}));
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
    EXPECT_EQ(analytics[1].sequence, 3);
    EXPECT_TRUE(this->log_->Read("attribution").empty());
    EXPECT_TRUE(this->log_->Read("analytics' OR '1'='1").empty()); // a bound value, not SQL
}

TYPED_TEST(EventLogBackends, ClearEmptiesTheLogButNumbersAreNeverReused)
{
    FillSample(*this->log_);
    this->log_->Clear();
    EXPECT_TRUE(this->log_->ReadAll().empty());
    EXPECT_EQ(this->log_->Append(3.0, "ads", "ShowBanner", json::object()), 5);
    ASSERT_EQ(this->log_->ReadAll().size(), 1u);
    EXPECT_EQ(this->log_->ReadAll()[0].sequence, 5);
}

TYPED_TEST(EventLogBackends, InvalidUtf8InAValueIsReplacedInsteadOfThrowing)
{
    EXPECT_EQ(this->log_->Append(0.5, "ads", "Load", {{"placement", "bad\xff"}}), 1);
    const std::vector<EventRecord> records = this->log_->ReadAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].values["placement"], "bad\xEF\xBF\xBD");
}

TEST(SqliteEventLog, RecordsSurviveReopenAndNumberingGoesOn)
{
    TempFolder folder;
    FillSample(*SqliteEventLog::Open(folder / "events.db"));
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(folder / "events.db");
    const std::vector<EventRecord> records = log->ReadAll();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].call, "NewProgressionEvent");
    EXPECT_EQ(records[2].values["level"], "Level_1");
    EXPECT_EQ(log->Append(4.0, "ads", "ShowBanner", json::object()), 5);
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
    EXPECT_EQ(log->Append(1.0, "ads", "Load", json::object()), 1);

    ASSERT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("not a database"));
    const std::vector<std::filesystem::path> aside = SetAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(sink.Contains(aside[0].filename().string()));
    EXPECT_EQ(ReadBytes(aside[0]), garbage);
}

TEST(SqliteEventLog, ProgressStoreInPlaceOfTheLogIsSetAside)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "events.db";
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
    SqliteEventLog::Open(file)->Append(1.0, "marketing", "Start", {{"started", true}});
    {
        std::string error;
        std::unique_ptr<SqliteDatabase> raw = SqliteDatabase::OpenUnchecked(file, error);
        ASSERT_TRUE(raw) << error;
        ASSERT_TRUE(raw->Execute("PRAGMA ignore_check_constraints = ON; "
                                 "UPDATE events SET values_json = 'token=secret-4711'"));
    }
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(file);
    EXPECT_TRUE(log->ReadAll().empty());
    ASSERT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("integrity check fails"));
    EXPECT_FALSE(sink.Contains("secret-4711"));
}

TEST(SqliteEventLog, FolderThatCannotHoldTheFileGivesALogInMemory)
{
    TempFolder folder;
    MemoryLogSink sink;
    std::unique_ptr<EventLog> log = SqliteEventLog::Open(folder.Path() / "missing" / "events.db");
    EXPECT_EQ(log->Append(1.0, "ads", "Load", json::object()), 1);
    EXPECT_EQ(log->ReadAll().size(), 1u);
    EXPECT_EQ(ErrorLines(sink), 1u);
    EXPECT_TRUE(sink.Contains("kept in memory only"));
}
