// `ziprun sim (--scene NAME | --level N) [--autoplay | --input FILE] [--until end|frames:N|
// seconds:T | --frames N] [--report FILE] [--record FILE] [--seed S] [--data-dir D]
// [--advertising-id ID]`:
// plays a scene headless with fixed 1/60 s frames and the saved progress of the data
// folder. --level N starts from the boot scene with "Level" = N and the saved money, in a
// store kept in memory, so a trial run never changes the saved progress.
// The pointer is the autoplay bot, a pointer script, or nobody (said on stderr). A data
// folder without an advertising id gets the one drawn from the seed, so the same seed and
// input give the same report on two fresh folders. A summary line goes to stdout;
// --report writes the whole run as JSON (SimReport); --record writes what the pointer did
// as a pointer script, which --input plays again frame for frame.
// Exits 2 for a command line it cannot run as written (the --until text, a number out of
// range, two different data folders, a data folder that is a file); 1 when the input
// script, the data folder, the scene or the report file is refused, saying which and why,
// or when `--until end` reached its cap with the level still going (outcome "timeout");
// 0 otherwise, however the level ended.
// A refused scene, the first one or one loaded on the way, still writes the report, with
// outcome "refused" and the scene's problems.
#include "AssetsOption.h"
#include "CommandLineNumber.h"
#include "Commands.h"
#include "GameSession.h"
#include "RunLimit.h"
#include "SimLog.h"
#include "SimReport.h"

