// SimLog: every log line of one sim run, for its report. The lines' texts share one
// buffer and their records one list, both made when the run starts for the length of a
// run to the end of a level, so that a frame that logs (the rig's drag logs a line on
// most frames) takes nothing from the heap; a longer run grows them now and then.
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ziprun
{
class SimLog final : public zr::LogSink
{
public:
    static constexpr size_t kLinesMade = 5 * 60 * 60; // a line a frame for five minutes
    static constexpr size_t kBytesPerLine = 32;       // "Try to rotate -1.3411232" and the like

    SimLog();
    ~SimLog() override;
    SimLog(const SimLog&) = delete;
    SimLog& operator=(const SimLog&) = delete;

    void Write(zr::LogLevel level, std::string_view line) override;
    // The lines in the order they came.
    std::vector<zr::MemoryLogSink::Line> Lines() const;

private:
    struct Entry
    {
        zr::LogLevel level;
        size_t begin;
        size_t size;
    };
    std::vector<Entry> entries_;
    std::string text_;
};
} // namespace ziprun
