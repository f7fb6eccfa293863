/*
 * Writes each line to stderr if its level reaches the console threshold, then hands it to every
 * sink, whatever its level, in the order they were added.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace zr
{
namespace
{
LogLevel consoleLevel = LogLevel::Warning;
}

std::string_view LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

std::vector<LogSink*>& Log::Sinks()
{
    // Built on first use, so a sink registered during another file's static initialisation finds
    // the list ready.
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Log::Write(LogLevel level, std::string_view line)
{
    // The lengths are passed explicitly because a string_view need not end in a null character.
    if (level >= consoleLevel)
        std::fprintf(stderr, "[%.*s] %.*s\n", int(LogLevelName(level).size()), LogLevelName(level).data(),
                     int(line.size()), line.data());
    for (LogSink* sink : Sinks())
        sink->Write(level, line);
}

bool Log::Wants(LogLevel level) { return level >= consoleLevel || !Sinks().empty(); }

void Log::AddSink(LogSink* sink) { Sinks().push_back(sink); }

void Log::RemoveSink(LogSink* sink)
{
    auto& sinks = Sinks();
    // Drops every entry of this sink; one that was never added changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleLevel(LogLevel level) { consoleLevel = level; }

bool MemoryLogSink::Contains(std::string_view fragment) const
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}
} // namespace zr
