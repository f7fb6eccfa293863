// Weapon box: only the model of its own kind is shown; the pick-up returns the box's kind
// (also the kind the rig already carries), stops the waiting animation and settles its
// part onto the centre, flies the box into the moving rig while it shrinks to local scale
// 0.5 whatever its scale in the level, and hides it at 0.6 s. Built from the shipped
// templates; the rig is a bare Player (its own loop switched off) that is moved by hand,
// except in the last case, where the shipped rig takes the box through its contact
// handling and goes through its gun change also for the kind it already carries.
#include "PickupTestScene.h"

#include "engine/animation/Animator.h"
#include "game/combat/WeaponBox.h"
#include "game/player/Player.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace game
{
using namespace pickup_test;

namespace
{
constexpr const char* kModelNames[] = {"Pistol", "Shotgun", "UZI", "Auto"};

std::string LevelWith(const std::string& boxTemplate, const std::string& extra = "")
{
    return R"({"objects": [{"template": "@)" + boxTemplate + R"(", "name": "Box", "position": [0, 1, 10])" + extra +
           "}]}";
}

struct BoxScene
{
    explicit BoxScene(const std::string& level)
    {
        EXPECT_TRUE(scene.Build(level));
        zr::GameObject& rig = scene.World().CreateObject("Rig");
        rig.GetTransform().SetPosition({0, 1, 0});
        rig.AddComponent<Player>().SetEnabled(false); // the class-wide rig, without its frame loop
        scene.Steps(1);
    }

    zr::GameObject& Box() { return scene.Find("Box"); }
    WeaponBox& Component() { return *Box().GetComponent<WeaponBox>(); }
    zr::Transform& Part() { return scene.Find("Box/Visual").GetTransform(); }
    zr::Transform& Rig() { return Player::Instance->GetTransform(); }
    std::array<bool, 4> ModelsShown()
    {
        std::array<bool, 4> shown{};
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i] = scene.Find("Box/Visual/Models/" + std::string(kModelNames[i])).ActiveSelf();
        return shown;
    }

    PickupTestScene scene;
};

struct KindCase
{
    const char* boxTemplate;
    WeaponState kind;
};

const KindCase kKinds[] = {{"WeaponBox", WeaponState::Pistol},
                           {"WeaponBoxShotgun", WeaponState::Shotgun},
                           {"WeaponBoxUZI", WeaponState::UZI},
                           {"WeaponBoxAuto", WeaponState::Auto}};

void ExpectScale(const glm::vec3& scale, float expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(scale[axis], expected, 1e-6f);
}

float DegreesFromRest(const zr::Transform& transform)
{
    glm::quat q = transform.LocalRotation();
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
}
} // namespace

TEST(WeaponBox, ShowsOnlyTheModelOfItsOwnKind)
{
    for (const KindCase& c : kKinds)
    {
        SCOPED_TRACE(c.boxTemplate);
        BoxScene box(LevelWith(c.boxTemplate));
        std::array<bool, 4> expected{};
        expected[size_t(c.kind)] = true;
        EXPECT_EQ(box.ModelsShown(), expected);
    }
}

