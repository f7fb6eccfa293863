// PickupTestScene: a headless World at 60 frames per second with the shipped component
// classes registered and the shipped templates at hand, for the money bag, obstacle and
// weapon box tests. Scenes are written as text and built the way a level is loaded;
// bullets are fired the way the rig fires them: spawned from the pool, placed, turned and
// launched in the same step.
#pragma once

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

#include <memory>
#include <string_view>

namespace game
{
namespace pickup_test
{
constexpr float kFrame = 1.0f / 60.0f;

class PickupTestScene : public combat_fixture::ShippedTemplateScene
{
public:
    explicit PickupTestScene(uint32_t seed = 1) : ShippedTemplateScene(seed, kFrame) {}

    zr::GameObject& Find(std::string_view path)
    {
        zr::GameObject* found = World().Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (found == nullptr)
            throw std::runtime_error("no object " + std::string(path));
        return *found;
    }

    template <class T>
    T& Get(std::string_view path)
    {
        T* component = Find(path).GetComponent<T>();
        if (component == nullptr)
            throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + std::string(path));
        return *component;
    }

    // A shipped bullet from the pool at `position`, turned to `euler` degrees, not launched.
    Bullet& Place(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) { return SpawnBullet(position, euler); }

    // The same bullet launched, as the rig launches it.
    Bullet& Fire(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f))
    {
        Bullet& bullet = Place(position, euler);
        bullet.InitBullet(1.0f, 0);
        return bullet;
    }

    double Time() { return World().Clock().time; }
};
} // namespace pickup_test
} // namespace game
