// A headless run of the shipped assets for the autoplay tests: every component class
// registered, the local stand-ins of the outside services over an in-memory event log,
// an in-memory progress store, a fixed 1/60 s frame. PlayLevel starts level N the way
// the game does (stored "Level" = N, then the boot scene) with the bot as the pointer,
// (or another pointer), and steps until the level's panel shows or five minutes of game
// time have passed.
#pragma once

#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/storage/MemoryEventLog.h"
#include "game/GameRegistration.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "services/LocalServices.h"
#include "services/ServiceRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game
{
namespace autoplaytest
{
constexpr int kFrameCap = 5 * 60 * 60;

inline void RegisterAll()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    services::RegisterServiceComponents(registry);
    RegisterGameComponents(registry);
}

// The boot scene's level list; registers the components it needs to read it.
inline std::vector<std::string> ShippedSceneNames()
{
    RegisterAll();
    zr::Result<std::vector<std::string>> names = ShippedLevels::SceneNames(ZIPRUN_ASSET_DIR);
    EXPECT_TRUE(names) << names.Error();
    return names ? names.Value() : std::vector<std::string>{};
}

class ShippedRun
{
public:
    explicit ShippedRun(uint32_t seed = 1) : services_(events_, {}), provider_(ZIPRUN_ASSET_DIR)
    {
        RegisterAll();
        services::OutsideServices::Install(&services_);
        world_ = std::make_unique<zr::World>(zr::WorldSettings{1.0f / 60.0f, seed, true});
        world_->SetStore(std::make_unique<zr::MemoryKeyValueStore>());
        world_->SetSceneProvider(&provider_);
        watch_ = std::make_unique<LevelWatch>(*world_);
    }
    ~ShippedRun()
    {
        watch_.reset();
        world_.reset();
    }

    // Loads level `level` through the boot scene; the bot plays once Step runs.
    void StartLevel(int level, AutoplayGoal goal)
    {
        bot_ = std::make_unique<AutoplayBot>(*world_, goal);
        StartLevel(level, *bot_);
    }
    // The same with another pointer, which must outlive the run.
    void StartLevel(int level, zr::PointerSource& pointer)
    {
        world_->SetPointerSource(&pointer);
        world_->Store().Set("Level", level);
        ASSERT_TRUE(world_->LoadSceneNow(ShippedLevels::kBootScene));
        Step(); // the boot scene starts and loads the level
        ASSERT_TRUE(watch_->Bound()) << "the boot scene loaded no level scene";
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world_->Step();
            watch_->Sample();
        }
    }
    void RunToEnd()
    {
        for (int frame = 0; frame < kFrameCap && !watch_->Ended(); ++frame)
            Step();
    }
    const LevelWatch& PlayLevel(int level, AutoplayGoal goal)
    {
        StartLevel(level, goal);
        RunToEnd();
        return *watch_;
    }

    zr::World& World() { return *world_; }
    const LevelWatch& Watch() const { return *watch_; }
    AutoplayBot& Bot() { return *bot_; }
    const zr::MemoryEventLog& Events() const { return events_; }

private:
    zr::MemoryEventLog events_;
    services::LocalServices services_;
    zr::AssetSceneProvider provider_;
    std::unique_ptr<zr::World> world_;
    std::unique_ptr<LevelWatch> watch_;
    std::unique_ptr<AutoplayBot> bot_;
};

// Describes a finished run for failure messages.
inline std::string Describe(const LevelWatch& watch)
{
    return watch.SceneName() + " " + std::string(LevelOutcomeName(watch.Outcome())) + ", " +
           std::to_string(watch.EnemyCount()) + " enemies, " + std::to_string(watch.DestroyableCount()) +
           " destroyables";
}
} // namespace autoplaytest
} // namespace game
