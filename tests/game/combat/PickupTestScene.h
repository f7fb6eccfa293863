// PickupTestScene: a headless World at 60 frames per second with the shipped component
// classes registered and the shipped templates at hand, for the money bag, obstacle and
// weapon box tests. Scenes are written as text and built the way a level is loaded;
// bullets are fired the way the rig fires them: spawned from the pool, placed, turned and
// launched in the same step.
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

#include <memory>
#include <string_view>

namespace pickup_test
{
constexpr float kFrame = 1.0f / 60.0f;

inline void RegisterShippedComponents()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
}

class PickupTestScene
{
public:
    explicit PickupTestScene(uint32_t seed = 1) : world_(zr::WorldSettings{kFrame, seed, true})
    {
        RegisterShippedComponents();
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

    zr::GameObject& Find(std::string_view path)
    {
        zr::GameObject* found = world_.Find(path);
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
    Bullet& Place(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f))
    {
        if (!bullet_)
            bullet_ = LoadTemplate("Bullet");
        zr::GameObject& object = zr::ObjectPool::Spawn(bullet_);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return *object.GetComponent<Bullet>();
    }

    // The same bullet launched, as the rig launches it.
    Bullet& Fire(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f))
    {
        Bullet& bullet = Place(position, euler);
        bullet.InitBullet(1.0f, 0);
        return bullet;
    }

    bool InPool(const Bullet& bullet) { return world_.GetSystem<zr::ObjectPoolSystem>().IsInPool(bullet.GetGameObject()); }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world_.Step();
    }
    void Seconds(double seconds) { Steps(int(seconds / kFrame + 0.5)); }

    double Time() { return world_.Clock().time; }

    // World distance covered in the next frame divided by its length.
    float MeasuredSpeed(const Bullet& bullet)
    {
        glm::vec3 before = bullet.GetTransform().Position();
        world_.Step();
        return glm::length(bullet.GetTransform().Position() - before) / kFrame;
    }

private:
    zr::World world_;
    std::shared_ptr<zr::TemplateLibrary> library_;
    zr::TemplateRef bullet_;
};
} // namespace pickup_test
