// A sound scene builds its hierarchy with every field and reference set before Awake;
// template instances take their overrides and resolve their own references inside
// themselves.
#include "TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/Template.h"

#include <gtest/gtest.h>

namespace zr::test
{
namespace
{
// Loads the scene Valid into a world and compares the objects found there with the values its
// files are expected to give. Each test gets a world of its own and reaches objects and components
// by path through the fixture's helpers. Vectors are compared by the length of their difference,
// which allows for float rounding. The last test goes beyond the loaded scene and instantiates a
// template at run time.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

class SceneBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestComponents();
        world_.SetSceneProvider(&provider_);
        // A fatal failure in SetUp keeps the test body from running, so no test looks for objects
        // in a world that did not load.
        ASSERT_TRUE(world_.LoadSceneNow("Valid"));
    }

    // Path parts are names joined by slashes, starting at a root object. Inactive objects are
    // found as well: Level/Goal is one.
    GameObject& Object(std::string_view path)
    {
        GameObject* object = world_.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    template <class T>
    T& Get(std::string_view path)
    {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    World world_;
    AssetSceneProvider provider_{Fixture("scenes-basic")};
};

TEST_F(SceneBuild, HierarchyPoseTagAndActiveFlag)
{
    GameObject& player = Object("Player");
    EXPECT_EQ(player.Tag(), "Player");
    ExpectNear(player.GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(player.GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(player.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(Object("Player/Hands/Gun").GetTransform().Parent(), &Object("Player/Hands").GetTransform());
    EXPECT_FALSE(Object("Level/Goal").ActiveSelf());
    EXPECT_TRUE(Object("Level/Boss").ActiveInHierarchy());
    EXPECT_EQ(Object("Level/Boss").Tag(), "Untagged");
}

TEST_F(SceneBuild, ValueFieldsAreSetAndOthersKeepTheirDefault)
{
    TestMover& mover = Get<TestMover>("Player");
    EXPECT_FLOAT_EQ(mover.speed, 4.5f);
    EXPECT_TRUE(mover.flag);
    EXPECT_EQ(mover.label, "hero");
    ExpectNear(mover.offset, {1, 0, -1});
    // 128 / 255 is about 0.50196, and the tolerance of 1e-6 is tight enough to tell it from a
    // plain 0.5.
    EXPECT_NEAR(mover.tint.w, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(mover.tint.x, 1.0f);
    EXPECT_EQ(mover.mode, TestMode::Run);
    EXPECT_EQ(mover.weights, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(mover.count, 7); // not in the file
    EXPECT_EQ(Get<TestBoss>("Level/Boss").armour, 3);
    EXPECT_FLOAT_EQ(Get<TestBoss>("Level/Boss")._health, 900.0f);
}

TEST_F(SceneBuild, AComponentCanStartDisabled)
{
    EXPECT_FALSE(Get<TestTicker>("Player").IsEnabled());
    EXPECT_TRUE(Get<TestMover>("Player").IsEnabled());
}

TEST_F(SceneBuild, ReferencesResolveIncludingForwardOnesAndDerivedComponents)
{
    TestMover& mover = Get<TestMover>("Player");
    // A reference to an object further down the file can only be set once that object exists, so
    // resolving cannot be finished while the objects are still being read in order.
    EXPECT_EQ(mover.target.get(), &Object("Level/Goal")); // later in the file, inactive
    EXPECT_EQ(mover.anchor.get(), &Object("Player/Hands/Gun").GetTransform());
    // The same field holds a plain TestHealth in the enemy instances and a TestBoss here, so the
    // lookup has to accept derived types.
    EXPECT_EQ(mover.health.get(), &Get<TestBoss>("Level/Boss"));
    ASSERT_NE(mover.projectile, nullptr);
    EXPECT_EQ(mover.projectile->Name(), "bullet");
    // The vectors are compared element by element, so the order of the references counts too.
    std::vector<Ref<Transform>> points{&Object("Level/Goal").GetTransform(), &Object("Player/Hands").GetTransform()};
    EXPECT_EQ(Get<TestPath>("Level").points, points);
}

TEST_F(SceneBuild, AwakeSeesEveryFieldSet)
{
    TestMover& mover = Get<TestMover>("Player");
    EXPECT_TRUE(mover.awakeSawTarget);
    // This is the value noted during Awake, not the current one. If fields were filled in after
    // Awake, speed would still read 4.5 but this one would not.
    EXPECT_FLOAT_EQ(mover.awakeSpeed, 4.5f);
    // An override is a field like any other: set before the instance wakes.
    EXPECT_FLOAT_EQ(Get<TestMover>("Level/Enemy1/Body/Head").awakeSpeed, 9.0f);
}

TEST_F(SceneBuild, InstancesTakeTheirOverridesAndAppendedChildren)
{
    EXPECT_FLOAT_EQ(Get<TestHealth>("Level/Enemy1")._health, 20.0f);
    // Enemy2 is the control: it keeps the template's health of 100 and head speed of 2, so the
    // overrides of Enemy1 must not reach the template they share.
    EXPECT_FLOAT_EQ(Get<TestHealth>("Level/Enemy2")._health, 100.0f);
    EXPECT_FLOAT_EQ(Get<TestMover>("Level/Enemy1/Body/Head").speed, 9.0f);
    EXPECT_FLOAT_EQ(Get<TestMover>("Level/Enemy2/Body/Head").speed, 2.0f);
    // Player lies outside the instance, so a reference given in an override can reach the rest of
    // the scene, unlike those written inside the template.
    EXPECT_EQ(Get<TestMover>("Level/Enemy1/Body/Head").anchor.get(), &Object("Player").GetTransform());
    EXPECT_EQ(Object("Level/Enemy1").Tag(), "Enemy");
    ExpectNear(Object("Level/Enemy1").GetTransform().LocalPosition(), {2, 0, 10});
    ExpectNear(Object("Level/Enemy2").GetTransform().LocalPosition(), {0, 0, 5}); // the template's
    EXPECT_NE(world_.Find("Level/Enemy1/Marker"), nullptr);
    EXPECT_EQ(world_.Find("Level/Enemy2/Marker"), nullptr);
}

// The instances contain objects with the same names. A search across the whole scene could give
// Enemy2's head the body of Enemy1, which comparing addresses under each root would reveal.
TEST_F(SceneBuild, ReferencesInsideATemplateResolveWithinEachInstance)
{
    for (const char* enemy : {"Level/Enemy1", "Level/Enemy2", "Level/Turret"})
    {
        std::string root = enemy;
        TestMover& head = Get<TestMover>(root + "/Body/Head");
        EXPECT_EQ(head.target.get(), &Object(root + "/Body")) << enemy;
        EXPECT_EQ(head.health.get(), &Get<TestHealth>(root)) << enemy;
    }
}

// Health 500 and the doubled scale differ from what Enemy2 shows, while the position (0, 0, 5) and
// the head speed of 2 are the same as there. Losing either layer would therefore fail one of these
// checks.
TEST_F(SceneBuild, TemplateBuiltOnAnotherTemplateKeepsBothLayers)
{
    EXPECT_FLOAT_EQ(Get<TestHealth>("Level/Turret")._health, 500.0f);
    ExpectNear(Object("Level/Turret").GetTransform().LocalScale(), {2, 2, 2});
    ExpectNear(Object("Level/Turret").GetTransform().LocalPosition(), {0, 0, 5});
    EXPECT_FLOAT_EQ(Get<TestMover>("Level/Turret/Body/Head").speed, 2.0f);
}

TEST_F(SceneBuild, RuntimeInstancesAreWiredToThemselves)
{
    ProblemList problems;
    TemplateRef enemy = provider_.Templates()->Load("enemy", problems);
    ASSERT_NE(enemy, nullptr) << problems.Text();
    GameObject& a = Instantiate(enemy);
    GameObject& b = Instantiate(enemy, &Object("Level").GetTransform());
    for (GameObject* root : {&a, &b})
    {
        // The path starts at the instance's own root. A search from the world could return another
        // instance's head, as both copies come from one template.
        auto& head = *root->GetTransform().Find("Body/Head")->GetGameObject().GetComponent<TestMover>();
        EXPECT_EQ(head.target.get(), &root->GetTransform().Find("Body")->GetGameObject());
        // No step is taken after Instantiate, so Awake has already run, with the references set,
        // by the time it returns.
        EXPECT_TRUE(head.awakeSawTarget);
    }
    EXPECT_EQ(b.GetTransform().Parent(), &Object("Level").GetTransform());
}
} // namespace
} // namespace zr::test
