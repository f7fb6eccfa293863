// The finish zone: the column layout drawn at scene start and the helicopter, which
// stays still until EnableHelicopter.
#include "tests/game/flow/LevelTestRun.h"

namespace game
{
namespace
{
using leveltest::LevelRun;

TEST(FinishZoneTest, AboutHalfTheColumnsAreMirroredAcrossTheirParent)
{
    // Counts over all 20 seeds of 10 columns, 200 draws in total. An even chance gives about 100,
    // so the limits of 60 and 140 leave wide room for luck but catch a draw that favours one side.
    int mirrored = 0;
    int layouts = 0;
    std::vector<bool> firstLayout;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        LevelRun run(0.02f, seed);
        run.Load("Track");
        run.Step();
        std::vector<bool> layout;
        for (int i = 1; i <= 10; ++i)
        {
            glm::vec3 p = run.Object("FinishZone/Columns/C" + std::to_string(i)).GetTransform().LocalPosition();
            // Exact comparison is fine here: whole numbers this small have exact floats, and
            // changing the sign loses nothing.
            ASSERT_TRUE(p.x == float(i) || p.x == -float(i)) << "seed " << seed << " column " << i;
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_EQ(p.z, float(i)) << "only x changes";
            layout.push_back(p.x < 0.0f);
            mirrored += p.x < 0.0f ? 1 : 0;
        }
        EXPECT_EQ(run.Object("FinishZone/Columns/Middle").GetTransform().LocalPosition(), glm::vec3(0, 0, 11));
        if (seed == 1)
            firstLayout = layout;
        // Seed 1 is compared with itself and adds nothing, so one differing layout among the other
        // 19 seeds is enough.
        layouts += layout != firstLayout ? 1 : 0;
    }
    EXPECT_GT(mirrored, 60);
    EXPECT_LT(mirrored, 140);
    EXPECT_GT(layouts, 0) << "the layout varies with the seed";
}

TEST(FinishZoneTest, TheHelicopterStaysStillUntilEnabled)
{
    LevelRun run(0.05f);
    run.Load("Track");
    // Several frames pass first, so that a running animation would have had time to turn the rotor
    // away from zero.
    run.Step(10);
    zr::GameObject& helicopter = run.Object("FinishZone/Helicopter");
    zr::Transform& rotor = run.Object("FinishZone/Helicopter/Rotor").GetTransform();
    EXPECT_FALSE(helicopter.GetComponent<zr::Animator>()->IsEnabled());
    EXPECT_EQ(rotor.LocalEulerAngles(), glm::vec3(0.0f));

    FinishZone::Instance->EnableHelicopter();
    run.Step(2);
    EXPECT_TRUE(helicopter.GetComponent<zr::Animator>()->IsEnabled());
    EXPECT_GT(rotor.LocalEulerAngles().y, 1.0f) << "the rotor turns";
}
} // namespace
} // namespace game
