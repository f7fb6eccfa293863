// The frame's update walk calls Update in object creation order and, on each object, in
// component order; whatever an Update changes (objects created, components added,
// destroyed, disabled, objects deactivated or reactivated) takes effect in the same walk
// exactly as these cases say, and the order survives the end-of-frame destroys.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace zr;

namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;

std::string walked; // labels of the Updates of the frame, in call order

class Walker final : public Component
{
    ZR_COMPONENT(Walker)
public:
    std::string label;
    std::function<void()> once; // runs during the first Update after it is set

    void Update() override
    {
        walked += walked.empty() ? label : " " + label;
        if (once)
            std::exchange(once, {})();
    }
};

class Still final : public Component
{
    ZR_COMPONENT(Still)
};

Walker& AddWalker(GameObject& object, std::string label)
{
    auto& walker = object.AddComponent<Walker>();
    walker.label = std::move(label);
    return walker;
}

// A{a1, still, a2}, B{still} with its child D{d}, C{c}: creation order A, B, C, D.
struct WalkScene
{
    World world;
    GameObject& a = world.CreateObject("A");
    Walker& a1 = AddWalker(a, "a1");
    Still& aStill = a.AddComponent<Still>();
    Walker& a2 = AddWalker(a, "a2");
    GameObject& b = world.CreateObject("B");
    Still& bStill = b.AddComponent<Still>();
    GameObject& c = world.CreateObject("C");
    Walker& cWalker = AddWalker(c, "c");
    GameObject& d = world.CreateObject("D", &b.GetTransform());
    Walker& dWalker = AddWalker(d, "d");

    std::string Frame()
    {
        walked.clear();
        world.Step(kFrameSeconds);
        return walked;
    }
};

struct WalkCase
{
    const char* name;
    std::function<void(WalkScene&)> before; // after a first frame, before the two checked
    const char* first;
    const char* second;
};

const WalkCase kWalkCases[] = {
    {"plain", [](WalkScene&) {}, "a1 a2 c d", "a1 a2 c d"},
    {"createdDuringUpdateWaitsForItsStart",
     [](WalkScene& s) { s.a1.once = [&s] { AddWalker(s.world.CreateObject("E"), "e"); }; }, "a1 a2 c d", "a1 a2 c d e"},
    {"addedToALaterObjectWaitsForItsStart", [](WalkScene& s) { s.a1.once = [&s] { AddWalker(s.b, "b"); }; },
     "a1 a2 c d", "a1 a2 b c d"},
    {"addedToItsOwnObjectWaitsForItsStart", [](WalkScene& s) { s.a2.once = [&s] { AddWalker(s.a, "a3"); }; },
     "a1 a2 c d", "a1 a2 a3 c d"},
    {"laterObjectDestroyed", [](WalkScene& s) { s.a1.once = [&s] { s.world.Destroy(s.c); }; }, "a1 a2 d", "a1 a2 d"},
    {"earlierObjectDestroyed", [](WalkScene& s) { s.cWalker.once = [&s] { s.world.Destroy(s.a); }; }, "a1 a2 c d",
     "c d"},
    {"parentDestroyedWithANewcomerAfterIt",
     [](WalkScene& s) {
         s.a1.once = [&s] {
             s.world.Destroy(s.b);
             AddWalker(s.world.CreateObject("E"), "e");
         };
     },
     "a1 a2 c", "a1 a2 c e"},
    {"laterComponentOnItsOwnObjectDestroyed", [](WalkScene& s) { s.a1.once = [&s] { s.world.Destroy(s.a2); }; },
     "a1 c d", "a1 c d"},
    {"stillComponentDestroyedBetweenTwoWalkers", [](WalkScene& s) { s.a1.once = [&s] { s.world.Destroy(s.aStill); }; },
     "a1 a2 c d", "a1 a2 c d"},
    {"laterComponentDisabled", [](WalkScene& s) { s.a1.once = [&s] { s.cWalker.SetEnabled(false); }; }, "a1 a2 d",
     "a1 a2 d"},
    {"ownObjectDeactivated", [](WalkScene& s) { s.a1.once = [&s] { s.a.SetActive(false); }; }, "a1 c d", "c d"},
    {"laterParentDeactivated", [](WalkScene& s) { s.a1.once = [&s] { s.b.SetActive(false); }; }, "a1 a2 c", "a1 a2 c"},
    {"laterObjectReactivatedBeforeItsTurn",
     [](WalkScene& s) {
         s.c.SetActive(false);
         s.a1.once = [&s] { s.c.SetActive(true); };
     },
     "a1 a2 c d", "a1 a2 c d"},
    {"earlierObjectReactivatedAfterItsTurn",
     [](WalkScene& s) {
         s.a.SetActive(false);
         s.cWalker.once = [&s] { s.a.SetActive(true); };
     },
     "c d", "a1 a2 c d"},
    {"updaterAddedToAnInactiveObject",
     [](WalkScene& s) {
         s.b.SetActive(false);
         AddWalker(s.b, "b");
         s.a1.once = [&s] { s.b.SetActive(true); };
     },
     "a1 a2 c d", "a1 a2 b c d"},
};

class UpdateWalkOrder : public testing::TestWithParam<WalkCase>
{
};

TEST_P(UpdateWalkOrder, FollowsCreationAndComponentOrder)
{
    WalkScene scene;
    ASSERT_EQ(scene.Frame(), "a1 a2 c d");
    GetParam().before(scene);
    EXPECT_EQ(scene.Frame(), GetParam().first);
    EXPECT_EQ(scene.Frame(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(UpdateWalk, UpdateWalkOrder, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });
} // namespace
