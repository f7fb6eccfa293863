// Entry events: who hears of a contact, when, how often, and what happens when a
// callback tears the scene down under the dispatcher.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace zr::test
{
namespace
{
// Does something drastic to the other object (or its own) when it hears of an entry.
class Wrecker : public Component
{
    ZR_COMPONENT(Wrecker)
public:
    // Must be set before the first trigger entry arrives, because calling an empty std::function
    // throws. Solid contacts do not run it, as only OnTriggerEnter is overridden.
    std::function<void(Wrecker& self, Collider& other)> action;
    void OnTriggerEnter(Collider& other) override { action(*this, other); }
};

// Moves `object` to x = `x` and runs one frame.
void StepAt(World& world, GameObject& object, float x)
{
    // Only x changes. One call is one frame, so a loop of calls moves the object at a steady speed
    // and an entry can be tied to the position that caused it.
    glm::vec3 p = object.GetTransform().Position();
    object.GetTransform().SetPosition({x, p.y, p.z});
    world.Step();
}

TEST(ContactEvents, KinematicSphereThroughStaticTriggerEntersOncePerVisitOnTheFrameOfContact)
{
    World world;
    GameObject& gate = MakeBox(world, "Gate", {0, 0, 0}, glm::vec3(1.0f), Body::None, true);
    GameObject& bullet = MakeSphere(world, "Bullet", {-3, 0, 0}, 0.5f, Body::Kinematic);
    // Touching starts once the centre reaches x = -1 and ends past x = 1.
    uint64_t enteredAt = 0;
    // The box's half width of 0.5 plus the radius of 0.5 gives the limits of -1 and 1. Starting at
    // -2.95 keeps the positions half a step away from them: -1.05 is clear and -0.95 overlaps, so
    // rounding cannot decide the frame of entry.
    for (float x = -3.0f + 0.05f; x < 3.0f; x += 0.1f)
    {
        StepAt(world, bullet, x);
        // Zero means no entry seen yet, so only the first frame with one is recorded and x is
        // checked once.
        if (enteredAt == 0 && Contacts(gate).Triggers() == 1)
        {
            enteredAt = world.Clock().frameCount;
            EXPECT_NEAR(x, -0.95f, 1e-4f) << "first frame whose pose overlaps";
        }
    }
    ASSERT_NE(enteredAt, 0u);
    // The centre stays within the limits for twenty frames, from -0.95 to 0.95, yet each side logs
    // a single entry.
    EXPECT_EQ(Contacts(gate).Triggers(), 1u);
    ASSERT_EQ(Contacts(bullet).Triggers(), 1u);
    EXPECT_EQ(Contacts(bullet).events[0].other, "Gate");
    EXPECT_EQ(Contacts(bullet).events[0].frame, enteredAt);
    EXPECT_EQ(Contacts(gate).events[0].other, "Bullet");

    for (float x = 2.95f; x > -3.0f; x -= 0.1f) // back through it
        StepAt(world, bullet, x);
    // Leaving past x = 1 ended the first contact, so the way back counts as a second visit for
    // both sides.
    EXPECT_EQ(Contacts(gate).Triggers(), 2u);
    EXPECT_EQ(Contacts(bullet).Triggers(), 2u);
    EXPECT_EQ(Contacts(gate).Collisions(), 0u);
}

TEST(ContactEvents, SolidKinematicSphereHittingDynamicBoxReportsOneCollisionToBoth)
{
    World world;
    GameObject& box = MakeBox(world, "Box", {0, 0, 0}, glm::vec3(1.0f), Body::Dynamic);
    // There is no ground here, so with gravity the box would drop out of the ball's path.
    box.GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject& ball = MakeSphere(world, "Ball", {-2, 0, 0}, 0.5f, Body::Kinematic);
    // The ball goes from x = -2 to 4. Its surface meets the box's face at -0.5 when its centre
    // reaches -1, after 20 steps; the pushing that follows must not add further entries.
    for (int i = 0; i < 120; ++i)
        StepAt(world, ball, -2.0f + 0.05f * float(i + 1)); // 3 units per second
    ASSERT_EQ(Contacts(box).Collisions(), 1u);
    ASSERT_EQ(Contacts(ball).Collisions(), 1u);
    const ContactEvent& onBox = Contacts(box).events[0];
    const ContactEvent& onBall = Contacts(ball).events[0];
    EXPECT_EQ(onBox.other, "Ball");
    // Each side is given the other's Rigidbody, not its own.
    EXPECT_EQ(onBox.body, ball.GetComponent<Rigidbody>());
    EXPECT_EQ(onBall.other, "Box");
    EXPECT_EQ(onBall.body, box.GetComponent<Rigidbody>());
    EXPECT_EQ(onBox.frame, onBall.frame);
    EXPECT_NEAR(onBox.point.x, -0.5f, 0.06f) << "on the box's face";
    EXPECT_EQ(Contacts(box).Triggers() + Contacts(ball).Triggers(), 0u);
    EXPECT_GT(box.GetTransform().Position().x, 1.5f) << "pushed along";
}

TEST(ContactEvents, KinematicBodyMeetsStaticSolid)
{
    World world;
    GameObject& wall = MakeBox(world, "Wall", {0, 0, 0}, glm::vec3(1.0f), Body::None);
    // The ball reaches to x = -0.4, past the wall's face at -0.5, so the pair overlaps in the
    // first step without any movement.
    GameObject& ball = MakeSphere(world, "Ball", {-0.9f, 0, 0}, 0.5f, Body::Kinematic);
    world.Step();
    EXPECT_EQ(Contacts(wall).Collisions(), 1u);
    ASSERT_EQ(Contacts(ball).Collisions(), 1u);
    EXPECT_EQ(Contacts(ball).events[0].body, nullptr) << "the wall has no body";
}

struct KinematicPairCase
{
    const char* name;
    bool firstTrigger;
    bool secondTrigger;
    size_t entries; // heard by each side
};

class KinematicPairs : public ::testing::TestWithParam<KinematicPairCase>
{
};

// Two kinematic solids have nothing to give each other (no push, no event); a trigger
// on either side still hears the other.
TEST_P(KinematicPairs, MeetOnlyThroughATrigger)
{
    World world;
    GameObject& a = MakeBox(world, "A", {0, 0, 0}, glm::vec3(1.0f), Body::Kinematic, GetParam().firstTrigger);
    GameObject& b = MakeSphere(world, "B", {3, 0, 0}, 0.5f, Body::Kinematic, GetParam().secondTrigger);
    world.Step();
    for (float x = 2.0f; x > -2.0f; x -= 0.25f)
        StepAt(world, b, x);
    EXPECT_EQ(Contacts(a).events.size(), GetParam().entries);
    EXPECT_EQ(Contacts(b).events.size(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Pairs, KinematicPairs,
                         ::testing::Values(KinematicPairCase{"SolidSolid", false, false, 0},
                                           KinematicPairCase{"TriggerSolid", true, false, 1},
                                           KinematicPairCase{"SolidTrigger", false, true, 1},
                                           KinematicPairCase{"TriggerTrigger", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoBodyCase
{
    const char* name;
    bool firstTrigger;
    bool secondTrigger;
};

class NoBodyPairs : public ::testing::TestWithParam<NoBodyCase>
{
};

// Overlap alone is not enough for an event: the same move to x = 0.5 is made twice, first with no
// Rigidbody on either side and then with one on b's parent, and only the second may report.
TEST_P(NoBodyPairs, ReportNothingUntilOneSideHasABodyOnItsObjectOrAParent)
{
    World world;
    GameObject& a = MakeBox(world, "A", {0, 0, 0}, glm::vec3(1.0f), Body::None, GetParam().firstTrigger);
    GameObject& b = MakeSphere(world, "B", {3, 0, 0}, 0.5f, Body::None, GetParam().secondTrigger);
    StepFrames(world, 2);
    StepAt(world, b, 0.5f);
    StepFrames(world, 2);
    EXPECT_TRUE(Contacts(a).events.empty());
    EXPECT_TRUE(Contacts(b).events.empty());

    // A kinematic body on a parent makes b's collider part of it: the pair now reports,
    // to the collider's object and to the body's object.
    StepAt(world, b, 3.0f);
    GameObject& holder = world.CreateObject("Holder");
    holder.AddComponent<ContactLog>();
    b.GetTransform().SetParent(&holder.GetTransform());
    holder.AddComponent<Rigidbody>().SetKinematic(true);
    // b is still at x = 3, clear of A, so this step runs with the new parent and body in place but
    // without an entry. The next one brings the single entry that is counted below.
    world.Step();
    StepAt(world, b, 0.5f);
    size_t expected = 1;
    EXPECT_EQ(Contacts(a).events.size(), expected);
    EXPECT_EQ(Contacts(b).events.size(), expected);
    EXPECT_EQ(Contacts(holder).events.size(), expected);
    ASSERT_EQ(Contacts(a).events.size(), expected);
    // One trigger in the pair is enough to make it a trigger entry; only two solids report a
    // collision.
    EXPECT_EQ(Contacts(a).events[0].trigger, GetParam().firstTrigger || GetParam().secondTrigger);
}

INSTANTIATE_TEST_SUITE_P(Pairs, NoBodyPairs,
                         ::testing::Values(NoBodyCase{"SolidSolid", false, false},
                                           NoBodyCase{"TriggerSolid", true, false},
                                           NoBodyCase{"SolidTrigger", false, true},
                                           NoBodyCase{"TriggerTrigger", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
struct LeaveCase
{
    const char* name;
    std::function<void(GameObject& sensor, bool in)> set; // takes the sensor out / brings it back
};

class LeavingTheWorld : public ::testing::TestWithParam<LeaveCase>
{
};

TEST_P(LeavingTheWorld, ReportsNothingWhileOutAndEntersAgainWhenBack)
{
    World world;
    // The sensor gets a parent so that one of the cases can take it out by deactivating the parent
    // alone.
    GameObject& parent = world.CreateObject("Parent");
    GameObject& sensor = MakeBox(world, "Sensor", {0, 0, 0}, glm::vec3(1.0f), Body::None, true, &parent.GetTransform());
    GameObject& ball = MakeSphere(world, "Ball", {0.2f, 0, 0}, 0.5f, Body::Kinematic);
    world.Step();
    ASSERT_EQ(Contacts(ball).Triggers(), 1u);

    GetParam().set(sensor, false);
    // At x = 5 the ball is clear and at 0.1 it overlaps again. With the sensor in the world this
    // would be a second entry, so a count that stays at 1 shows that the sensor was really out.
    StepAt(world, ball, 5.0f); // leaves the volume and comes back while the sensor is out
    StepAt(world, ball, 0.1f);
    StepFrames(world, 3);
    EXPECT_EQ(Contacts(ball).Triggers(), 1u);

    GetParam().set(sensor, true);
    // The ball does not move here. It already overlaps at x = 0.1, so the sensor's return alone
    // has to produce the entry.
    world.Step();
    EXPECT_EQ(Contacts(ball).Triggers(), 2u) << "back in the world, overlapping: a new entry";
    StepFrames(world, 3);
    EXPECT_EQ(Contacts(ball).Triggers(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWorld,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](GameObject& s, bool in) { s.GetComponent<BoxCollider>()->SetEnabled(in); }},
        LeaveCase{"ObjectDeactivated", [](GameObject& s, bool in) { s.SetActive(in); }},
        LeaveCase{"ParentDeactivated",
                  [](GameObject& s, bool in) { s.GetTransform().Parent()->GetGameObject().SetActive(in); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactEvents, DisablingAtOnceStopsEventsOfTheSameStep)
{
    World world;
    // Two balls enter the sensor in one step; the first entry's handler disables the
    // sensor's collider, so the second entry is dropped.
    GameObject& first = MakeSphere(world, "First", {5, 0, 0}, 0.25f, Body::Kinematic);
    // Creation order fixes the order of events. The sensor is created after First and before
    // Second, so First's entry is handed out first and its handler has run before Second's turn.
    GameObject& sensor = MakeBox(world, "Sensor", {0, 0, 0}, glm::vec3(1.0f), Body::None, true);
    GameObject& second = MakeSphere(world, "Second", {5, 5, 0}, 0.25f, Body::Kinematic);
    sensor.AddComponent<Wrecker>().action = [](Wrecker& self, Collider&) {
        self.GetComponent<BoxCollider>()->SetEnabled(false);
    };
    // Runs once with both balls well outside, so that the next step finds two new entries
    // together.
    world.Step();
    first.GetTransform().SetPosition({0.3f, 0, 0});
    second.GetTransform().SetPosition({-0.3f, 0, 0});
    world.Step();
    // The entry whose handler disables the sensor is itself still delivered to both sides; only
    // the one after it is lost.
    EXPECT_EQ(Contacts(first).Triggers(), 1u);
    EXPECT_EQ(Contacts(sensor).Triggers(), 1u) << "the log comes before the wrecker on the sensor";
    EXPECT_EQ(Contacts(second).Triggers(), 0u);
}
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
struct WreckCase
{
    const char* name;
    std::function<void(Wrecker& self, Collider& other)> action;
    bool markerHearsBall; // does the later trigger still report the ball?
};

class WreckingInCallbacks : public ::testing::TestWithParam<WreckCase>
{
};

TEST_P(WreckingInCallbacks, NeverCrashesAndDropsLaterEventsOfTheRemovedCollider)
{
    World world;
    // Creation order fixes the event order: (Ball, Trap) before (Ball, Marker).
    GameObject& ball = MakeSphere(world, "Ball", {9, 0, 0}, 0.5f, Body::Kinematic);
    GameObject& trap = MakeBox(world, "Trap", {0, 0, 0}, glm::vec3(1.0f), Body::None, true);
    GameObject& marker = MakeBox(world, "Marker", {0.5f, 0, 0}, glm::vec3(1.0f), Body::None, true);
    trap.AddComponent<Wrecker>().action = GetParam().action;
    world.Step();
    // At x = 0.2 with radius 0.5 the ball spans -0.3 to 0.7, so it overlaps Trap (-0.5 to 0.5) and
    // Marker (0 to 1) at once. Both entries belong to one step, and Trap's action runs before
    // Marker's entry is due.
    ball.GetTransform().SetPosition({0.2f, 0, 0});
    world.Step();
    EXPECT_EQ(Contacts(marker).Triggers(), GetParam().markerHearsBall ? 1u : 0u);
    StepFrames(world, 3); // deferred destroys happen; nothing dangles
    // Depending on the case the count was 0 or 1 after the step above; the further steps may not
    // add a repeated entry.
    EXPECT_LE(Contacts(marker).Triggers(), 1u);
}

// The first three actions take the ball's collider out, and although a destroy is carried out
// later, the event still waiting for it is dropped at once. Destroying only the ball's body leaves
// its collider in place, and destroying Trap does not touch the pair of Ball and Marker, so in
// these two cases Marker still hears the ball.
INSTANTIATE_TEST_SUITE_P(
    Actions, WreckingInCallbacks,
    ::testing::Values(
        WreckCase{"DestroyOtherObject", [](Wrecker& w, Collider& o) { w.GetWorld().Destroy(o.GetGameObject()); },
                  false},
        WreckCase{"DeactivateOther", [](Wrecker&, Collider& o) { o.GetGameObject().SetActive(false); }, false},
        WreckCase{"DestroyOtherCollider", [](Wrecker& w, Collider& o) { w.GetWorld().Destroy(o); }, false},
        WreckCase{"DestroyOtherBody", [](Wrecker& w, Collider& o) { w.GetWorld().Destroy(*o.AttachedRigidbody()); },
                  true},
        WreckCase{"DestroyOwnObject", [](Wrecker& w, Collider&) { w.GetWorld().Destroy(w.GetGameObject()); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactEvents, TriggerToSolidSwitchTakesEffectInTheNextStep)
{
    World world;
    // A hanging bag: a trigger on a kinematic body. The first ball's entry makes it
    // solid; a ball entering in the same step still meets a trigger, the balls already
    // inside do not enter again, and a ball arriving later meets a solid.
    GameObject& first = MakeSphere(world, "First", {9, 0, 0}, 0.25f, Body::Kinematic);
    GameObject& bag = world.CreateObject("Bag");
    auto& bagCollider = bag.AddComponent<MeshCollider>();
    bagCollider.SetTrigger(true);
    bag.AddComponent<Rigidbody>().SetKinematic(true);
    bag.AddComponent<ContactLog>();
    GameObject& second = MakeSphere(world, "Second", {9, 5, 0}, 0.25f, Body::Kinematic);
    // Dynamic: two kinematic solids never meet.
    GameObject& late = MakeSphere(world, "Late", {9, -5, 0}, 0.25f, Body::Dynamic);
    late.GetComponent<Rigidbody>()->SetUseGravity(false);
    bag.AddComponent<Wrecker>().action = [](Wrecker& self, Collider&) {
        self.GetComponent<MeshCollider>()->SetTrigger(false);
    };
    world.Step();
    first.GetTransform().SetPosition({0.3f, 0, 0});
    second.GetTransform().SetPosition({-0.3f, 0, 0});
    world.Step();
    EXPECT_FALSE(bagCollider.IsTrigger()) << "reads back at once";
    EXPECT_EQ(Contacts(first).Triggers(), 1u);
    EXPECT_EQ(Contacts(second).Triggers(), 1u);
    EXPECT_EQ(Contacts(first).Collisions() + Contacts(second).Collisions(), 0u);

    StepFrames(world, 3);
    EXPECT_EQ(Contacts(bag).Collisions(), 0u) << "what was inside at the switch does not enter again";
    late.GetTransform().SetPosition({0, 0.45f, 0}); // touches the bag, clear of the other balls
    world.Step();
    EXPECT_EQ(Contacts(late).Collisions(), 1u) << "a solid contact begins after the switch";
    EXPECT_EQ(Contacts(late).Triggers(), 0u);
    EXPECT_EQ(Contacts(bag).Collisions(), 1u);
}
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
TEST(ContactEvents, ColliderReparentedUnderABodyMovesWithItFromTheNextStep)
{
    World world;
    GameObject& gate = MakeBox(world, "Gate", {0, 0, 0}, glm::vec3(1.0f), Body::None, true);
    GameObject& holder = world.CreateObject("Holder");
    // The height matters for the reparenting below: if the ball kept its local position instead of
    // its world pose, it would jump to y = 5, clear of the gate, and no entry would come.
    holder.GetTransform().SetPosition({0, 5, 0});
    holder.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& ball = MakeSphere(world, "Ball", {0.3f, 0, 0}, 0.5f, Body::None);
    // At x = 0.3 the ball overlaps the gate from the first step, so only the lack of a body keeps
    // the pair silent.
    StepFrames(world, 2);
    EXPECT_TRUE(Contacts(gate).events.empty()) << "two static colliders";

    ball.GetTransform().SetParent(&holder.GetTransform()); // keeps its world pose
    // Nothing has moved. The body gained through the new parent is what turns the existing overlap
    // into an entry.
    world.Step();
    ASSERT_EQ(Contacts(gate).Collisions() + Contacts(gate).Triggers(), 1u);
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->AttachedRigidbody(), holder.GetComponent<Rigidbody>());
    EXPECT_EQ(Contacts(gate).events[0].other, "Ball");
}
} // namespace
} // namespace zr::test
