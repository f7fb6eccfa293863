// ShippedTemplateScene: what every combat test scene starts from: a headless World with a
// fixed frame, the shipped component classes registered, the shipped templates at hand,
// scenes written as text and built the way a level is loaded, and bullets taken from the
// pool the way the rig takes them (placed and turned, launched by the caller).
#pragma once

#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/ObjectPoolSystem.h"
#include "game/GameRegistration.h"
#include "game/combat/Bullet.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace game
{
namespace combat_fixture
{
class ShippedTemplateScene
{
public:
    ShippedTemplateScene(uint32_t seed, float frameTime) : world_(zr::WorldSettings{frameTime, seed, true})
    {
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        library_ = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
    }

    zr::World& World() { return world_; }

    zr::TemplateRef LoadTemplate(std::string_view name)
    {
        zr::ProblemList problems;
        zr::TemplateRef loaded = library_->Load(name, problems);
        EXPECT_NE(loaded, nullptr) << problems.Text();
        return loaded;
    }

    // Builds a scene written as text (paths start at its roots); false if it is refused.
    bool Build(std::string_view sceneText)
    {
        zr::ProblemList problems;
        auto scene = zr::SceneFile::FromText(sceneText, "test scene", library_, problems);
        EXPECT_TRUE(scene.has_value()) << problems.Text();
        if (!scene)
            return false;
        scene->Build(world_);
        return true;
    }

    // A shipped bullet from the pool at `position`, turned to `euler` degrees, not launched.
    Bullet& SpawnBullet(glm::vec3 position, glm::vec3 euler)
    {
        if (!bullet_)
            bullet_ = LoadTemplate("Bullet");
        zr::GameObject& object = zr::ObjectPool::Spawn(bullet_);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return *object.GetComponent<Bullet>();
    }
    const zr::TemplateRef& BulletTemplate()
    {
        if (!bullet_)
            bullet_ = LoadTemplate("Bullet");
        return bullet_;
    }

    zr::ObjectPoolSystem& Pool() { return world_.GetSystem<zr::ObjectPoolSystem>(); }
    bool InPool(const zr::GameObject& object) { return Pool().IsInPool(object); }
    bool InPool(const Bullet& bullet) { return InPool(bullet.GetGameObject()); }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world_.Step();
    }
    void Seconds(double seconds) { Steps(int(seconds / world_.Settings().fixedDeltaTime + 0.5)); }

    // World distance covered in the next frame divided by its length.
    float MeasuredSpeed(const Bullet& bullet)
    {
        glm::vec3 before = bullet.GetTransform().Position();
        world_.Step();
        return glm::length(bullet.GetTransform().Position() - before) / world_.Clock().deltaTime;
    }

private:
    zr::World world_;
    std::shared_ptr<zr::TemplateLibrary> library_;
    zr::TemplateRef bullet_;
};
} // namespace combat_fixture
} // namespace game