TEST(WeaponBox, ShowsItsModelAlsoWhenTheLevelHidItAndHidesTheOthers)
{
    PickupTestScene scene;
    ASSERT_TRUE(scene.Build(R"({"objects": [{"name": "Box", "tag": "WeaponBox",
      "components": [{"type": "WeaponBox", "Type": "UZI", "_boxAnimator": "#Box/Visual:Animator",
        "_weaponModels": ["#Box/Visual/A", "#Box/Visual/B", "#Box/Visual/C", "#Box/Visual/D"]}],
      "children": [{"name": "Visual", "components": [{"type": "Animator", "controller": "animations/WeaponBox"}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C", "active": false}, {"name": "D"}]}]}]})"));
    scene.Steps(1);
    const std::pair<const char*, bool> expected[] = {{"A", false}, {"B", false}, {"C", true}, {"D", false}};
    for (const auto& [name, shown] : expected)
        EXPECT_EQ(scene.Find(std::string("Box/Visual/") + name).ActiveSelf(), shown) << name;
}

TEST(WeaponBox, WithoutAModelForItsKindShowsNoneButStillGivesItsGun)
{
    // An UZI box whose list stops after the shotgun: both listed models are hidden.
    BoxScene box(LevelWith("WeaponBoxUZI", R"(, "override": {"WeaponBox":
      {"_weaponModels": ["#Box/Visual/Models/Pistol", "#Box/Visual/Models/Shotgun"]}})"));
    EXPECT_FALSE(box.scene.Find("Box/Visual/Models/Pistol").ActiveSelf());
    EXPECT_FALSE(box.scene.Find("Box/Visual/Models/Shotgun").ActiveSelf());
    EXPECT_EQ(box.Component().PlayerGetWeapon(), WeaponState::UZI);
}

TEST(WeaponBox, ThePickupReturnsTheBoxKindWhateverTheRigCarries)
{
    for (const KindCase& c : kKinds)
    {
        SCOPED_TRACE(c.boxTemplate);
        BoxScene box(LevelWith(c.boxTemplate));
        EXPECT_EQ(box.Component().PlayerGetWeapon(), c.kind);
    }
}

TEST(WeaponBox, ThePickupStopsTheWaitingAnimationAndSettlesItsPartOntoTheCentre)
{
    BoxScene box(LevelWith("WeaponBoxShotgun"));
    box.scene.Seconds(0.7); // part of the way through the bob and the turn
    ASSERT_GT(box.Part().LocalPosition().y, 0.05f);
    ASSERT_GT(DegreesFromRest(box.Part()), 45.0f);

    box.Component().PlayerGetWeapon();
    EXPECT_FALSE(box.scene.Find("Box/Visual").GetComponent<zr::Animator>()->IsEnabled());
    box.scene.Seconds(0.1);
    EXPECT_LT(glm::length(box.Part().LocalPosition()), 1e-5f);
    EXPECT_LT(DegreesFromRest(box.Part()), 1e-2f);
    box.scene.Seconds(0.3);
    EXPECT_LT(glm::length(box.Part().LocalPosition()), 1e-5f) << "the animation writes nothing more";
    EXPECT_LT(DegreesFromRest(box.Part()), 1e-2f);
}

TEST(WeaponBox, FliesIntoTheWalkingRigShrinksToHalfAndIsHiddenAtSixTenthsOfASecond)
{
    const glm::vec3 levelScales[] = {{1, 1, 1}, {2, 2, 2}, {0.3f, 1.5f, 0.8f}};
    for (const glm::vec3& levelScale : levelScales)
    {
        SCOPED_TRACE(testing::Message() << "level scale " << levelScale.x << ", " << levelScale.y << ", "
                                        << levelScale.z);
        BoxScene box(LevelWith("WeaponBoxAuto"));
        box.Box().GetTransform().SetLocalScale(levelScale);
        double pickedAt = box.scene.Time();
        box.Component().PlayerGetWeapon();

        double hiddenAfter = -1.0;
        while (hiddenAfter < 0.0 && box.scene.Time() - pickedAt < 1.0)
        {
            if (box.scene.Time() - pickedAt < 0.4)
                box.Rig().Translate({0, 0, 5.0f * kFrame}); // the rig walks on, then stands
            box.scene.Steps(1);
            double elapsed = box.scene.Time() - pickedAt;
            if (std::abs(elapsed - 0.5) < 1e-4)
            {
                EXPECT_LT(glm::length(box.Box().GetTransform().Position() - box.Rig().Position()), 1e-4f)
                    << "landed on the rig's position, read again every frame";
                ExpectScale(box.Box().GetTransform().LocalScale(), 0.5f);
            }
            if (!box.Box().ActiveSelf())
                hiddenAfter = elapsed;
        }
        EXPECT_NEAR(hiddenAfter, 0.6, 1e-4);
    }
}

namespace
{
struct RigCase
{
    const char* boxTemplate;
    const char* gun; // the rig's gun object that ends up in hand
    WeaponState kind;
};

// The rig carries the pistol from the start: the first case takes the kind it already has.
const RigCase kRigCases[] = {{"WeaponBox", "Pistol", WeaponState::Pistol},
                             {"WeaponBoxShotgun", "Shotgun", WeaponState::Shotgun}};

constexpr const char* kGrip = "Rig/CameraMount/Camera/Hands/Arms/Grip/";

std::string RigLevelWith(const std::string& boxTemplate)
{
    return R"({"objects": [
      {"name": "Level", "components": [{"type": "GameController"}]},
      {"template": "@Rig", "name": "Rig"},
      {"name": "Finish", "tag": "Finish", "position": [0, 0, 100]},
      {"template": "@)" +
           boxTemplate + R"(", "name": "Box", "position": [0, 1, 10]}]})";
}
} // namespace

TEST(WeaponBox, TheRigTakesTheBoxAndChangesItsGunAlsoToTheKindItCarries)
{
    for (const RigCase& c : kRigCases)
    {
        SCOPED_TRACE(c.boxTemplate);
        PickupTestScene scene;
        ASSERT_TRUE(scene.Build(RigLevelWith(c.boxTemplate)));
        scene.Steps(2);
        zr::GameObject& box = scene.Find("Box");
        zr::Transform& hands = scene.Find("Rig/CameraMount/Camera/Hands").GetTransform();
        float handsY = hands.LocalPosition().y;

        box.GetTransform().SetPosition(scene.Find("Rig").GetTransform().Position() + glm::vec3(0, 1, 0));
        scene.Steps(1); // the contact
        double touchedAt = scene.Time();
        ASSERT_FALSE(scene.Find("Box/Visual").GetComponent<zr::Animator>()->IsEnabled()) << "the box was not taken";

        scene.Seconds(0.25);
        EXPECT_NEAR(hands.LocalPosition().y, handsY - 2.0f, 1e-3f) << "the hands dropped out of view";
        scene.Seconds(0.25);
        EXPECT_NEAR(hands.LocalPosition().y, handsY, 1e-3f) << "and came back with the gun";
        EXPECT_TRUE(scene.Find(std::string(kGrip) + c.gun).ActiveSelf());
        for (const char* other : kModelNames)
        {
            if (std::string(other) != c.gun)
            {
                EXPECT_FALSE(scene.Find(std::string(kGrip) + other).ActiveSelf()) << other;
            }
        }
        EXPECT_EQ(scene.Find("Rig/CameraMount/Camera/Hands").GetComponent<zr::Animator>()->GetInteger("Type"),
                  int32_t(c.kind));
        ExpectScale(box.GetTransform().LocalScale(), 0.5f);

        while (box.ActiveSelf() && scene.Time() - touchedAt < 1.0)
            scene.Steps(1);
        EXPECT_NEAR(scene.Time() - touchedAt, 0.6, 1e-4) << "hidden by the box's own routine, not the rig's";
    }
}
} // namespace game
