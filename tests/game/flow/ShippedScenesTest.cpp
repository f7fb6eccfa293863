// The shipped assets: every scene and template passes the checks of loading and holds
// whole health and damage values (so the health bars and hit numbers read as whole
// numbers), the boot scene plays into the first level, which reports its start, starts on
// a tap and walks, aims and fires while the finger is held, and a level opened on its own
// (as `--scene LevelN` does) shows its own number.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ManualPointer.h"
#include "engine/scene/AssetLinter.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUI.h"
#include "game/flow/GlobalGameManager.h"
#include "game/player/Player.h"
#include "services/LocalServices.h"
#include "services/ServiceRegistration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace game
{
namespace
{
// The fields that hold a health or a bullet's damage, in scenes, templates and overrides.
constexpr const char* kWholeFields[] = {"_health", "Damage"};

// Adds "file: key = value" for every listed field below `value` that is not a whole number.
void FindFractions(const nlohmann::json& value, const std::string& file, std::vector<std::string>& found)
{
    if (value.is_array())
        for (const nlohmann::json& item : value)
            FindFractions(item, file, found);
    if (!value.is_object())
        return;
    for (const auto& [key, item] : value.items())
    {
        for (const char* field : kWholeFields)
            if (key == field && item.is_number() && item.get<double>() != std::floor(item.get<double>()))
                found.push_back(file + ": " + key + " = " + item.dump());
        FindFractions(item, file, found);
    }
}

TEST(ShippedScenesTest, HealthAndDamageValuesAreWholeNumbers)
{
    std::vector<std::string> fractions;
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZIPRUN_ASSET_DIR) / folder))
        {
            std::ifstream in(entry.path());
            FindFractions(nlohmann::json::parse(in), entry.path().filename().string(), fractions);
            ++files;
        }
    EXPECT_GT(files, 10);
    EXPECT_TRUE(fractions.empty()) << ::testing::PrintToString(fractions);
}

// Fills the shared component registry, then either lints the asset directory or drives a World by
// hand, frame by frame. The play-through feeds in a scripted pointer, steps the world and reads
// the results back from the event log, the rig's transform and the interface objects. Registration
// comes before the assets are read, since scenes name their components by type. Both tests fill
// the same process-wide registry, so RegisterAll can run twice in one process.
void RegisterAll()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    services::RegisterServiceComponents(registry);
    RegisterGameComponents(registry);
}

TEST(ShippedScenesTest, EveryShippedSceneAndTemplatePassesLint)
{
    RegisterAll();
    zr::LintReport report = zr::AssetLinter::LintDirectory(ZIPRUN_ASSET_DIR);
    EXPECT_TRUE(report.Passed()) << report.problems.Text();
    // Without a lower bound, a wrong or empty asset directory could pass simply because nothing in
    // it was read.
    EXPECT_GE(report.scenes, 2) << "Boot and Level1";
}

TEST(ShippedScenesTest, BootPlaysIntoTheFirstLevelWhichStartsOnATap)
{
    RegisterAll();
    zr::MemoryEventLog events;
    services::LocalServices services(events, {});
    services::OutsideServices::Install(&services);
    zr::AssetSceneProvider provider(ZIPRUN_ASSET_DIR);
    zr::ManualPointer pointer;
    zr::World world(zr::WorldSettings{1.0f / 60.0f, 1, true});
    world.SetStore(std::make_unique<zr::MemoryKeyValueStore>());
    world.SetSceneProvider(&provider);
    world.SetPointerSource(&pointer);

    ASSERT_TRUE(world.LoadSceneNow("Boot"));
    world.Step();
    ASSERT_EQ(world.ActiveSceneName(), "Level1");
    world.Step();
    std::vector<std::string> reports;
    for (const zr::EventRecord& record : events.Read("analytics"))
        if (record.call == "progression")
            reports.push_back(record.values["status"].get<std::string>() + " " +
                              record.values["progression1"].get<std::string>());
    EXPECT_EQ(reports, (std::vector<std::string>{"start Level_1"}));

    Player& rig = *Player::Instance;
    float startZ = rig.GetTransform().Position().z;
    world.Step(30);
    EXPECT_EQ(rig.GetTransform().Position().z, startZ) << "the rig waits for the tap";

    pointer.Press({540, 1000});
    for (int frame = 0; frame < 120; ++frame)
    {
        pointer.SetPosition({540.0f + float(frame), 1000}); // drags right, up to 11 percent
        world.Step();
    }
    EXPECT_TRUE(GameController::Instance->IsGame);
    EXPECT_GT(rig.GetTransform().Position().z, startZ + 1.0f);
    float yaw = rig.GetTransform().EulerAngles().y;
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LT(yaw, 12.0f);
    EXPECT_FALSE(world.FindAllWithTag("Bullet").empty());
    EXPECT_GT(world.Find("GameCanvas/ProgressPanel/Filler")->GetComponent<zr::Image>()->FillAmount(), 0.0f);
    pointer.Release();
    world.Step();
}

TEST(ShippedScenesTest, ALevelOpenedOnItsOwnShowsItsOwnNumber)
{
    RegisterAll();
    zr::MemoryEventLog events;
    services::LocalServices services(events, {});
    services::OutsideServices::Install(&services);
    zr::AssetSceneProvider provider(ZIPRUN_ASSET_DIR);
    for (const char* scene : {"Level7", "Level40"})
    {
        SCOPED_TRACE(scene);
        zr::World world(zr::WorldSettings{1.0f / 60.0f, 1, true});
        auto store = std::make_unique<zr::MemoryKeyValueStore>();
        store->Set("Level", 3); // stored progress elsewhere: not what this scene is
        world.SetStore(std::move(store));
        world.SetSceneProvider(&provider);
        ASSERT_TRUE(world.LoadSceneNow(scene));
        world.Step();
        const std::string caption = "Level " + std::string(scene).substr(5);
        for (const char* label : {"GameCanvas/ProgressPanel/LevelText", "GameCanvas/ProgressPanel/LevelText/Face"})
            EXPECT_EQ(world.Find(label)->GetComponent<zr::Text>()->GetText(), caption) << label;
    }
    services::OutsideServices::Uninstall(&services);
}
} // namespace
} // namespace game
