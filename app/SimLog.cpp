/*
 * A log sink for as long as it lives: Write stores offsets into one text, and Lines cuts the
 * strings out again.
 */
#include "SimLog.h"

namespace ziprun
{
SimLog::SimLog()
{
    entries_.reserve(kLinesMade);
    text_.reserve(kLinesMade * kBytesPerLine);
    zr::Log::AddSink(this);
}

SimLog::~SimLog() { zr::Log::RemoveSink(this); }

void SimLog::Write(zr::LogLevel level, std::string_view line)
{
    // Recorded before the append, while text_.size() is still where the line begins.
    entries_.push_back({level, text_.size(), line.size()});
    text_.append(line);
}

std::vector<zr::MemoryLogSink::Line> SimLog::Lines() const
{
    std::vector<zr::MemoryLogSink::Line> lines;
    lines.reserve(entries_.size());
    for (const Entry& entry : entries_)
        lines.push_back({entry.level, text_.substr(entry.begin, entry.size)});
    return lines;
}
} // namespace ziprun
