// CombatTestScene: a headless World with the shipped component classes registered and
// the shipped templates at hand, for the weapon and bullet tests. Bullets are fired the
// way the rig fires them: spawned from the pool, placed, turned, then InitBullet in the
// same step. Level values are set through the registry by their scene-file names, so a
// test changes a field exactly as a level file would.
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
#include "tests/game/combat/ShippedTemplateScene.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace game
{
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

class CombatTestScene : public combat_fixture::ShippedTemplateScene
{
public:
    explicit CombatTestScene(uint32_t seed = 1, float frameTime = 1.0f / 60.0f) : ShippedTemplateScene(seed, frameTime)
    {
        BulletTemplate();
    }

    // A pooled bullet placed at `position`, turned to `euler` degrees, not yet launched.
    Bullet& Spawn(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f))
    {
        return SpawnBullet(position, euler);
    }

    Bullet& Fire(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f), float damage = 1.0f,
                 int32_t num = 0)
    {
        Bullet& bullet = Spawn(position, euler);
        bullet.InitBullet(damage, num);
        return bullet;
    }

    // Frames stepped until the bullet is back in the pool; the game time that took, or -1.
    double SecondsUntilInPool(const Bullet& bullet, double limit = 10.0)
    {
        double start = World().Clock().time;
        while (!InPool(bullet) && World().Clock().time - start < limit)
            World().Step();
        return InPool(bullet) ? World().Clock().time - start : -1.0;
    }

    // Frames stepped until one in which the bullet did not move (that one included), or -1.
    int FramesUntilStopped(const Bullet& bullet, int limit = 1000)
    {
        for (int frames = 1; frames <= limit; ++frames)
            if (MeasuredSpeed(bullet) == 0.0f)
                return frames;
        return -1;
    }
};
} // namespace combat_test
} // namespace game
