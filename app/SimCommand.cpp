// `ziprun sim --scene NAME --frames N [--seed S] [--data-dir D]`: loads a scene headless
// with the saved progress of the data folder and steps it N frames of fixed length.
// Exits 1 if the scene is refused (its problems are logged) or no data folder is usable.
#include "Commands.h"
#include "GameSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace ziprun
{
namespace
{
struct SimOptions
{
    std::string scene;
    uint64_t frames = 0;
    uint32_t seed = 1;
    std::string dataDir;
    std::string advertisingId;
};

int RunSim(const SimOptions& options)
{
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::Open({options.dataDir, options.advertisingId, options.seed, true}, error);
    if (session == nullptr)
    {
        std::fprintf(stderr, "sim: %s\n", error.c_str());
        return 1;
    }
    zr::World& world = session->GetWorld();
    if (!world.LoadSceneNow(options.scene))
        return 1;
    for (uint64_t frame = 0; frame < options.frames; ++frame)
        world.Step();
    std::printf("sim: scene \"%s\" (now \"%s\"), %llu frames, %.2f s of game time, %zu objects\n",
                options.scene.c_str(), world.ActiveSceneName().c_str(),
                static_cast<unsigned long long>(options.frames), world.Clock().time, world.ObjectCount());
    return 0;
}
} // namespace

void AddSimCommand(CLI::App& app, int& exitCode)
{
    CLI::App* sim = app.add_subcommand("sim", "Load a scene headless and step it a number of frames");
    auto options = std::make_shared<SimOptions>();
    sim->add_option("--scene", options->scene, "Scene name (assets/scenes/NAME.json)")->required();
    sim->add_option("--frames", options->frames, "Frames to step (1/60 s each)")->required();
    sim->add_option("--seed", options->seed, "Seed of the random generator")->capture_default_str();
    sim->add_option("--data-dir", options->dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/ziprun)");
    sim->add_option("--advertising-id", options->advertisingId, "Advertising id to report (default: this install's)");
    sim->callback([options, &exitCode] { exitCode = RunSim(*options); });
}
} // namespace ziprun
