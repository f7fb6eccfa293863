// A gun's level data comes from the scene file by its exact field names; Shot plays the
// muzzle flash from its start when there is one and is a silent no-op when there is not.
#include "CombatTestScene.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Weapon.h"

#include <gtest/gtest.h>

namespace game
{
using namespace combat_test;

namespace
{
constexpr const char* kBareGun = R"({"objects": [
  {"name": "Gun",
   "components": [{"type": "Weapon", "Damage": 2.5, "FireRate": 0.4, "ShotPoint": "#Gun/Muzzle", "Type": "UZI"}],
   "children": [{"name": "Muzzle", "position": [0, 0.1, 0.6]}]}
]})";

constexpr const char* kGunWithFlash = R"({"objects": [
  {"name": "Gun",
   "components": [{"type": "Weapon", "ShotPoint": "#Gun/Muzzle", "_shotFx": "#Gun/Muzzle/MuzzleFlash"}],
   "children": [{"name": "Muzzle", "children": [{"template": "@MuzzleFlash"}]}]}
]})";

Weapon& Gun(CombatTestScene& scene) { return *scene.World().Find("Gun")->GetComponent<Weapon>(); }

// Frames until the flash has finished showing, stepping at most `limit`.
int FramesUntilFlashEnds(CombatTestScene& scene, const zr::ParticleSystem& flash, int limit = 600)
{
    int frames = 0;
    while (flash.IsPlaying() && frames < limit)
    {
        scene.World().Step();
        ++frames;
    }
    return frames;
}
} // namespace

TEST(Weapon, ReadsItsLevelDataByTheSceneFieldNames)
{
    CombatTestScene scene;
    scene.Build(kBareGun);
    Weapon& gun = Gun(scene);
    EXPECT_FLOAT_EQ(gun.Damage, 2.5f);
    EXPECT_FLOAT_EQ(gun.FireRate, 0.4f);
    EXPECT_EQ(gun.Type, WeaponState::UZI);
    EXPECT_EQ(gun.ShotPoint.get(), &scene.World().Find("Gun/Muzzle")->GetTransform());
}

TEST(Weapon, ShotWithoutAMuzzleFlashDoesNothingAndReportsNothing)
{
    CombatTestScene scene;
    scene.Build(kBareGun);
    scene.World().Step();
    zr::MemoryLogSink log;
    EXPECT_NO_THROW(Gun(scene).Shot());
    scene.Steps(3);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST(Weapon, ShotPlaysTheMuzzleFlashFromItsStart)
{
    CombatTestScene scene;
    scene.Build(kGunWithFlash);
    auto& flash = *scene.World().Find("Gun/Muzzle/MuzzleFlash")->GetComponent<zr::ParticleSystem>();
    scene.Steps(2);
    ASSERT_FALSE(flash.IsPlaying()) << "a flash under a gun waits for the shot";

    Gun(scene).Shot();
    EXPECT_TRUE(flash.IsPlaying());
    EXPECT_GT(flash.ParticleCount(), 0u);
    int fullFlash = FramesUntilFlashEnds(scene, flash);
    ASSERT_GT(fullFlash, 2);

    // A shot during a flash starts it over: it lasts its whole length again.
    Gun(scene).Shot();
    scene.Steps(2);
    Gun(scene).Shot();
    EXPECT_EQ(FramesUntilFlashEnds(scene, flash), fullFlash);
}
} // namespace game
