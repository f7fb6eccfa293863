// A level run for the tests of the game flow and the player rig: a headless World with a
// fixed frame, the level fixtures of this folder (the 10-unit "Track" level, boot scenes,
// two empty scenes), an in-memory progress store, a hand-driven pointer on a 1080 × 1920
// screen, and the local stand-ins of the outside services over an in-memory event log
// with the analytics service started, so that every level report is kept. The peers
// below reach the rig's and the screen's private state that the cases check.
#pragma once

#include "engine/EngineRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ManualPointer.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/ui/Image.h"
#include "game/GameRegistration.h"
#include "game/combat/Bullet.h"
#include "game/flow/FinishZone.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUI.h"
#include "game/flow/GlobalGameManager.h"
#include "game/player/Player.h"
#include "services/LocalServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game
{
class PlayerTestPeer
{
public:
    static float& TargetYaw(Player& p) { return p._currentRotationgY; }
    static float& StartYaw(Player& p) { return p._startRotatingY; }
    static bool& Shooting(Player& p) { return p._isShooting; }
    static float& FireTimer(Player& p) { return p._currentFireRate; }
    static int32_t& ShotCount(Player& p) { return p._shotCount; }
    static int32_t& BulletCount(Player& p) { return p._bulletCount; }
    static float& DamageKoef(Player& p) { return p._damageKoef; }
    static bool Alive(const Player& p) { return p._isAlive; }
    static WeaponState WeaponType(const Player& p) { return p._currentWeaponType; }
    // 1 − remaining / total, as last reported to the screen.
    static float Progress(const Player& p) { return 1.0f - p._currentDistance / p._totalDistance; }
    // Before the scene starts: the rig will take `weapon` as its start weapon.
    static void HoldAtStart(Player& p, zr::GameObject& weapon)
    {
        p._startWeapon->SetActive(false);
        weapon.SetActive(true);
        p._startWeapon = &weapon;
    }
};

namespace leveltest
{
inline std::string FixtureDir() { return std::string(ZIPRUN_GAME_FIXTURES); }

class LevelRun
{
public:
    // `headless` false: a World as a window runs it (with no window to draw in).
    explicit LevelRun(float frame = 0.02f, uint32_t seed = 1, services::AdMediationSettings ads = {},
                      bool headless = true)
        : provider_(FixtureDir()), services_(events_, AdOptions(std::move(ads)))
    {
        RegisterComponents();
        services::OutsideServices::Install(&services_);
        world_ = std::make_unique<zr::World>(zr::WorldSettings{frame, seed, headless});
        world_->SetSceneProvider(&provider_);
        world_->SetPointerSource(&pointer);
        auto store = std::make_unique<zr::MemoryKeyValueStore>();
        storeView_ = store.get();
        world_->SetStore(std::move(store));
    }
    ~LevelRun() { world_.reset(); }

    static void RegisterComponents()
    {
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
    }

    // Loads a scene now, outside a frame; its components start in the next Step.
    void Load(const std::string& scene) { ASSERT_TRUE(world_->LoadSceneNow(scene)) << scene; }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world_->Step();
    }
    // Taps the start panel (anywhere on screen while it shows) and keeps the finger down.
    void PressStart(glm::vec2 at = {540, 900})
    {
        pointer.Press(at);
        Step();
    }

    zr::World& World() { return *world_; }
    services::LocalServices& Services() { return services_; }
    zr::KeyValueStore& Store() { return *storeView_; }
    Player& Rig() { return *Player::Instance; }
    zr::Transform& RigTransform() { return Rig().GetTransform(); }
    GameController& Controller() { return *GameController::Instance; }
    GameUI& Screen() { return *GameUI::Instance; }
    zr::GameObject& Object(const std::string& path)
    {
        zr::GameObject* found = world_->Find(path);
        if (found == nullptr)
            throw std::runtime_error("no object " + path);
        return *found;
    }
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
    float Fill() { return Object("Canvas/ProgressPanel/Filler").GetComponent<zr::Image>()->FillAmount(); }
    std::vector<zr::GameObject*> Bullets() const { return world_->FindAllWithTag("Bullet"); }
    zr::Transform& Muzzle(const std::string& weapon)
    {
        return Object("Rig/CameraMount/Camera/Hands/Arms/" + weapon + "/Muzzle").GetTransform();
    }

    // "status progression1" of every level report kept by the analytics service.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> reports;
        for (const zr::EventRecord& r : events_.Read("analytics"))
            if (r.call == "progression")
                reports.push_back(r.values["status"].get<std::string>() + " " +
                                  r.values["progression1"].get<std::string>());
        return reports;
    }
    void StartAnalytics() { services_.AnalyticsService().Initialize(); }

    zr::ManualPointer pointer;
    zr::MemoryLogSink log;

private:
    static services::LocalServices::Options AdOptions(services::AdMediationSettings ads)
    {
        services::LocalServices::Options options;
        options.adMediation = std::move(ads);
        return options;
    }

    zr::AssetSceneProvider provider_;
    zr::MemoryEventLog events_;
    services::LocalServices services_;
    std::unique_ptr<zr::World> world_;
    zr::KeyValueStore* storeView_ = nullptr;
};
} // namespace leveltest
} // namespace game
