// CombatTestScene: a headless World with the shipped component classes registered and
// the shipped templates at hand, for the weapon and bullet tests. Bullets are fired the
// way the rig fires them: spawned from the pool, placed, turned, then InitBullet in the
// same step. Level values are set through the registry by their scene-file names, so a
// test changes a field exactly as a level file would.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/ObjectPoolSystem.h"
#include "engine/scene/ProblemList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameComponents.h"
#include "game/combat/Bullet.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace combat_test
{
// Field codecs of plain values read nothing from the build context.
class NoBuildContext final : public zr::FieldBuildContext
{
public:
    zr::GameObject* FindObject(std::string_view) const override { return nullptr; }
    zr::Component* FindComponent(std::string_view, std::string_view) const override { return nullptr; }
    zr::TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    std::string ResolveResource(std::string_view) const override { return {}; }
};

inline void RegisterShippedComponents()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
}

// Sets a value field of `component` by its scene-file name.
inline void SetField(zr::Component& component, std::string_view name, const zr::Json& value)
{
    const zr::ComponentTypeInfo* type = zr::ComponentRegistry::Instance().Find(component.TypeName());
    ASSERT_NE(type, nullptr);
    const zr::FieldInfo* field = type->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    field->build(component, value, NoBuildContext{});
}

class CombatTestScene
{
public:
    explicit CombatTestScene(uint32_t seed = 1, float frameTime = 1.0f / 60.0f)
        : world_(zr::WorldSettings{frameTime, seed, true})
    {
        RegisterShippedComponents();
        library_ = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
        bullet_ = LoadTemplate("Bullet");
    }

    zr::World& World() { return world_; }
    const zr::TemplateRef& BulletTemplate() const { return bullet_; }

    zr::TemplateRef LoadTemplate(std::string_view name)
    {
        zr::ProblemList problems;
        zr::TemplateRef loaded = library_->Load(name, problems);
        EXPECT_NE(loaded, nullptr) << problems.Text();
        return loaded;
    }

    // Builds a scene written as text into the world (paths start at its roots).
    void Build(std::string_view sceneText)
    {
        zr::ProblemList problems;
        auto scene = zr::SceneFile::FromText(sceneText, "test scene", library_, problems);
        ASSERT_TRUE(scene.has_value()) << problems.Text();
        scene->Build(world_);
    }

    // A pooled bullet placed at `position`, turned to `euler` degrees, not yet launched.
    Bullet& Spawn(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f))
    {
        zr::GameObject& object = zr::ObjectPool::Spawn(bullet_);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return *object.GetComponent<Bullet>();
    }

    Bullet& Fire(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f), float damage = 1.0f,
                 int32_t num = 0)
    {
        Bullet& bullet = Spawn(position, euler);
        bullet.InitBullet(damage, num);
        return bullet;
    }

    bool InPool(const Bullet& bullet) { return Pool().IsInPool(bullet.GetGameObject()); }
    zr::ObjectPoolSystem& Pool() { return world_.GetSystem<zr::ObjectPoolSystem>(); }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world_.Step();
    }

    // Frames stepped until the bullet is back in the pool; the game time that took, or -1.
    double SecondsUntilInPool(const Bullet& bullet, double limit = 10.0)
    {
        double start = world_.Clock().time;
        while (!InPool(bullet) && world_.Clock().time - start < limit)
            world_.Step();
        return InPool(bullet) ? world_.Clock().time - start : -1.0;
    }

    // World distance covered in one frame divided by its length.
    float MeasuredSpeed(const Bullet& bullet)
    {
        glm::vec3 before = bullet.GetTransform().Position();
        world_.Step();
        return glm::length(bullet.GetTransform().Position() - before) / world_.Clock().deltaTime;
    }

    // Frames stepped until one in which the bullet did not move (that one included), or -1.
    int FramesUntilStopped(const Bullet& bullet, int limit = 1000)
    {
        for (int frames = 1; frames <= limit; ++frames)
            if (MeasuredSpeed(bullet) == 0.0f)
                return frames;
        return -1;
    }

private:
    zr::World world_;
    std::shared_ptr<zr::TemplateLibrary> library_;
    zr::TemplateRef bullet_;
};
} // namespace combat_test
