// SimReport: the document is built in one fixed key order (ordered_json); event values
// keep the event log's sorted keys. The file appears whole or not at all.
#include "SimReport.h"

#include "engine/core/AtomicFile.h"
#include "game/autoplay/LevelWatch.h"
#include "game/flow/UpgradeShop.h"
#include "game/player/TouchTable.h"

#include <cmath>
#include <optional>

namespace ziprun
{
namespace
{
using Json = nlohmann::ordered_json;

// An empty time becomes null instead of a number, so a time of 0 stays distinct from no time.
Json OptionalSeconds(const std::optional<double>& time)
{
    return time ? Json(SimReport::Seconds(*time)) : Json(nullptr);
}

// The member pointer picks the number to read, which lets Level and Money share this code. Each
// side is null on its own when its snapshot is empty.
Json BeforeAfter(const game::LevelWatch& watch, int32_t game::LevelProgress::*field)
{
    auto value = [field](const std::optional<game::LevelProgress>& p) { return p ? Json((*p).*field) : Json(nullptr); };
    return Json{{"before", value(watch.ProgressBefore())}, {"after", value(watch.ProgressAfter())}};
}

// {"before": {"UpgradeFireRate": 0, ...}, "after": {...}}, by the store's keys.
Json UpgradesBeforeAfter(const game::LevelWatch& watch)
{
    auto tiers = [](const std::optional<game::LevelProgress>& p) {
        // Without a snapshot the whole side is null; an object of zeros would read as a player who
        // owns nothing.
        if (!p)
            return Json(nullptr);
        Json owned = Json::object();
        for (game::Upgrade kind : game::kUpgrades)
            owned[std::string(game::UpgradeShop::Key(kind))] = p->upgrades[kind];
        return owned;
    };
    return Json{{"before", tiers(watch.ProgressBefore())}, {"after", tiers(watch.ProgressAfter())}};
}

// The share of the course rounded to four places (0.6234), so the file stays stable.
Json Death(const game::RigDeath& death)
{
    // A share of 0.62338 scales to 6233.8, rounds to 6234 and is written as 0.6234.
    return Json{{"cause", game::TouchTable::CauseName(death.cause)},
                {"object", death.killer},
                {"share", std::round(double(death.share) * 1e4) / 1e4}};
}

Json Events(const std::vector<zr::EventRecord>& events)
{
    // Made an array up front, so a run without events gives [] and not null. Each record's values
    // go through text: the dump replaces bytes that are not UTF-8, where the default handler would
    // throw, and parsing into ordered_json keeps the keys in the order dumped.
    Json list = Json::array();
    for (const zr::EventRecord& record : events)
        list.push_back(
            {{"time", SimReport::Seconds(record.gameTime)},
             {"service", record.service},
             {"call", record.call},
             {"values", Json::parse(record.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))}});
    return list;
}

Json LogLines(const std::vector<zr::MemoryLogSink::Line>& log)
{
    Json list = Json::array();
    for (const zr::MemoryLogSink::Line& line : log)
        list.push_back({{"level", zr::LogLevelName(line.level)}, {"text", line.text}});
    return list;
}
} // namespace

std::string_view SimReport::OutcomeName(const SimRun& run, const game::LevelWatch& watch)
{
    // A refusal outranks a timeout, and a timeout outranks the watch's outcome. Build makes this
    // same test before adding refusedScene and problems, so the two must agree.
    if (!run.refusedScene.empty())
        return "refused";
    return run.timedOut ? "timeout" : game::LevelOutcomeName(watch.Outcome());
}

// One frame of 1/60 s, 0.0166666..., scales to 16666.67, rounds to 16667 and comes back as
// 0.016667.
double SimReport::Seconds(double time) { return std::round(time * 1e6) / 1e6; }

Json SimReport::Build(const SimRun& run, const game::LevelWatch& watch, const std::vector<zr::EventRecord>& events,
                      const std::vector<zr::MemoryLogSink::Line>& log)
{
    // Starts as null and becomes an object at the first key. Keys are written in the order they
    // are first assigned, so moving a line here changes the file.
    Json report;
    report["run"] = run.command;
    report["scene"] = watch.Bound() ? Json(watch.SceneName()) : Json(nullptr);
    report["outcome"] = OutcomeName(run, watch);
    if (!run.refusedScene.empty())
    {
        report["refusedScene"] = run.refusedScene;
        report["problems"] = run.problems;
    }
    report["frames"] = run.frames;
    report["gameTime"] = Seconds(run.gameTime);
    report["endTime"] = OptionalSeconds(watch.EndTime());
    report["panelTime"] = OptionalSeconds(watch.PanelTime());
    report["EnemyCount"] = watch.EnemyCount();
    report["DestroyableCount"] = watch.DestroyableCount();
    report["MoneyBagCount"] = watch.MoneyBagCount();
    report["Level"] = BeforeAfter(watch, &game::LevelProgress::level);
    report["Money"] = BeforeAfter(watch, &game::LevelProgress::money);
    report["Upgrades"] = UpgradesBeforeAfter(watch);
    // Unlike the times, a missing death leaves its key out altogether.
    if (const std::optional<game::RigDeath>& death = watch.Death())
        report["death"] = Death(*death);
    report["events"] = Events(events);
    report["log"] = LogLines(log);
    return report;
}

zr::Status SimReport::Write(const Json& report, const std::string& path)
{
    // Text from outside (scene names in log lines) may not be UTF-8: replaced, never thrown.
    zr::Status written = zr::AtomicFile::Write(path, report.dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
    // The cause is kept behind the prefix, so the caller can print one message.
    if (!written)
        return zr::Status::Failure("the report is not written: " + written.Error());
    return written;
}
} // namespace ziprun