#include "engine/core/FrameObserver.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/core/World.h"
#include "engine/input/PointerRecorder.h"
#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointer.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "game/flow/UpgradeShop.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace ziprun
{
namespace
{
struct SimOptions
{
    std::string scene;
    int32_t level = 0;
    std::string input;
    bool autoplay = false;
    std::string until = "end";
    std::optional<uint64_t> frames;
    std::string report;
    std::string record;
    uint32_t seed = 1;
    std::string dataDir;
    std::string advertisingId;
};

nlohmann::ordered_json CommandOf(const SimOptions& options, const RunLimit& limit)
{
    nlohmann::ordered_json command;
    if (options.level > 0)
        command["level"] = options.level;
    else
        command["scene"] = options.scene;
    command["input"] = options.autoplay ? "autoplay" : options.input.empty() ? "none" : options.input;
    command["seed"] = options.seed;
    command["until"] = limit.Text();
    return command;
}

// The pointer of the run: the bot, the script, or none (nullptr).
std::unique_ptr<zr::PointerSource> MakePointer(const SimOptions& options, zr::World& world,
                                               std::optional<zr::PointerScript>& script)
{
    if (options.autoplay)
        return std::make_unique<game::AutoplayBot>(world);
    if (script)
        return std::make_unique<zr::ScriptedPointer>(std::move(*script));
    return nullptr;
}

void PrintSummary(const game::LevelWatch& watch, const SimRun& run, const std::string& activeScene)
{
    std::string scene = watch.Bound() ? watch.SceneName() : "scene \"" + activeScene + "\" (no level)";
    std::printf("sim: %s %s after %llu frames, %.2f s of game time; %d enemies, %d destroyables, %d money bags\n",
                scene.c_str(), std::string(SimReport::OutcomeName(run, watch)).c_str(),
                static_cast<unsigned long long>(run.frames), run.gameTime, watch.EnemyCount(), watch.DestroyableCount(),
                watch.MoneyBagCount());
}

// --level N plays level N with the saved money and upgrades, in a store kept in memory: a
// trial run (and what the bot buys in it) never overwrites the player's progress.
std::unique_ptr<zr::KeyValueStore> LevelStore(const zr::KeyValueStore& saved, int32_t level)
{
    auto store = std::make_unique<zr::MemoryKeyValueStore>();
    store->Set("Level", level);
    store->Set("Money", saved.Get("Money"));
    for (game::Upgrade kind : game::kUpgrades)
        if (saved.Has(game::UpgradeShop::Key(kind)))
            store->Set(game::UpgradeShop::Key(kind), saved.Get(game::UpgradeShop::Key(kind)));
    return store;
}

// Steps the world until the limit, or until a scene it must load is refused (the level
// would never come); the watch reads it after every frame, then the observer, if any.
SimRun Play(zr::World& world, game::LevelWatch& watch, const RunLimit& limit, zr::FrameObserver* observer)
{
    SimRun run;
    watch.Sample();
    bool observed = true;
    while (observed && !limit.Reached(run.frames, world.Clock().time, watch.Ended()) &&
           world.LastRefusedScene().empty())
    {
        if (observer != nullptr)
            observer->BeforeFrame(world);
        world.Step();
        ++run.frames;
        watch.Sample();
        observed = observer == nullptr || observer->AfterFrame(world);
    }
    run.gameTime = world.Clock().time;
    run.refusedScene = world.LastRefusedScene();
    if (run.refusedScene.empty())
        run.timedOut = limit.TimedOut(run.frames, watch.Ended());
    return run;
}

// The command line's limit, data folder and input script, checked before anything runs;
// a command line that cannot run as written throws (exit 2), a refused script returns false.
bool ReadInputs(SimOptions& options, const SharedOptions& shared, std::optional<RunLimit>& limit,
                std::optional<zr::PointerScript>& script)
{
    if (options.frames)
        options.until = "frames:" + std::to_string(*options.frames);
    zr::Result<RunLimit> parsed = RunLimit::Parse(options.until);
    if (!parsed)
        throw CLI::ValidationError("--until", parsed.Error());
    limit = parsed.Value();
    options.dataDir = ChosenDataDir(options.dataDir, shared.dataDir, "sim");
    if (options.advertisingId.empty())
        options.advertisingId = shared.advertisingId;
    if (options.input.empty())
        return true;
    zr::ProblemList problems;
    script = zr::PointerScript::LoadFile(options.input, problems);
    if (!script)
    {
        std::fprintf(stderr, "sim: the input script is refused:\n%s", problems.Text().c_str());
        return false;
    }
    return true;
}

// Only this run's records: other runs may share the data folder's log, even at the same time.
int WriteReport(const SimOptions& options, const SimRun& run, const game::LevelWatch& watch, GameSession& session,
                const SimLog& log)
{
    const zr::EventLog& events = session.Events();
    nlohmann::ordered_json report =
        SimReport::Build(run, watch, events.Read(zr::EventFilter{{}, events.Run()}), log.Lines());
    zr::Status written = SimReport::Write(report, options.report);
    if (written)
        return 0;
    std::fprintf(stderr, "sim: %s\n", written.Error().c_str());
    return kRuntimeFailure;
}

// The pointer's events as a script; nobody playing records an empty one.
int WriteRecord(const std::string& path, const std::optional<zr::PointerRecorder>& recorder)
{
    nlohmann::ordered_json document =
        recorder ? recorder->Document()
                 : nlohmann::ordered_json{
                       {"screen", {zr::PointerScript::kDefaultScreen.x, zr::PointerScript::kDefaultScreen.y}},
                       {"events", nlohmann::ordered_json::array()}};
    zr::Status written = SimReport::Write(document, path);
    if (written)
        return 0;
    std::fprintf(stderr, "sim: %s\n", written.Error().c_str());
    return kRuntimeFailure;
}

int RunSim(SimOptions options, const SharedOptions& shared, zr::FrameObserver* observer)
{
    std::optional<RunLimit> limit;
    std::optional<zr::PointerScript> script;
    if (!ReadInputs(options, shared, limit, script))
        return kRuntimeFailure;
    SimLog log; // outlives the session: every line of the run is kept
    GameSession::Opened opened =
        GameSession::Open({options.dataDir, options.advertisingId, options.seed, true, false, true});
    if (!opened)
    {
        std::fprintf(stderr, "sim: %s\n", opened.Error().c_str());
        return kRuntimeFailure;
    }
    std::unique_ptr<GameSession> session = std::move(opened.Value());
    zr::World& world = session->GetWorld();
    std::unique_ptr<zr::PointerSource> pointer = MakePointer(options, world, script);
    if (pointer == nullptr)
        std::fprintf(stderr, "sim: nobody plays (neither --autoplay nor --input): the pointer stays up\n");
    std::optional<zr::PointerRecorder> recorder;
    if (pointer != nullptr && !options.record.empty())
        recorder.emplace(*pointer);
    world.SetPointerSource(recorder ? static_cast<zr::PointerSource*>(&*recorder) : pointer.get());
    if (options.level > 0)
        world.SetStore(LevelStore(world.Store(), options.level));
    const bool started = world.LoadSceneNow(options.level > 0 ? game::ShippedLevels::kBootScene : options.scene);

    game::LevelWatch watch(world);
    SimRun run = started ? Play(world, watch, *limit, observer) : SimRun{};
    run.refusedScene = world.LastRefusedScene();
    if (!run.refusedScene.empty())
        run.problems = session->Scenes().LastRefusal().Texts();
    run.command = CommandOf(options, *limit);
    PrintSummary(watch, run, world.ActiveSceneName().empty() ? run.refusedScene : world.ActiveSceneName());
    if (run.timedOut)
        std::fprintf(stderr, "sim: the level was still going after %llu frames, the cap of --until end\n",
                     static_cast<unsigned long long>(run.frames));
    if (!run.refusedScene.empty())
        std::fprintf(stderr, "sim: scene \"%s\" cannot be loaded (its problems are above); the run stops\n",
                     run.refusedScene.c_str());
    int written = options.report.empty() ? 0 : WriteReport(options, run, watch, *session, log);
    if (!options.record.empty() && WriteRecord(options.record, recorder) != 0)
        written = kRuntimeFailure;
    return written != 0 || run.timedOut || !run.refusedScene.empty() ? kRuntimeFailure : 0;
}
} // namespace

void AddSimCommand(CLI::App& app, int& exitCode, const SharedOptions& shared, zr::FrameObserver* observer)
{
    CLI::App* sim =
        app.add_subcommand("sim", "Play a scene headless and report how it went (at most an hour of game time)");
    AddAssetsOption(*sim);
    auto options = std::make_shared<SimOptions>();
    CLI::Option_group* start = sim->add_option_group("start", "What to play (one of)");
    start->add_option("--scene", options->scene, "Scene name (assets/scenes/NAME.json)");
    AddWholeNumberOption(*start, "--level", options->level, 1, INT32_MAX, "Level number, played from the boot scene");
    start->require_option(1);
    CLI::Option* input = sim->add_option("--input", options->input, "Pointer script (JSON) to play");
    CLI::Option* autoplay = sim->add_flag("--autoplay", options->autoplay, "Let the autoplay bot play");
    input->excludes(autoplay);
    CLI::Option* until =
        sim->add_option("--until", options->until,
                        "When to stop: end (the win or lose panel shows; at most 5 minutes of game time, then the "
                        "outcome is timeout), frames:N (N up to " +
                            std::to_string(RunLimit::kMaxFrames) + ") or seconds:T (T up to " +
                            std::to_string(int(RunLimit::kMaxSeconds)) + ")")
            ->capture_default_str();
    AddWholeNumberOption(*sim, "--frames", options->frames, 0, RunLimit::kMaxFrames,
                         "Frames to step: the same as --until frames:N")
        ->excludes(until);
    sim->add_option("--report", options->report, "Write the run as JSON to this file");
    sim->add_option("--record", options->record,
                    "Write what the pointer did as a pointer script (JSON) to this file, for --input");
    AddWholeNumberOption(*sim, "--seed", options->seed, 0, UINT32_MAX, "Seed of the random generator (default 1)");
    sim->add_option("--data-dir", options->dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/ziprun)");
    sim->add_option("--advertising-id", options->advertisingId,
                    "Advertising id to report (default: the data folder's; a new folder gets one drawn from the seed)");
    sim->callback([sim, options, &shared, &exitCode, observer] {
        RefuseWindowOptionsBefore(*sim, true);
        exitCode = RunSim(*options, shared, observer);
    });
}
} // namespace ziprun
