// Money bag: the random sideways place at scene start, the cut by the first bullet only
// (rope off, body dynamic and solid, the throw and spin, the shrink to 0.3 of its scale,
// tag "Props", MoneyBagCount + 1), later bullets meeting a solid prop, and the money
// total left alone. Built from the shipped template in a small level.
#include "PickupTestScene.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/MoneyBag.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game
{
using namespace pickup_test;

namespace
{
// SHELF_X is a placeholder, so the text is not valid JSON until LevelWithShelfAt() fills it in.
// The hanger's own x of 10 lies outside the range of 3.8 either way; under a shelf at 0, a hanger
// that was never moved fails the placement test.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level", "components": [{"type": "GameController"}]},
  {"name": "Shelf", "position": [SHELF_X, 0, 0], "children": [
    {"template": "@MoneyBag", "name": "Hanger", "position": [10, 2, 12]}
  ]}
]})";

std::string LevelWithShelfAt(float shelfX)
{
    std::string text = kLevel;
    // The 7 is the length of SHELF_X and must change with it. If the placeholder were absent,
    // find() would return npos and replace() would throw.
    text.replace(text.find("SHELF_X"), 7, std::to_string(shelfX));
    return text;
}

struct BagScene
{
    explicit BagScene(uint32_t seed = 1, float shelfX = 0.0f) : scene(seed)
    {
        // EXPECT and not ASSERT, because the fatal macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(scene.Build(LevelWithShelfAt(shelfX)));
        scene.Steps(1); // scene start: the hanger is placed
    }

    zr::GameObject& Hanger() { return scene.Find("Shelf/Hanger"); }
    zr::GameObject& Bag() { return scene.Find("Shelf/Hanger/Bag"); }
    zr::Rigidbody& Body() { return *Bag().GetComponent<zr::Rigidbody>(); }
    MoneyBag& Component() { return *Bag().GetComponent<MoneyBag>(); }
    // Read through the static Instance, so the level must contain a GameController.
    int32_t Count() { return GameController::Instance->MoneyBagCount; }

    // A pooled bullet, not launched, at `offset` from the bag's centre.
    zr::Collider& BulletAt(glm::vec3 offset)
    {
        // The bullet is placed, not flown, so a test can hand its collider to OnTriggerEnter()
        // with an exact offset and get exact throw values.
        Bullet& bullet = scene.Place(Bag().GetTransform().Position() + offset);
        return *bullet.GetGameObject().GetComponent<zr::Collider>();
    }

    // A bullet launched along +z toward the bag from 3 units in front of it; frames until
    // the bag was cut loose, or -1.
    int ShootFromFront(Bullet** fired = nullptr)
    {
        Bullet& bullet = scene.Fire(Bag().GetTransform().Position() - glm::vec3(0, 0, 3));
        // Filled in before stepping, so the caller has the bullet even when the result is -1.
        if (fired != nullptr)
            *fired = &bullet;
        for (int frame = 1; frame <= 30; ++frame)
        {
            scene.Steps(1);
            // The tag change is taken as the sign of the cut. A bag that already has the tag would
            // return 1 whatever the bullet did.
            if (Bag().CompareTag("Props"))
                return frame;
        }
        return -1;
    }

    PickupTestScene scene;
};

struct PlaceCase
{
    uint32_t seed;
    float shelfX; // the hanger's parent, so that its world and local x differ
};

// The shifted shelves tell world x from local x. With the shelf at 20 the hanger needs a local x
// between -23.8 and -16.2; a place written as local x would end up between 16.2 and 23.8 in the
// world.
const PlaceCase kPlaceCases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 20}, {7, -7.5f}, {8, 3.8f}};

struct ThrowCase
{
    const char* name;
    glm::vec3 bulletOffset; // from the bag's centre
    glm::vec3 velocity;
    glm::vec3 angularVelocity;
};

// The rows fit velocity = 10 * d + (0, 5, 10) and spin = 5 * d, where d is the unit vector from
// the bag to the bullet. For the offset (2, 0, 0), d is (1, 0, 0), giving (10, 5, 10) and (5, 0,
// 0); the distance does not matter. At the centre d has to be zero, not NaN, which leaves (0, 5,
// 10) and no spin.
const ThrowCase kThrowCases[] = {
    {"BulletInFront", {0, 0, -1}, {0, 5, 0}, {0, 0, -5}},
    {"BulletToTheRight", {2, 0, 0}, {10, 5, 10}, {5, 0, 0}},
    {"BulletBelow", {0, -0.8f, 0}, {0, -5, 10}, {0, -5, 0}},
    {"BulletAtTheCentre", {0, 0, 0}, {0, 5, 10}, {0, 0, 0}},
};

