// The engine's log: one process-wide list of sinks that every line goes to, in order.
// Lines carry a level; each sink decides what it keeps. Main thread only, like the rest of
// the engine, so nothing is locked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zr
{
enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error
};

std::string_view LogLevelName(LogLevel level);

class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log
{
public:
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // Whether a line at `level` reaches anyone (the console or a sink): a line built from
    // numbers every frame is built only then, so unheard play allocates nothing.
    static bool Wants(LogLevel level);

    // A sink stays registered until removed; the log does not own it.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // The console sink (stderr) shows lines at or above this level; Warning by default.
    static void SetConsoleLevel(LogLevel level);

private:
    static std::vector<LogSink*>& Sinks();
};

// Keeps every line in memory; tests read what was logged, the report writer collects lines.
class MemoryLogSink final : public LogSink
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    MemoryLogSink() { Log::AddSink(this); }
    ~MemoryLogSink() override { Log::RemoveSink(this); }
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    void Write(LogLevel level, std::string_view line) override { lines.push_back({level, std::string(line)}); }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};
} // namespace zr
