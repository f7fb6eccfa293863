// What a player gets when a saved file meets a read error (a failing disk, a bad sector):
// the run goes on from memory, says why in one line, and leaves the file exactly as it
// was, so that the next start reads it again. The error is made for real by a library
// preloaded into ziprun that fails every read of the named file with EIO.
#include "ZiprunProcess.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopAdvertisingId.h"
#include "engine/storage/SqliteEventLog.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using apptest::Quoted;
using apptest::RunZiprun;
using apptest::Scratch;

constexpr int32_t kSavedLevel = 3;

// A data folder as a player's looks after a few runs: progress, events and an id.
void MakePlayedFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    {
        zr::MemoryLogSink quiet;
        ASSERT_TRUE(zr::SqliteKeyValueStore::Open(folder / "progress.db")->SetAll({{"Level", kSavedLevel}}));
        zr::SqliteEventLog::Open(folder / "events.db")->Append(1.0, "ads", "Saved", nlohmann::json::object());
    }
    ASSERT_TRUE(zr::DesktopAdvertisingId::LoadOrCreate(folder).ok);
}

// The file and its side files (log, copies set aside), each with its bytes.
std::vector<std::pair<std::string, std::string>> Contents(const std::filesystem::path& folder, const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(file))
            files.emplace_back(entry.path().filename().string(), apptest::ReadFile(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

apptest::ProcessResult RunBoot(const Scratch& scratch, const std::filesystem::path& data, const std::string& env)
{
    return RunZiprun(scratch,
                     "sim --scene Boot --frames 3 --data-dir " + Quoted(data.string()) + " --report " +
                         Quoted((scratch / "r.json").string()),
                     env);
}

int32_t LevelBefore(const Scratch& scratch)
{
    nlohmann::json report = nlohmann::json::parse(apptest::ReadFile(scratch / "r.json"), nullptr, false);
    const nlohmann::json* before = report.is_object() ? &report["Level"]["before"] : nullptr;
    return before && before->is_number_integer() ? before->get<int32_t>() : -1; // -1: no report
}
} // namespace

TEST(ReadErrorTest, AFileThatCannotBeReadIsLeftAsItIsAndReadAgainNextStart)
{
    struct Case
    {
        const char* file;
        const char* line;   // what the one line of the log says
        const char* reason; // and why
        int32_t level;      // the level this run plays from: afresh without the progress
    };
    const std::vector<Case> cases = {
        {"progress.db", "Progress store", "disk I/O error", 1},
        {"events.db", "Event log", "disk I/O error", kSavedLevel},
        {"advertising_id", "advertising id file", "Input/output error", kSavedLevel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        Scratch scratch;
        const std::filesystem::path data = scratch / "data";
        MakePlayedFolder(data);
        const auto before = Contents(data, c.file);
        // A sanitizer build would refuse a preloaded library that comes before its own.
        const std::string env = std::string("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") +
                                ZIPRUN_READ_ERROR_SHIM + " ZIPRUN_TEST_READ_ERRORS=" + c.file;

        apptest::ProcessResult failing = RunBoot(scratch, data, env);
        EXPECT_EQ(failing.exitCode, 0) << failing.err;
        EXPECT_NE(failing.err.find(std::string(c.line) + " "), std::string::npos) << failing.err;
        EXPECT_NE(failing.err.find(c.reason), std::string::npos) << failing.err;
        EXPECT_NE(failing.err.find("tried again next start"), std::string::npos) << failing.err;
        EXPECT_EQ(LevelBefore(scratch), c.level);
        EXPECT_EQ(Contents(data, c.file), before) << "nothing is set aside, written or replaced";

        apptest::ProcessResult next = RunBoot(scratch, data, "");
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(next.err.find("[error]"), std::string::npos) << next.err;
        EXPECT_EQ(next.err.find("[warning]"), std::string::npos) << next.err;
        EXPECT_EQ(LevelBefore(scratch), kSavedLevel) << "the next start reads the file again";
    }
}
