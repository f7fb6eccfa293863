#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace zr;

TEST(Log, MemorySinkKeepsLinesWithLevels)
{
    MemoryLogSink sink;
    Log::Info("first");
    Log::Warning("second");
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[1].level, LogLevel::Warning);
    EXPECT_TRUE(sink.Contains("sec"));
    EXPECT_FALSE(sink.Contains("third"));
}
