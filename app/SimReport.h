// SimReport: the JSON document `ziprun sim --report FILE` writes about one run. Keys come
// in a fixed order, times are game seconds rounded to the microsecond and numbers are
// written in their shortest form with '.', so the same seed, input and starting data give
// the same file byte for byte; nothing in it comes from the wall clock.
//
//   {"run": {...the command...}, "scene": "Level1", "outcome": "won", "frames": 1500,
//    "gameTime": 25.0, "endTime": 22.5, "panelTime": 23.5,
//    "EnemyCount": 3, "DestroyableCount": 1, "MoneyBagCount": 0,
//    "Level": {"before": 1, "after": 1}, "Money": {"before": 0, "after": 4},
//    "Upgrades": {"before": {"UpgradeFireRate": 0, ...}, "after": {"UpgradeFireRate": 1, ...}},
//    "events": [{"time": 0.0, "service": "analytics", "call": "initialize", "values": {}}, ...],
//    "log": [{"level": "debug", "text": "Try to rotate 0"}, ...]}
//
// A run in which the rig died also carries, after "Upgrades",
//   "death": {"cause": "enemy", "object": "Enemy3", "share": 0.62}
// the cause ("enemy", "block", "spikes", "offTrack"), the killer's name and the share of
// the course walked, to the ten-thousandth.
// "scene", the three times and the progress values are null when the run has none (no
// level scene, no end yet, no progress store). "outcome" is "won", "lost", "running" (the
// run stopped where it was asked to), "timeout" (`--until end` reached its cap first) or
// "refused" (a scene the run had to load was refused; then "refusedScene" and "problems",
// every problem found in it, follow the outcome).
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/storage/EventLog.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game
{
class LevelWatch;
}

namespace ziprun
{
struct SimRun
{
    nlohmann::ordered_json command; // the options that shaped the run
    uint64_t frames = 0;
    double gameTime = 0.0;
    bool timedOut = false;             // "end" was asked for and the cap came first
    std::string refusedScene;          // a scene the run had to load was refused: the run stopped there
    std::vector<std::string> problems; // why refusedScene was refused
};

class SimReport
{
public:
    static nlohmann::ordered_json Build(const SimRun& run, const game::LevelWatch& watch,
                                        const std::vector<zr::EventRecord>& events,
                                        const std::vector<zr::MemoryLogSink::Line>& log);
    // Writes the document whole or not at all (a temporary file renamed into place).
    static zr::Status Write(const nlohmann::ordered_json& report, const std::string& path);
    // "timeout" for a run that timed out, else the watch's outcome.
    static std::string_view OutcomeName(const SimRun& run, const game::LevelWatch& watch);
    // Game seconds as reported: rounded to the microsecond.
    static double Seconds(double time);
};
} // namespace ziprun
