// SimLog keeps every line of a run for its report, in order and with its level, and a
// line logged in play (the rig's drag logs one on most frames) takes nothing from the heap.
#include "SimLog.h"

#include "engine/core/Log.h"
#include "tests/common/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ziprun
{
namespace
{
TEST(SimLog, KeepsEveryLineInOrderWithItsLevel)
{
    const std::vector<zr::MemoryLogSink::Line> written = {
        {zr::LogLevel::Debug, "Try to rotate -1.3411232"},
        {zr::LogLevel::Info, ""},
        {zr::LogLevel::Warning, std::string(SimLog::kBytesPerLine * 3, 'w')}, // longer than a line's share
        {zr::LogLevel::Error, "a line\nof two"},
    };
    std::vector<zr::MemoryLogSink::Line> kept;
    {
        SimLog log;
        for (const auto& line : written)
            zr::Log::Write(line.level, line.text);
        kept = log.Lines();
    }
    ASSERT_EQ(kept.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i)
    {
        EXPECT_EQ(kept[i].level, written[i].level) << i;
        EXPECT_EQ(kept[i].text, written[i].text) << i;
    }
}

TEST(SimLog, ALineAFrameForFiveMinutesTakesNothingFromTheHeap)
{
    SimLog log;
    zr::test::AllocationCounter::Start();
    for (size_t frame = 0; frame < SimLog::kLinesMade; ++frame)
        log.Write(zr::LogLevel::Debug, "Try to rotate -1.3411232");
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
    EXPECT_EQ(log.Lines().size(), SimLog::kLinesMade);
}
} // namespace
} // namespace ziprun
