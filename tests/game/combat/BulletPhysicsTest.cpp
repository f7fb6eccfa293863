// The shipped bullet template in real physics: a flying bullet is reported to the
// components of a static trigger volume it enters (with its tag and damage readable), a
// solid "Props" body it runs into is knocked away and the bullet returns to the pool, and
// a solid of another tag reports the collision but changes nothing.
#include "CombatTestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game
{
using namespace combat_test;

namespace
{
// Stands in for a target: records what enters it; like an enemy it may send the bullet
// back to the pool from inside the callback.
class Target final : public zr::Component
{
    ZR_COMPONENT(Target)
public:
    struct Entry
    {
        std::string tag;
        float damage = 0.0f;
        glm::vec3 bulletPosition{0.0f};
    };

    bool despawnBullets = false;
    std::vector<Entry> triggers;
    int collisions = 0;

    void OnTriggerEnter(zr::Collider& other) override
    {
        zr::GameObject& object = other.GetGameObject();
        Bullet* bullet = object.GetComponent<Bullet>();
        triggers.push_back(
            {object.Tag(), bullet != nullptr ? bullet->Damage : -1.0f, object.GetTransform().Position()});
        if (despawnBullets && bullet != nullptr)
            zr::ObjectPool::Despawn(object);
    }
    void OnCollisionEnter(zr::Collision&) override { ++collisions; }
};

Target& MakeBox(zr::World& world, const char* name, const char* tag, glm::vec3 position, glm::vec3 size, bool trigger,
                bool dynamicBody)
{
    zr::GameObject& box = world.CreateObject(name);
    box.SetTag(tag);
    box.GetTransform().SetPosition(position);
    auto& collider = box.AddComponent<zr::BoxCollider>();
    collider.SetSize(size);
    collider.SetTrigger(trigger);
    if (dynamicBody)
        box.AddComponent<zr::Rigidbody>().SetUseGravity(false);
    return box.AddComponent<Target>();
}
} // namespace

TEST(BulletPhysics, AFlyingBulletIsReportedOnceToTheStaticTriggerVolumeItEnters)
{
    CombatTestScene scene;
    Target& volume = MakeBox(scene.World(), "Volume", "Enemy", {0, 0, 5}, {1, 1, 1}, true, false);
    Bullet& bullet = scene.Fire({0, 0, 0}, {0, 0, 0}, 3.5f);
    scene.Steps(30);
    ASSERT_EQ(volume.triggers.size(), 1u);
    EXPECT_EQ(volume.triggers[0].tag, "Bullet");
    EXPECT_FLOAT_EQ(volume.triggers[0].damage, 3.5f);
    // Reported in the first physics step after its sphere (radius 0.15) reached the box.
    EXPECT_GE(volume.triggers[0].bulletPosition.z, 4.35f);
    EXPECT_LT(volume.triggers[0].bulletPosition.z, 4.35f + 0.5f);
    EXPECT_FALSE(scene.InPool(bullet)) << "a volume that does nothing leaves the bullet flying";
    EXPECT_GT(bullet.GetTransform().Position().z, 14.0f);
}

TEST(BulletPhysics, AVolumeThatDespawnsTheBulletTakesItOutOfFlightAtOnce)
{
    CombatTestScene scene;
    Target& volume = MakeBox(scene.World(), "Volume", "Enemy", {0, 0, 5}, {1, 1, 1}, true, false);
    volume.despawnBullets = true;
    Bullet& bullet = scene.Fire({0, 0, 0}, {0, 0, 0}, 2.0f);
    scene.Steps(30);
    ASSERT_EQ(volume.triggers.size(), 1u);
    EXPECT_TRUE(scene.InPool(bullet));
    EXPECT_EQ(bullet.GetTransform().Position(), volume.triggers[0].bulletPosition);
}

TEST(BulletPhysics, ASolidPropsBodyItRunsIntoIsKnockedAwayAndTheBulletIsPooled)
{
    CombatTestScene scene;
    Target& crate = MakeBox(scene.World(), "Crate", "Props", {0.3f, 0, 3}, {1, 1, 1}, false, true);
    Bullet& bullet = scene.Fire();
    for (int frame = 0; frame < 30 && !scene.InPool(bullet); ++frame)
        scene.World().Step();
    ASSERT_TRUE(scene.InPool(bullet));
    EXPECT_EQ(crate.collisions, 1);
    glm::vec3 away = crate.GetTransform().Position() - bullet.GetTransform().Position();
    glm::vec3 expected = glm::normalize(away) * 15.0f + glm::vec3(0, 4, 0);
    EXPECT_LT(glm::length(crate.GetComponent<zr::Rigidbody>()->Velocity() - expected), 1e-3f);
}

TEST(BulletPhysics, ASolidOfAnotherTagReportsTheCollisionAndTheBulletFliesOn)
{
    CombatTestScene scene;
    Target& wall = MakeBox(scene.World(), "Wall", "Untagged", {0, 0, 3}, {4, 4, 0.2f}, false, false);
    Bullet& bullet = scene.Fire();
    scene.Steps(20);
    EXPECT_EQ(wall.collisions, 1);
    EXPECT_FALSE(scene.InPool(bullet));
    EXPECT_NEAR(bullet.GetTransform().Position().z, 10.0f, 1e-3f);
}
} // namespace game
