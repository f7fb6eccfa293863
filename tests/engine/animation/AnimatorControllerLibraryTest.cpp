/*
 * Checks how animator controllers are found by name, cached and refused, then that the game's own
 * controllers play as its code expects. The library's root folder is static state shared by all
 * these tests. The fixture points it at a small test folder and puts the asset folder back
 * afterwards, while the tests of shipped controllers set it themselves and so do not depend on the
 * order of running. The last two tests drive an Animator by stepping a World and look at the state
 * it ends up in.
 */
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zr;

namespace
{
// Answers no to each lookup, so a field check that passes with it rests on the value and the
// library alone. Causes handed over by the check are gathered for comparison.
class NoContext final : public FieldCheckContext
{
public:
    bool HasObject(std::string_view) const override { return false; }
    bool HasComponent(std::string_view, std::string_view) const override { return false; }
    bool HasTemplate(std::string_view) const override { return false; }
    bool HasResource(std::string_view) const override { return false; }
    void AddCauses(const ProblemList& causes) const override { added.Add(causes); }

    // Mutable because AddCauses is const in the interface yet has to record what it gets.
    mutable ProblemList added;
};

class AnimatorControllerLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { AnimatorControllerLibrary::SetRoot(root); }
    // The root outlives the test, so leaving the fixture folder in place would affect later tests
    // in the same process.
    void TearDown() override { AnimatorControllerLibrary::SetRoot(ZIPRUN_ASSET_DIR); }

    const std::string root = ZIPRUN_TEST_FIXTURES "/anim_assets";
};
} // namespace

TEST_F(AnimatorControllerLibraryTest, LoadsByNameUnderTheRootAndShares)
{
    AnimatorControllerRef first = AnimatorControllerLibrary::Load("animations/Slide");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Source(), "animations/Slide.json") << "named as in the assets folder";
    EXPECT_EQ(AnimatorControllerLibrary::Load("animations/Slide"), first) << "cached, one copy";
    // Both spellings must reach one cache entry; comparing the references shows it is the same
    // controller and not an equal copy.
    EXPECT_EQ(AnimatorControllerLibrary::Load("animations/Slide.json"), first) << "the extension may be written";
}

TEST_F(AnimatorControllerLibraryTest, RefusedFilesKeepTheirProblemsAndLogNothing)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> problems;
    };
    const std::string dir = "animations/";
    const std::vector<Case> cases = {
        {"animations/Broken",
         {dir + "Broken.json: state \"Idle\": \"loop\" expected true or false",
          dir + "Broken.json: transition 0: \"to\" expected the name of a state, not \"Missing\""}},
        {"animations/Absent", {dir + "Absent.json: cannot be read: does not exist"}},
        {"../outside",
         {"controller name \"../outside\" must be a relative path inside the assets folder, such as "
          "\"animations/Hands\""}},
        {"/etc/hostname",
         {"controller name \"/etc/hostname\" must be a relative path inside the assets folder, such as "
          "\"animations/Hands\""}},
    };
    for (const Case& c : cases)
    {
        // A fresh sink for each case keeps one case's log lines from being blamed on another.
        MemoryLogSink log;
        EXPECT_EQ(AnimatorControllerLibrary::Load(c.name), nullptr) << c.name;
        // The repeat covers a name that has already been refused: it must still give null, must
        // not double the problems compared below, and must stay silent.
        EXPECT_EQ(AnimatorControllerLibrary::Load(c.name), nullptr) << c.name;
        EXPECT_EQ(AnimatorControllerLibrary::Problems(c.name).Texts(), c.problems) << c.name;
        EXPECT_TRUE(log.lines.empty()) << c.name << ": the file that names it reports them";
    }
    EXPECT_EQ(AnimatorControllerLibrary::Load("animations/NotJson"), nullptr);
    std::vector<std::string> texts = AnimatorControllerLibrary::Problems("animations/NotJson").Texts();
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 tests for a prefix. The text after it comes from the JSON parser, so
    // its wording is left open.
    EXPECT_EQ(texts[0].rfind(dir + "NotJson.json:1:13: invalid JSON: ", 0), 0u) << texts[0];
}

