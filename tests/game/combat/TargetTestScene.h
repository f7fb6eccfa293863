// TargetTestScene: a headless World with the shipped components and templates, a level
// controller (whose counters the targets raise) and a stand-in rig for the enemies to
// face. Targets are placed from the shipped templates by a scene text, and bullets are
// fired the way the rig fires them: spawned from the pool, placed, turned and launched
// in one step. The fixed frame time is the clock.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/ObjectPoolSystem.h"
#include "game/GameRegistration.h"
#include "game/combat/Bullet.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"
#include "tests/game/combat/ShippedTemplateScene.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game
{
namespace target_test
{
class TargetTestScene : public combat_fixture::ShippedTemplateScene
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TargetTestScene(uint32_t seed = 1) : ShippedTemplateScene(seed, kFrame)
    {
        BulletTemplate();
        controller_ = &World().CreateObject("GameController").AddComponent<GameController>();
        MakeRig();
    }

    GameController& Controller() { return *controller_; }
    // The stand-in rig: never started, only its position matters to the enemies.
    zr::Transform& Rig() { return rig_->GetTransform(); }

    zr::GameObject& Object(std::string_view path)
    {
        zr::GameObject* found = World().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    template <class T>
    T& Get(std::string_view path)
    {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // A bullet launched from `position` toward `euler` (degrees), carrying `damage`.
    Bullet& Fire(glm::vec3 position, glm::vec3 euler, float damage)
    {
        Bullet& bullet = SpawnBullet(position, euler);
        bullet.InitBullet(damage, 0);
        return bullet;
    }

    // A bullet placed and launched but kept still: for handing straight to a handler.
    Bullet& Place(glm::vec3 position, glm::vec3 euler, float damage)
    {
        Bullet& bullet = Fire(position, euler, damage);
        bullet.SetEnabled(false);
        bullet.GetGameObject().GetComponent<zr::Collider>()->SetEnabled(false);
        return bullet;
    }

    // Steps until `done` holds (at most `limit` seconds); false if it never did.
    bool StepUntil(const std::function<bool()>& done, double limit = 3.0)
    {
        double start = World().Clock().time;
        while (!done() && World().Clock().time - start < limit)
            World().Step();
        return done();
    }

private:
    void MakeRig()
    {
        // Kept inactive: Player's own hooks never run, the enemies only read its place.
        rig_ = &World().CreateObject("Rig");
        rig_->SetActive(false);
        rig_->GetTransform().SetPosition({0.0f, 1.0f, -500.0f});
        Player::Instance = &rig_->AddComponent<Player>();
    }

    GameController* controller_ = nullptr;
    zr::GameObject* rig_ = nullptr;
};
} // namespace target_test
} // namespace game