struct ScaleCase
{
    glm::vec3 start;
    glm::vec3 end;
};

// Each axis ends at 0.3 of its own start, so the uneven (1, 2, 4) must keep its proportions and
// reach (0.3, 0.6, 1.2).
const ScaleCase kScaleCases[] = {
    {{2, 2, 2}, {0.6f, 0.6f, 0.6f}}, {{1, 1, 1}, {0.3f, 0.3f, 0.3f}}, {{1, 2, 4}, {0.3f, 0.6f, 1.2f}}};

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(MoneyBag, SceneStartHangsTheParentBetweenMinusAndPlusThreePointEightAtItsHeightAndDepth)
{
    // Both start outside the allowed range on the far side, so the first sample replaces them.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (const PlaceCase& c : kPlaceCases)
    {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", shelf at x " + std::to_string(c.shelfX));
        BagScene bag(c.seed, c.shelfX);
        glm::vec3 placed = bag.Hanger().GetTransform().Position();
        EXPECT_GE(placed.x, -3.8f);
        EXPECT_LE(placed.x, 3.8f);
        EXPECT_FLOAT_EQ(placed.y, 2.0f);
        EXPECT_FLOAT_EQ(placed.z, 12.0f);
        EXPECT_EQ(bag.Bag().GetTransform().LocalPosition(), glm::vec3(0.0f)) << "the bag itself stays on its rope";
        lowest = std::min(lowest, placed.x);
        highest = std::max(highest, placed.x);
    }
    // The range check alone would also pass for a constant, so the eight seeds must spread over
    // more than 1 unit.
    EXPECT_GT(highest - lowest, 1.0f) << "a random place, not a fixed one";
}

TEST(MoneyBag, HangsKinematicAsATriggerUntilShot)
{
    BagScene bag;
    // A second of simulation gives gravity time to pull down a body that was not kinematic.
    bag.scene.Seconds(1.0);
    EXPECT_FALSE(bag.Bag().CompareTag("Props"));
    EXPECT_TRUE(bag.Body().IsKinematic());
    EXPECT_TRUE(bag.Bag().GetComponent<zr::MeshCollider>()->IsTrigger());
    EXPECT_FLOAT_EQ(bag.Bag().GetTransform().Position().y, 2.0f);
    EXPECT_EQ(bag.Count(), 0);
}

TEST(MoneyBag, AFlyingBulletCutsItLooseAndTheBagFallsDynamicAndSolid)
{
    BagScene bag;
    float hangingY = bag.Bag().GetTransform().Position().y;
    Bullet* bullet = nullptr;
    ASSERT_GT(bag.ShootFromFront(&bullet), 0) << "the bullet never reached the bag";

    EXPECT_FALSE(bag.scene.Find("Shelf/Hanger/Rope").ActiveSelf());
    EXPECT_FALSE(bag.Body().IsKinematic());
    EXPECT_TRUE(bag.Body().UseGravity());
    EXPECT_FALSE(bag.Bag().GetComponent<zr::MeshCollider>()->IsTrigger());
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_FALSE(bag.scene.InPool(*bullet)) << "the bag does not remove the bullet that cut it";
    // Two more steps are run because the bag has just turned solid around the bullet, and a
    // contact between them could otherwise send it back to the pool a little later.
    bag.scene.Steps(2);
    EXPECT_FALSE(bag.scene.InPool(*bullet)) << "nor does the now solid bag it is still inside: it flies on";

    // The cut throws the bag upward first, so it needs time to come back down and pass a unit
    // below where it hung.
    bag.scene.Seconds(3.0);
    EXPECT_LT(bag.Bag().GetTransform().Position().y, hangingY - 1.0f) << "it falls under gravity";
    EXPECT_EQ(bag.Count(), 1);
}

TEST(MoneyBag, OnlyTheFirstBulletCountsTheSecondMeetsASolidPropAndIsRemoved)
{
    BagScene bag;
    // The first hit is a direct call with the bullet in front, which throws the bag straight up
    // with no sideways speed, so the second bullet can be aimed at it from close by.
    bag.Component().OnTriggerEnter(bag.BulletAt({0, 0, -1}));
    ASSERT_EQ(bag.Count(), 1);
    bag.scene.Steps(1);

    Bullet& second = bag.scene.Fire(bag.Bag().GetTransform().Position() - glm::vec3(0, 0, 1.2f));
    glm::vec3 velocityBefore = bag.Body().Velocity();
    // Stops as soon as the bullet is pooled, so the velocity is read right after the hit and
    // gravity has little time to add to the difference.
    for (int frame = 0; frame < 10 && !bag.scene.InPool(second); ++frame)
        bag.scene.Steps(1);

    EXPECT_TRUE(bag.scene.InPool(second)) << "a fallen bag is a \"Props\" object: the bullet is removed";
    EXPECT_GT(glm::length(bag.Body().Velocity() - velocityBefore), 5.0f) << "and the bag is knocked away";
    EXPECT_EQ(bag.Count(), 1);
}