TEST_F(AnimatorControllerLibraryTest, SceneFieldAcceptsOnlyControllersThatLoad)
{
    MemoryLogSink log;
    NoContext context;
    using Codec = FieldCodec<AnimatorControllerRef>;
    EXPECT_TRUE(Codec::Check(Json("animations/Slide"), context));
    EXPECT_TRUE(context.added.Empty());
    EXPECT_FALSE(Codec::Check(Json("animations/Broken"), context));
    EXPECT_EQ(context.added.Texts(), AnimatorControllerLibrary::Problems("animations/Broken").Texts())
        << "the refused controller's own problems go with the field's";
    // Two is the number of faults in Broken, so the accepted Slide added nothing and neither fault
    // was entered twice.
    EXPECT_EQ(context.added.Size(), 2u);
    EXPECT_FALSE(Codec::Check(Json(3), context));
    EXPECT_NE(Codec::Expected().find("animations/NAME"), std::string::npos);
}

// The controllers shipped for the game load and have the states and parameters it names.
TEST(ShippedControllersTest, HaveTheNamedStatesAndParameters)
{
    AnimatorControllerLibrary::SetRoot(ZIPRUN_ASSET_DIR);
    struct Case
    {
        const char* name;
        std::vector<const char*> states;
        std::vector<const char*> parameters;
    };
    const std::vector<Case> cases = {
        {"animations/Hands", {"HandsIdle", "PistolShot", "ShotgunShot", "UZIShot", "AutoShot"}, {"Type", "Finish"}},
        {"animations/Enemy", {"Idle1", "Idle2", "Idle3", "Idle4", "Idle5", "Damage", "Attack"}, {"Idle"}},
        {"animations/WeaponBox", {"Waiting"}, {}},
        {"animations/Helicopter", {"Flying"}, {}},
        {"animations/CameraSwing", {"Swing"}, {}},
        {"animations/CameraSwitch", {"GameCamera", "FinishCamera", "GameOverCamera", "BallCamera"}, {}},
    };
    for (const Case& c : cases)
    {
        AnimatorControllerRef controller = AnimatorControllerLibrary::Load(c.name);
        ASSERT_NE(controller, nullptr) << c.name;
        // Zero is a valid index and a negative one means not found, hence the comparison with 0.
        for (const char* state : c.states)
            EXPECT_GE(controller->FindState(state), 0) << c.name << " state " << state;
        for (const char* parameter : c.parameters)
            EXPECT_GE(controller->FindParameter(parameter), 0) << c.name << " parameter " << parameter;
    }
}

TEST(ShippedControllersTest, HandsReturnToIdleAfterAShotAndStayDownAtTheFinish)
{
    AnimatorControllerLibrary::SetRoot(ZIPRUN_ASSET_DIR);
    World world;
    GameObject& hands = world.CreateObject("Hands");
    Transform& arms = world.CreateObject("Arms", &hands.GetTransform()).GetTransform();
    auto& animator = hands.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLibrary::Load("animations/Hands"));
    animator.SetInteger("Type", 1);
    animator.Play("HandsIdle");
    world.Step();

    animator.Play("ShotgunShot");
    // Three steps stop while the shot is still playing; the twenty after them run past its end,
    // where the controller goes back to idle by itself.
    for (int i = 0; i < 3; ++i)
        world.Step();
    EXPECT_EQ(animator.CurrentState(), "ShotgunShot");
    EXPECT_LT(arms.LocalPosition().z, 0.0f) << "the recoil pushes the arms back";
    for (int i = 0; i < 20; ++i)
        world.Step();
    EXPECT_EQ(animator.CurrentState(), "HandsIdle");

    // Finish stays true from here on, so the shot played after it must give way to HandsFinish by
    // the end of the next step.
    animator.SetBool("Finish", true);
    world.Step();
    animator.Play("PistolShot");
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "HandsFinish");
}

TEST(ShippedControllersTest, EnemyIdleIsPickedByParameterAndDamageReturnsToIt)
{
    AnimatorControllerLibrary::SetRoot(ZIPRUN_ASSET_DIR);
    World world;
    GameObject& enemy = world.CreateObject("Enemy");
    world.CreateObject("Body", &enemy.GetTransform());
    auto& animator = enemy.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLibrary::Load("animations/Enemy"));
    animator.SetInteger("Idle", 3);
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Idle3");

    animator.Play("Damage");
    // Nothing resets the Idle parameter during the damage clip, so the way back has to lead to
    // Idle3 again and not to another idle state.
    for (int i = 0; i < 30; ++i)
        world.Step();
    EXPECT_EQ(animator.CurrentState(), "Idle3");
}
