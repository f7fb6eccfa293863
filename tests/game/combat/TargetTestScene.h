// TargetTestScene: a headless World with the shipped components and templates, a level
// controller (whose counters the targets raise) and a stand-in rig for the enemies to
// face. Targets are placed from the shipped templates by a scene text, and bullets are
// fired the way the rig fires them: spawned from the pool, placed, turned and launched
// in one step. The fixed frame time is the clock.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/ObjectPoolSystem.h"
#include "engine/scene/ProblemList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameComponents.h"
#include "game/combat/Bullet.h"
#include "game/combat/TargetComponents.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace target_test
{
class TargetTestScene
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TargetTestScene(uint32_t seed = 1) : world_(zr::WorldSettings{kFrame, seed, true})
    {
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        RegisterTargetComponents(registry);
        library_ = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
        bullet_ = LoadTemplate("Bullet");
        controller_ = &world_.CreateObject("GameController").AddComponent<GameController>();
        MakeRig();
    }

    zr::World& World() { return world_; }
    GameController& Controller() { return *controller_; }
    // The stand-in rig: never started, only its position matters to the enemies.
    zr::Transform& Rig() { return rig_->GetTransform(); }

    zr::TemplateRef LoadTemplate(std::string_view name)
    {
        zr::ProblemList problems;
        zr::TemplateRef loaded = library_->Load(name, problems);
        EXPECT_NE(loaded, nullptr) << problems.Text();
        return loaded;
    }

    // Builds a scene written as text (root objects only) into the world.
    void Build(std::string_view sceneText)
    {
        zr::ProblemList problems;
        auto scene = zr::SceneFile::FromText(sceneText, "test scene", library_, problems);
        ASSERT_TRUE(scene.has_value()) << problems.Text();
        scene->Build(world_);
    }

    zr::GameObject& Object(std::string_view path)
    {
        zr::GameObject* found = world_.Find(path);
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
        zr::GameObject& object = zr::ObjectPool::Spawn(bullet_);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        Bullet& bullet = *object.GetComponent<Bullet>();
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

    bool InPool(const zr::GameObject& object) { return Pool().IsInPool(object); }
    bool InPool(const Bullet& bullet) { return InPool(bullet.GetGameObject()); }
    zr::ObjectPoolSystem& Pool() { return world_.GetSystem<zr::ObjectPoolSystem>(); }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world_.Step();
    }

    void Seconds(double seconds) { Steps(int(seconds / kFrame + 0.5)); }

    // Steps until `done` holds (at most `limit` seconds); false if it never did.
    bool StepUntil(const std::function<bool()>& done, double limit = 3.0)
    {
        double start = world_.Clock().time;
        while (!done() && world_.Clock().time - start < limit)
            world_.Step();
        return done();
    }

private:
    void MakeRig()
    {
        // Kept inactive: Player's own hooks never run, the enemies only read its place.
        rig_ = &world_.CreateObject("Rig");
        rig_->SetActive(false);
        rig_->GetTransform().SetPosition({0.0f, 1.0f, -500.0f});
        Player::Instance = &rig_->AddComponent<Player>();
    }

    zr::World world_;
    std::shared_ptr<zr::TemplateLibrary> library_;
    zr::TemplateRef bullet_;
    GameController* controller_ = nullptr;
    zr::GameObject* rig_ = nullptr;
};
} // namespace target_test
