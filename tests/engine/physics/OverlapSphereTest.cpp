// Physics::OverlapSphere: exact at the edge of the radius for every shape, triggers
// included, only colliders in the world, in creation order, on present poses.
#include "PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>

namespace zr::test
{
namespace
{
// Checks which colliders a sphere query finds, by placing shapes at distances known from plain
// geometry and asking with radii around them. The table test builds one collider per World and
// queries it twice, kEdgeEps to either side of the expected distance, so an answer based on
// bounding boxes would fail for the rotated box. The other tests cover the order of results, poses
// changed without a step, and invalid input, whose errors they look for in a log sink.
constexpr float kEdgeEps = 1e-3f;

// A shape and its exact distance. The builder returns the distance so that the number stands next
// to the placement it follows from.
struct EdgeCase
{
    const char* name;
    // Builds one collider near the origin; returns the distance from the origin to it.
    std::function<float(World&)> build;
};

class OverlapEdge : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(OverlapEdge, FindsJustInsideTheRadiusAndNotJustOutside)
{
    World world;
    float distance = GetParam().build(world);
    // Exactly one hit is expected, so the builder must put no second collider within reach.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, distance + kEdgeEps).size(), 1u) << "just inside";
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, distance - kEdgeEps).empty()) << "just outside";
}

// Makes the object without a collider; the caller adds the shape under test. Rotation is in
// degrees.
GameObject& Placed(World& world, glm::vec3 position, glm::vec3 eulerDegrees = {0, 0, 0})
{
    GameObject& object = world.CreateObject("Shape");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(eulerDegrees);
    return object;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapEdge,
    ::testing::Values(EdgeCase{"Sphere",
                               [](World& w) {
                                   // Default radius 0.5, so the near side is at 3 - 0.5.
                                   Placed(w, {3, 0, 0}).AddComponent<SphereCollider>();
                                   return 2.5f;
                               }},
                      EdgeCase{"TriggerBox",
                               [](World& w) {
                                   // Triggers count as hits too. The default box is 1 wide, which
                                   // puts its near face at 2.5.
                                   Placed(w, {0, 0, 3}).AddComponent<BoxCollider>().SetTrigger(true);
                                   return 2.5f;
                               }},
                      EdgeCase{"RotatedBoxCorner",
                               [](World& w) {
                                   // Turned by 45 degrees, the box points an edge at the origin.
                                   // The half diagonal is sqrt(0.5) = 0.707, which leaves 2.293,
                                   // where an unturned box would give 2.5.
                                   Placed(w, {3, 0, 0}, {0, 45, 0}).AddComponent<BoxCollider>();
                                   return 3.0f - std::sqrt(0.5f);
                               }},
                      EdgeCase{"CapsuleEndCap",
                               [](World& w) {
                                   // The height includes the caps, so the lower tip is 1 below the
                                   // centre: 4 - 1 = 3.
                                   Placed(w, {0, 4, 0}).AddComponent<CapsuleCollider>(); // height 2 along y
                                   return 3.0f;
                               }},
                      EdgeCase{"CapsuleSideOnKinematicBody",
                               [](World& w) {
                                   GameObject& o = Placed(w, {0, 0, -2});
                                   // Lying along x, the capsule turns its side to the origin, so
                                   // its radius counts and not its half height: 2 - 0.5 = 1.5.
                                   o.AddComponent<CapsuleCollider>().SetDirection(Axis::X);
                                   o.AddComponent<Rigidbody>().SetKinematic(true);
                                   return 1.5f;
                               }},
                      EdgeCase{"ScaledBox",
                               [](World& w) {
                                   GameObject& o = Placed(w, {0, -5, 0});
                                   // Scaling by 4 makes the half height 2, so the top face is at
                                   // -5 + 2 = -3.
                                   o.GetTransform().SetLocalScale({1, 4, 1});
                                   o.AddComponent<BoxCollider>();
                                   return 3.0f;
                               }},
                      EdgeCase{
                          "MeshCylinderSide",
                          [](World& w) {
                              // Standing along y with radius 0.5, the curved side is nearest, at 3
                              // - 0.5.
                              Placed(w, {-3, 0, 0}).AddComponent<MeshCollider>().SetMesh(MeshColliderShape::Cylinder);
                              return 2.5f;
                          }},
                      EdgeCase{"MeshConeBase",
                               [](World& w) {
                                   Placed(w, {0, 2, 0}).AddComponent<MeshCollider>().SetMesh(MeshColliderShape::Cone);
                                   return 1.5f; // height 1, base at y = 1.5
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlapSphere, ReturnsEnabledCollidersInCreationOrderOnPresentPoses)
{
    World world;
    GameObject& c = MakeBox(world, "C", {0, 0, 0}, glm::vec3(1.0f), Body::None, true);
    GameObject& a = MakeSphere(world, "A", {0.5f, 0, 0}, 0.5f, Body::Dynamic);
    GameObject& off = MakeSphere(world, "Off", {0, 0, 0}, 0.5f, Body::None);
    GameObject& b = MakeSphere(world, "B", {9, 0, 0}, 0.5f, Body::Kinematic);
    off.SetActive(false);
    // Off and on again: if the results followed the order of registration, C would now come last.
    c.GetComponent<BoxCollider>()->SetEnabled(false);
    c.GetComponent<BoxCollider>()->SetEnabled(true); // re-registered: keeps its place
    // B was out of reach at x = 9, so finding it shows that the query uses the transform as it is
    // now and not the pose of the last step.
    b.GetTransform().SetPosition({-0.5f, 0, 0});     // moved, no step since
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 0.2f);
    // ASSERT rather than EXPECT, because the lines below index three elements.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->GetGameObject(), &c);
    EXPECT_EQ(&found[1]->GetGameObject(), &a);
    EXPECT_EQ(&found[2]->GetGameObject(), &b);
}

TEST(OverlapSphere, RejectsBadInputWithAClearError)
{
    World world;
    MakeSphere(world, "A", {0, 0, 0}, 0.5f, Body::None);
    MemoryLogSink log;
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({NAN, 0, 0}, 1.0f).empty());
    // Looked up after both bad calls, so it shows that at least one of them was logged.
    EXPECT_TRUE(log.Contains("OverlapSphere"));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.0f).size(), 1u) << "a point inside still finds it";
}

TEST(Colliders, BadSizesFromSceneDataAreLoggedNotTrusted)
{
    World world;
    MemoryLogSink log;
    GameObject& o = world.CreateObject("Odd");
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.SetRadius(-2.0f);
    // A point query at 1.9 hits only if the radius is taken as 2; the default 0.5 would miss it.
    EXPECT_TRUE(Physics::OverlapSphere({1.9f, 0, 0}, 0.0f).size() == 1u) << "uses the size 2";
    EXPECT_TRUE(log.Contains("Odd:SphereCollider: radius"));
    sphere.SetRadius(NAN);
    // The point is 0.1 from the centre, so neither the earlier size 2 nor the default 0.5 may
    // still be in use.
    EXPECT_TRUE(Physics::OverlapSphere({0.1f, 0, 0}, 0.0f).empty()) << "NaN counts as 0";
    // Nothing is checked afterwards: the step only has to get through with a collider of size 0 in
    // the world.
    world.Step();
}
} // namespace
} // namespace zr::test
