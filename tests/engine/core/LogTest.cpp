/*
 * Checks that a living MemoryLogSink collects logged lines with their levels, and that a line is
 * wanted if either the console level lets it through or a sink is listening.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>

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

TEST(Log, ALineIsWantedWhenTheConsoleShowsItOrASinkListens)
{
    struct Case
    {
        LogLevel console;
        bool sink;
        LogLevel line;
        bool wanted;
    };
    // In the last row the console shows errors alone, yet a Debug line is wanted because a sink
    // exists.
    const Case cases[] = {
        {LogLevel::Warning, false, LogLevel::Debug, false}, {LogLevel::Warning, false, LogLevel::Warning, true},
        {LogLevel::Warning, false, LogLevel::Error, true},  {LogLevel::Debug, false, LogLevel::Debug, true},
        {LogLevel::Error, true, LogLevel::Debug, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << LogLevelName(c.console) << (c.sink ? " + sink, " : ", ")
                                        << LogLevelName(c.line));
        Log::SetConsoleLevel(c.console);
        // Lives for one iteration, so a sink from one case cannot affect the next.
        std::optional<MemoryLogSink> sink;
        if (c.sink)
            sink.emplace();
        EXPECT_EQ(Log::Wants(c.line), c.wanted);
    }
    // The console level is static state that would otherwise carry over into other tests.
    Log::SetConsoleLevel(LogLevel::Warning);
}
