/*
 * Checks when a World calls each hook of a component and when a destroyed object stops being
 * reachable. Recorder appends its label and the hook's name to one shared list; a test changes the
 * world, steps it, and compares what Take hands back, which also empties the list so that the next
 * check sees only newer calls. Some hooks run inside the call that causes them, such as
 * AddComponent or SetActive, and others wait for Step, so the point at which Take is called
 * matters. The last test counts Update calls in a global instead.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zr;

namespace
{
std::vector<std::string> events;

// Each hook reads the label when it runs, so a label set after a hook has run shows only in later
// entries.
class Recorder final : public Component
{
    ZR_COMPONENT(Recorder)
public:
    std::string label = "r";
    void Awake() override { events.push_back(label + ".Awake"); }
    void OnEnable() override { events.push_back(label + ".OnEnable"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override { events.push_back(label + ".Update"); }
    void OnDisable() override { events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};

// Records no Start or Update, so stepping the world adds nothing to the lists compared in the
// Prepare test.
class Preparer final : public Component
{
    ZR_COMPONENT(Preparer)
public:
    void Prepare() override { events.push_back("Prepare"); }
    void Awake() override { events.push_back("Awake"); }
};

class Spawner final : public Component
{
    ZR_COMPONENT(Spawner)
public:
    bool spawned = false;
    void Update() override
    {
        // The exchange returns the old flag and sets it in one go: the first Update passes, and
        // each later one returns here.
        if (std::exchange(spawned, true))
            return;
        GetWorld().CreateObject("New").AddComponent<Recorder>();
    }
};

// Moves the list out and leaves an empty one behind; called for its effect alone, it discards what
// was recorded so far.
std::vector<std::string> Take() { return std::exchange(events, {}); }

class LifecycleTest : public ::testing::Test
{
protected:
    // The list is global and outlives each test's World, so leftovers of an earlier test have to
    // go before the body runs.
    void SetUp() override { events.clear(); }
    World world;
};
} // namespace

TEST_F(LifecycleTest, HooksRunInOrderOverALife)
{
    GameObject& object = world.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update"}));

    // One list covers both steps: the inactive frame adds nothing, and the frame after
    // reactivation brings Update without a second Start.
    object.SetActive(false);
    world.Step();
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));

    Ref<Recorder> ref(recorder);
    world.Destroy(object);
    EXPECT_FALSE(ref) << "reads as destroyed at once";
    // OnDisable runs inside Destroy itself, while OnDestroy waits for the next Step.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDestroy"})) << "no Update after Destroy, OnDestroy at frame end";
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesOnFirstActivation)
{
    GameObject& object = world.CreateObject("A");
    // Deactivated before the component is added; on an active object AddComponent would have run
    // Awake and OnEnable at once.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotStartedUntilEnabled)
{
    // The open build holds hooks back, so SetEnabled(false) lands before the first OnEnable could
    // run.
    world.BeginBuild();
    GameObject& object = world.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    world.EndBuild();
    world.Step();
    // Awake depends on the object being active, not on the component being enabled; OnEnable,
    // Start and Update need both.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
    recorder.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilEveryFieldIsSet)
{
    world.BeginBuild();
    GameObject& object = world.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    // Awake must see this value: had it run inside AddComponent, the entry would read "r.Awake".
    recorder.label = "set";
    world.EndBuild();
    EXPECT_EQ(Take(), (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(LifecycleTest, PrepareRunsOnceBeforeAwakeWhetherBuiltOrAddedLater)
{
    using Events = std::vector<std::string>;
    struct Case
    {
        const char* name;
        bool inBuild;
        bool active;
        Events atAdding; // by the end of the build, or at once for an object built before
        // What the off and on cycle and the following step add; empty where Awake has already run.
        Events atActivation;
    };
    const Case cases[] = {
        {"built active", true, true, {"Prepare", "Awake"}, {}},
        {"built inactive", true, false, {"Prepare"}, {"Awake"}},
        {"added to a built active object", false, true, {"Prepare", "Awake"}, {}},
        {"added to a built inactive object", false, false, {"Prepare"}, {"Awake"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one world and one list, so each starts by dropping what the case before
        // it left.
        Take();
        if (c.inBuild)
            world.BeginBuild();
        GameObject& object = world.CreateObject(c.name);
        object.SetActive(c.active);
        object.AddComponent<Preparer>();
        if (c.inBuild)
            world.EndBuild();
        EXPECT_EQ(Take(), c.atAdding);
        // For an active object this is a second activation, which must add nothing; for an
        // inactive one the first call changes nothing and the second is its first activation,
        // which brings the Awake still owed.
        object.SetActive(false);
        object.SetActive(true);
        world.Step();
        EXPECT_EQ(Take(), c.atActivation) << "never prepared again";
    }
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents)
{
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>().label = "c";
    // Drops the Awake and OnEnable entries, which were recorded under the default label before it
    // became "c".
    Take();
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    // The child's own flag is now off too, so the parent's return alone does not bring it back;
    // both flags have to be on.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyTakesChildrenAlong)
{
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent.GetTransform());
    Ref<GameObject> childRef(child);
    world.Destroy(parent);
    // The child's reference reads as destroyed right after its parent's Destroy, but the count is
    // checked only after the Step that removes both.
    EXPECT_FALSE(childRef);
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ObjectCreatedInUpdateStartsNextFrame)
{
    world.CreateObject("S").AddComponent<Spawner>();
    world.Step();
    // Awake and OnEnable run at once inside the Spawner's Update; Start and Update do not follow
    // in the same frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, FindWithTagReturnsFirstActive)
{
    GameObject& first = world.CreateObject("First");
    first.SetTag("Finish");
    GameObject& second = world.CreateObject("Second");
    second.SetTag("Finish");
    EXPECT_EQ(world.FindWithTag("Finish"), &first);
    first.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Finish"), &second);
    world.Destroy(second);
    // The first object is inactive and the second destroyed; the lookup skips the latter before
    // any Step has removed it.
    EXPECT_EQ(world.FindWithTag("Finish"), nullptr);
}

TEST_F(LifecycleTest, RefThrowsWithPathAfterDestroy)
{
    GameObject& parent = world.CreateObject("Level");
    GameObject& child = world.CreateObject("Enemy", &parent.GetTransform());
    Ref<Transform> ref(child.GetTransform());
    // Never given a target, so it covers the empty reference beside the destroyed one.
    Ref<Transform> never;
    world.Destroy(child);
    try
    {
        (void)ref->Position();
        FAIL() << "expected RefError";
    }
    catch (const RefError& error)
    {
        EXPECT_NE(std::string(error.what()).find("Level/Enemy"), std::string::npos) << error.what();
    }
    EXPECT_THROW((void)never->Position(), RefError);
}

namespace
{
// Update reaches a component through any of the ways a class can come by one.
int updates = 0;

class Quiet : public Component
{
    ZR_COMPONENT(Quiet)
};

class CountingBase : public Component
{
    ZR_COMPONENT(CountingBase)
public:
    void Update() override { ++updates; }
};

// Has the macro but no Update of its own; the only override comes from its base.
class InheritsUpdate final : public CountingBase
{
    ZR_COMPONENT(InheritsUpdate)
};

// Overrides Update without the macro, so whatever the macro supplies comes from Quiet, which has
// no Update.
class UndeclaredSubclass final : public Quiet
{
public:
    void Update() override { ++updates; }
};
} // namespace

TEST(UpdateWalk, ReachesInheritedUndeclaredAndLateComponents)
{
    World world;
    GameObject& quiet = world.CreateObject("Quiet");
    quiet.AddComponent<Quiet>();
    world.CreateObject("Inherits").AddComponent<InheritsUpdate>();
    world.CreateObject("Undeclared").AddComponent<UndeclaredSubclass>();
    updates = 0;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(updates, 2);

    CountingBase& late = quiet.AddComponent<CountingBase>(); // the object had none
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // Two updates from the first frame, then two frames with three updating components: 2 + 6 = 8.
    EXPECT_EQ(updates, 2 + 2 * 3) << "the late one from its first frame, after its Start";

    // Destroys only the component; its object stays, and the two other updaters bring 8 + 4 = 12.
    world.Destroy(late);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(updates, 8 + 2 * 2) << "a destroyed one no more";
}
