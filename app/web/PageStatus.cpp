// This file's EM_JS blocks hold JavaScript, which the C++ layout would break.
// clang-format off

#include "PageStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/web/PageLoop.h"
#include "engine/storage/MemoryEventLog.h"
#include "game/autoplay/LevelControls.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"
#include "game/player/Player.h"
#include "game/sdk/VornikSDK.h"
#include "game/sdk/VornikSDKBehavior.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

namespace ziprun
{
namespace
{
// The JSON text is parsed inside the call, so the page gets an object of its own and keeps no
// pointer into C++ memory.
EM_JS(void, zr_publish_status, (const char* json), { Module.publishStatus(JSON.parse(UTF8ToString(json))); });
EM_JS(void, zr_fail, (const char* reason), { Module.fail(UTF8ToString(reason)); });

// A control without a tap point gives JSON null, so its key stays in "taps" and a reader must test
// the value.
nlohmann::json TapPoint(zr::World& world, const game::LevelControls& controls, game::LevelControls::Control control)
{
    std::optional<glm::vec2> point = controls.TapPoint(world, control);
    return point ? nlohmann::json::array({point->x, point->y}) : nlohmann::json();
}

size_t LiveBullets(zr::World& world)
{
    size_t count = 0;
    // Tagged objects that are inactive, themselves or through a parent, are left out of the count.
    for (zr::GameObject* object : world.FindAllWithTag("Bullet"))
        count += object->ActiveInHierarchy() ? 1 : 0;
    return count;
}
} // namespace

void PageStatus::AfterStep()
{
    // A watch belongs to one scene. Replacing it before the sample below gives the next scene a
    // fresh watch, so its end can be listed too.
    if (!watch_ || watch_->SceneGone())
        watch_.emplace(world_);
    // Comparing Ended() before and after the sample lists an end once: the step that turns it from
    // false to true adds "Level1:won", and later steps find wasRunning false.
    bool wasRunning = !watch_->Ended();
    watch_->Sample();
    if (wasRunning && watch_->Ended())
        ended_.push_back(watch_->SceneName() + ":" + std::string(LevelOutcomeName(watch_->Outcome())));
}

nlohmann::json PageStatus::NewEvents()
{
    nlohmann::json added = nlohmann::json::array();
    // LastSequence() is reached through the in-memory log type, so with another kind of log the
    // result is an empty array.
    const auto* memory = dynamic_cast<const zr::MemoryEventLog*>(&events_);
    if (memory == nullptr || memory->LastSequence() == eventsSeen_)
        return added;
    events_.Visit({}, [&](const zr::EventRecord& record) {
        // With eventsSeen_ at 5 and records 4 to 7 in the log, 4 and 5 are skipped and 6 and 7 are
        // added.
        if (record.sequence <= eventsSeen_)
            return;
        added.push_back({{"sequence", record.sequence}, {"time", record.gameTime}, {"service", record.service},
                         {"call", record.call}, {"values", record.values}});
    });
    // Moves only after the visit, because the filter above compares against the old value.
    eventsSeen_ = memory->LastSequence();
    return added;
}

void PageStatus::Publish(const zr::PageFrame& frame)
{
    // A picture published before the first step has no watch yet, and the status below
    // dereferences it.
    if (!watch_)
        AfterStep();
    // Building this object also advances stepMsTotal_ and pictures_, so Publish must run once per
    // picture.
    nlohmann::json status = {{"scene", world_.ActiveSceneName()},
                             {"outcome", LevelOutcomeName(watch_->Outcome())},
                             {"frames", frame.frames},
                             {"stepMs", frame.stepMs},
                             {"stepMsTotal", stepMsTotal_ += frame.stepMs},
                             {"pictures", ++pictures_},
                             {"ended", ended_},
                             {"bullets", LiveBullets(world_)},
                             {"screen", {world_.Pointer().screen.x, world_.Pointer().screen.y}}};
    const game::GameController* controller = game::GameController::Instance.get();
    status["playing"] = controller != nullptr && controller->IsGame;
    // Without a progress manager these three keys are absent, not zero, whereas "playing" is set
    // either way.
    if (const game::GlobalGameManager* progress = game::GlobalGameManager::Instance.get())
    {
        status["level"] = progress->Level;
        status["money"] = progress->Money;
        status["upgrades"] = progress->Upgrades.owned; // the shop's tiers, in kUpgrades order
    }
    if (game::Vornik::VornikSDKBehavior::Instance() != nullptr)
        status["group"] = game::VornikSDK::ActiveTestGroupIndex();
    // This call uses the records up: they appear in this status and in no later one.
    status["newEvents"] = NewEvents();
    if (const game::Player* rig = game::Player::Instance.get())
        status["heading"] = rig->GetTransform().EulerAngles().y;
    game::LevelControls controls;
    // When the scan fails "taps" is missing altogether, unlike a single control without a point.
    if (controls.Scan(world_))
        status["taps"] = {{"start", TapPoint(world_, controls, game::LevelControls::Control::Start)},
                          {"win", TapPoint(world_, controls, game::LevelControls::Control::Win)},
                          {"lose", TapPoint(world_, controls, game::LevelControls::Control::Lose)}};
    zr_publish_status(status.dump().c_str());
}

// Static, so a start that fails before a PageStatus exists can still be reported.
void PageStatus::Fail(const std::string& reason) { zr_fail(reason.c_str()); }
} // namespace ziprun