TEST(MoneyBag, OnlyABulletCutsAHangingBag)
{
    struct Entry
    {
        const char* tag;
        int32_t count;
    };
    // The entries run in order against one bag, so `count` is the running total: the three other
    // tags leave it at 0, the first Bullet makes it 1 and the second must not raise it.
    const Entry entries[] = {{"Enemy", 0}, {"Untagged", 0}, {"Props", 0}, {"Bullet", 1}, {"Bullet", 1}};
    BagScene bag;
    for (const Entry& entry : entries)
    {
        SCOPED_TRACE(entry.tag);
        zr::GameObject& visitor = bag.scene.World().CreateObject("Visitor");
        visitor.SetTag(entry.tag);
        visitor.GetTransform().SetPosition(bag.Bag().GetTransform().Position() - glm::vec3(0, 0, 2));
        // The visitor has a tag and a collider but no Bullet component, so the tag alone decides
        // whether the bag is cut.
        bag.Component().OnTriggerEnter(visitor.AddComponent<zr::SphereCollider>());
        EXPECT_EQ(bag.Count(), entry.count);
        EXPECT_EQ(bag.Body().IsKinematic(), entry.count == 0);
    }
}

TEST(MoneyBag, TheCutThrowsAndSpinsItTowardTheBulletPlusUpAndForward)
{
    for (const ThrowCase& c : kThrowCases)
    {
        SCOPED_TRACE(c.name);
        BagScene bag;
        bag.Component().OnTriggerEnter(bag.BulletAt(c.bulletOffset));
        // Read straight after the call with no step between, before gravity can change the
        // velocity.
        ExpectVec(bag.Body().Velocity(), c.velocity);
        ExpectVec(bag.Body().AngularVelocity(), c.angularVelocity);
        EXPECT_TRUE(bag.Bag().CompareTag("Props"));
    }
}

TEST(MoneyBag, ShrinksToThreeTenthsOfItsScaleInHalfASecond)
{
    for (const ScaleCase& c : kScaleCases)
    {
        SCOPED_TRACE(testing::Message() << "start scale " << c.start.x << ", " << c.start.y << ", " << c.start.z);
        BagScene bag;
        // Must come before the cut, as the end scale is worked out from the scale the bag has when
        // it is shot.
        bag.Bag().GetTransform().SetLocalScale(c.start);
        bag.Component().OnTriggerEnter(bag.BulletAt({0, 0, -1}));
        bag.scene.Seconds(0.25);
        glm::vec3 halfway = bag.Bag().GetTransform().LocalScale();
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_LT(halfway[axis], c.start[axis]);
            EXPECT_GT(halfway[axis], c.end[axis]);
        }
        bag.scene.Seconds(0.25);
        ExpectVec(bag.Bag().GetTransform().LocalScale(), c.end, 1e-5f);
        // Half a second past the end, the scale must still be there and not have shrunk further.
        bag.scene.Seconds(0.5);
        ExpectVec(bag.Bag().GetTransform().LocalScale(), c.end, 1e-5f);
    }
}

TEST(MoneyBag, ShootingItLeavesTheMoneyTotalAsItWas)
{
    PickupTestScene scene;
    // Written before Build(), so that the manager finds the values when the level is built.
    // BagScene builds in its constructor and leaves no room for this.
    scene.World().Store().Set("Level", 3);
    scene.World().Store().Set("Money", 42);
    // The progress store without its scene start, which would load the level scenes.
    ASSERT_TRUE(scene.Build(R"({"objects": [
      {"name": "Progress", "components": [{"type": "GlobalGameManager", "enabled": false}]},
      {"name": "Level", "components": [{"type": "GameController"}]},
      {"template": "@MoneyBag", "name": "Hanger", "position": [0, 2, 12]}
    ]})"));
    scene.Steps(1);
    ASSERT_TRUE(GlobalGameManager::Instance);
    zr::GameObject& bag = scene.Find("Hanger/Bag");
    scene.Fire(bag.GetTransform().Position() - glm::vec3(0, 0, 3));
    scene.Seconds(0.5);

    ASSERT_TRUE(bag.CompareTag("Props"));
    EXPECT_EQ(GameController::Instance->MoneyBagCount, 1);
    EXPECT_EQ(GlobalGameManager::Instance->Money, 42);
    // Both the manager's own total and the stored value are checked, since a payout could reach
    // one without the other.
    EXPECT_EQ(scene.World().Store().Get("Money"), 42);
}
} // namespace game
