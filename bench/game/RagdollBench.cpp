// What a dead enemy's ragdoll costs a frame, on the shipped template: kRagdolls enemies
// stand in two rows on a floor, as far apart as on a course. RagdollLife kills them all at
// once with a blast behind each (thrown forward and up, as a shot from the rig throws
// them) and steps the frames of their ragdolls' life, from the death to kRestAfter
// (every one is put at rest by then); StandingFrames steps the same scene with nobody
// killed; PlainLoop moves as many points as the ragdolls have bones under gravity onto
// the floor, on arrays. Reported: seconds per ragdoll per frame (`per_ragdoll_frame`:
// the life's frames, less nothing) and, at the end, the ratios of the life to the
// standing scene and to the plain loop. Building the scene is not timed.
#include "bench/common/RatioReporter.h"
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"
#include "game/combat/Enemy.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace game
{
namespace
{
constexpr int kRagdolls = 10;
constexpr int kBones = 11;                       // bodies of the shipped enemy's ragdoll
constexpr float kFrameTime = 1.0f / 60.0f;       // seconds
constexpr int kLifeFrames = 4 * 60;              // the longest a thrown ragdoll stays live
constexpr float kRowGap = 4.0f;                  // units between the two rows, along z
constexpr float kFigureGap = 3.0f;               // units between figures of a row, along x
constexpr float kGravity = -9.81f;               // units per second squared
const glm::vec3 kBlastOffset{0.0f, 1.0f, -2.0f}; // from a figure: behind it, on the rig's side

std::string SceneText()
{
    std::string text = R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 200]}]})";
    for (int i = 0; i < kRagdolls; ++i)
    {
        float x = kFigureGap * float(i % (kRagdolls / 2)) - 6.0f;
        float z = kRowGap * float(i / (kRagdolls / 2));
        text += R"(, {"template": "@Enemy", "name": "Enemy)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(x) + ", 0, " + std::to_string(z) + "]}";
    }
    return text + "]}";
}

// The enemies, a level controller to count their deaths and a stand-in rig far behind.
struct RagdollScene
{
    zr::World world{zr::WorldSettings{kFrameTime, 1, true}};
    std::vector<Enemy*> enemies;

    RagdollScene()
    {
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        auto library = zr::TemplateLibrary::Create(zr::DefaultAssetDir());
        zr::ProblemList problems;
        auto scene = zr::SceneFile::FromText(SceneText(), "ragdoll bench", library, problems);
        if (!scene)
            std::abort();
        world.CreateObject("GameController").AddComponent<GameController>();
        zr::GameObject& rig = world.CreateObject("Rig");
        rig.SetActive(false); // only its place is read
        rig.GetTransform().SetPosition({0.0f, 1.0f, -500.0f});
        Player::Instance = &rig.AddComponent<Player>();
        scene->Build(world);
        for (int i = 0; i < kRagdolls; ++i)
            enemies.push_back(world.Find("Enemy" + std::to_string(i))->GetComponent<Enemy>());
        world.Step(); // started, standing
    }

    void KillAll()
    {
        for (Enemy* enemy : enemies)
            enemy->BoomDamage(enemy->GetTransform().Position() + kBlastOffset);
    }
};

void Frames(benchmark::State& state, bool kill)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<RagdollScene>();
        if (kill)
            scene->KillAll();
        state.ResumeTiming();
        for (int frame = 0; frame < kLifeFrames; ++frame)
            scene->world.Step();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["per_ragdoll_frame"] = benchmark::Counter(
        double(kRagdolls * kLifeFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RagdollLife(benchmark::State& state) { Frames(state, true); }
void StandingFrames(benchmark::State& state) { Frames(state, false); }

void PlainLoop(benchmark::State& state)
{
    std::vector<glm::vec3> positions(kRagdolls * kBones), velocities(kRagdolls * kBones);
    for (auto _ : state)
    {
        for (size_t i = 0; i < positions.size(); ++i)
        {
            positions[i] = glm::vec3(float(i), 1.0f, 0.0f);
            velocities[i] = glm::vec3(0.0f, 5.0f, 9.0f);
        }
        for (int frame = 0; frame < kLifeFrames; ++frame)
            for (size_t i = 0; i < positions.size(); ++i)
            {
                velocities[i].y += kGravity * kFrameTime;
                positions[i] += velocities[i] * kFrameTime;
                if (positions[i].y < 0.0f)
                {
                    positions[i].y = 0.0f;
                    velocities[i] = glm::vec3(0.0f);
                }
            }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(RagdollLife)->Unit(benchmark::kMillisecond);
BENCHMARK(StandingFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);
} // namespace game

int main(int argc, char** argv)
{
    return zr::bench::RunWithRatios(argc, argv, {{"RagdollLife", "StandingFrames"}, {"RagdollLife", "PlainLoop"}}, {});
}
