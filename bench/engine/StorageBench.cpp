// What the service event log costs the frame that writes to it: one frame's burst of
// records appended to the file-backed log (its writer thread stores them in batches)
// against the in-memory log and a plain loop copying the same texts into a list; and, for
// comparison, the same burst written to disk before the frame goes on, as a log that
// writes on the game thread would.
#include "bench/common/RatioReporter.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace zr;

namespace
{
constexpr int kRecordsPerFrame = 8; // a busy frame: level end, ad events, reports

const nlohmann::json& Values()
{
    static const nlohmann::json values{{"status", "complete"}, {"progression1", "Level_7"}, {"customDimension1", "2"}};
    return values;
}

// A fresh file-backed log in a folder of this process, removed with it.
class ScratchLog
{
public:
    ScratchLog()
        : folder_(std::filesystem::temp_directory_path() / ("ziprun-bench-" + std::to_string(::getpid()))),
          log_((std::filesystem::create_directories(folder_), SqliteEventLog::Open(folder_ / "events.db")))
    {
    }
    ~ScratchLog()
    {
        log_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    EventLog& Log() { return *log_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<EventLog> log_;
};

void AppendFrame(EventLog& log)
{
    for (int i = 0; i < kRecordsPerFrame; ++i)
        log.Append(double(i), "analytics", "progression", Values());
}

void PlainLoopFrameRecords(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (auto _ : state)
    {
        for (int i = 0; i < kRecordsPerFrame; ++i)
            texts.push_back(Values().dump());
        benchmark::DoNotOptimize(texts.data());
        texts.clear();
    }
}
BENCHMARK(PlainLoopFrameRecords);

void MemoryLogFrameRecords(benchmark::State& state)
{
    MemoryEventLog log;
    for (auto _ : state)
    {
        AppendFrame(log);
        log.Clear();
    }
}
BENCHMARK(MemoryLogFrameRecords);

void FileLogFrameRecords(benchmark::State& state)
{
    ScratchLog scratch;
    for (auto _ : state)
        AppendFrame(scratch.Log());
    scratch.Log().Flush();
}
BENCHMARK(FileLogFrameRecords);

void FileLogFrameRecordsWrittenOnTheFrame(benchmark::State& state)
{
    ScratchLog scratch;
    for (auto _ : state)
    {
        AppendFrame(scratch.Log());
        scratch.Log().Flush();
    }
}
BENCHMARK(FileLogFrameRecordsWrittenOnTheFrame);
} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv,
                                {{"MemoryLogFrameRecords", "PlainLoopFrameRecords"},
                                 {"FileLogFrameRecords", "PlainLoopFrameRecords"},
                                 {"FileLogFrameRecordsWrittenOnTheFrame", "PlainLoopFrameRecords"}});
}
