// Appending a record of EventValues takes nothing from the heap in either backend while the
// storage made at the log's start has room: the game's frames that store a service's event
// stay off the heap. Counted through a replaced global operator new; the file-backed log's
// writer is held back (a long batch time) so that only the game thread's work is counted.
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"

#include "tests/common/AllocationCounter.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace
{
constexpr int kRecords = 200; // a few levels' worth

void AppendRecords(zr::EventLog& log, std::string_view placement)
{
    for (int i = 0; i < kRecords; ++i)
        log.Append(0.5 * i, "analytics", "ad",
                   zr::EventValues()
                       .Add("action", "loaded")
                       .Add("adType", "banner")
                       .Add("placement", placement)
                       .Add("frames", i)
                       .Add("averageFps", 59.5));
}

TEST(EventLogAllocation, AppendingWithinTheRoomMadeAtTheStartTakesNothingFromTheHeap)
{
    zr::test::TempFolder folder;
    zr::SqliteEventLogOptions held;
    held.batchTime = std::chrono::minutes(10);
    struct Case
    {
        const char* backend;
        std::unique_ptr<zr::EventLog> log;
    };
    Case cases[] = {{"memory", std::make_unique<zr::MemoryEventLog>()},
                    {"bounded memory", std::make_unique<zr::MemoryEventLog>(size_t(kRecords / 2))},
                    {"file", zr::SqliteEventLog::Open(folder / "events.db", held)}};
    const std::string placement = "a placement longer than a short string";
    for (Case& c : cases)
    {
        zr::test::AllocationCounter::Start();
        AppendRecords(*c.log, placement);
        EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u) << c.backend;
        EXPECT_EQ(c.log->ReadAll().size(), c.log.get() == cases[1].log.get() ? size_t(kRecords / 2) : size_t(kRecords))
            << c.backend;
    }
}
} // namespace

// The writer's batch, swapped with the queue and bound from its text, takes nothing from
// the heap either (SQLite's own memory aside): a game running in real time, whose frames
// overlap the writer's batches, counts none of it.
TEST(EventLogAllocation, WritingABatchToTheFileTakesNothingFromTheHeap)
{
    zr::test::TempFolder folder;
    std::unique_ptr<zr::EventLog> log = zr::SqliteEventLog::Open(folder / "events.db");
    const std::string placement = "a placement longer than a short string";
    AppendRecords(*log, placement);
    log->Flush(); // the first batch also starts the run
    zr::test::AllocationCounter::Start();
    AppendRecords(*log, placement);
    log->Flush();
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
    EXPECT_EQ(log->ReadAll().size(), size_t(2 * kRecords));
}
