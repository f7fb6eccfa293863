// EnemyHealthbar: the health and damage texts in the device's decimal separator, the
// grow at scene start, the fill animation and its restart, and the damage pop-up with
// its restart.
#include "TargetTestScene.h"

#include "engine/core/NumberFormat.h"
#include "engine/render/TextLabel.h"
#include "game/combat/EnemyHealthbar.h"

#include <gtest/gtest.h>

#include <string>

namespace game
{
using namespace target_test;

namespace
{
// Checks EnemyHealthbar first as plain text functions and then as a running bar. The two tables
// feed HealthText and DamageText, which need no scene. The other tests build one bar from the
// shipped template through BarScene, call it, step the world for a chosen time and read the
// filler, the labels or the scale. Most checks stand just before or just after the moment an
// animation should end, so a change to a duration in the bar calls for new waits here.
struct TextCase
{
    float number;
    char separator;
    const char* expected;
};

// 1.05f is stored as about 1.04999995 and still has to give 1.1, so the rounding must not follow
// the exact binary value. Zero and negative health give an empty text, not 0.
const TextCase kHealthTexts[] = {
    {20.0f, '.', "20"}, {7.5f, '.', "7.5"},    {12.0f, '.', "12"}, {12.25f, '.', "12.3"}, // a tie: away from zero
    {0.1f, '.', "0.1"}, {1.05f, '.', "1.1"},   {0.0f, '.', ""},    {-2.5f, '.', ""},
    {7.5f, ',', "7,5"}, {12.25f, ',', "12,3"}, {12.0f, ',', "12"}, {0.0f, ',', ""},
};

const TextCase kDamageTexts[] = {
    {3.0f, '.', "-3"},     {1.5f, '.', "-1.5"}, {2.5f, '.', "-2.5"}, {12.25f, '.', "-12.3"},
    {9.95f, '.', "-10.0"}, {2.5f, ',', "-2,5"}, {7.0f, ',', "-7"},
};

class HealthText : public ::testing::TestWithParam<TextCase>
{
};
class DamageText : public ::testing::TestWithParam<TextCase>
{
};

// A health bar on its own, from the shipped template.
struct BarScene
{
    TargetTestScene scene;
    EnemyHealthbar* bar = nullptr;

    // The extra text is pasted into the JSON object behind the name, so it has to begin with a
    // comma when it is not empty.
    explicit BarScene(const char* extra = "")
    {
        scene.Build(std::string(R"({"objects": [{"template": "@EnemyHealthbar", "name": "Bar")") + extra + "}]}");
        bar = &scene.Get<EnemyHealthbar>("Bar");
    }

    zr::Transform& Filler() { return scene.Object("Bar/Filler").GetTransform(); }
    zr::TextLabel& Health() { return scene.Get<zr::TextLabel>("Bar/HealthText"); }
    zr::TextLabel& Damage() { return scene.Get<zr::TextLabel>("Bar/DamageText"); }
    glm::vec3 DamageStart() { return glm::vec3(0.45f, 0.5f, 0.0f); } // the template's place
};

// Compares each axis on its own, so a failure tells which one is off.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST_P(HealthText, WholeWithoutDecimalsElseOneDecimalEmptyAtZero)
{
    // The functions read the separator when called, so it has to be in force first, and it stays
    // so until the end of the test.
    zr::ScopedDecimalSeparator separator(GetParam().separator);
    EXPECT_EQ(EnemyHealthbar::HealthText(GetParam().number), GetParam().expected) << GetParam().number;
}
INSTANTIATE_TEST_SUITE_P(Table, HealthText, ::testing::ValuesIn(kHealthTexts));

TEST_P(DamageText, MinusAndTheDamageOneDecimalOnlyWithAFraction)
{
    zr::ScopedDecimalSeparator separator(GetParam().separator);
    EXPECT_EQ(EnemyHealthbar::DamageText(GetParam().number), GetParam().expected) << GetParam().number;
}
INSTANTIATE_TEST_SUITE_P(Table, DamageText, ::testing::ValuesIn(kDamageTexts));

TEST(EnemyHealthbar, UpdateValueShowsTheNumberAndFillsToTheFraction)
{
    struct Case
    {
        float value, counter;
        const char* text;
    };
    // The fraction and the number are separate inputs: the first sets the filler, the second is
    // printed, and neither is worked out from the other.
    for (Case c : {Case{1.0f, 20.0f, "20"}, Case{0.75f, 7.5f, "7.5"}, Case{0.0f, 0.0f, ""}})
    {
        BarScene bar;
        bar.scene.Steps(1);
        bar.bar->UpdateValue(c.value, c.counter);
        EXPECT_EQ(bar.Health().GetText(), c.text);
        bar.scene.Seconds(0.35);
        // Only x follows the value. A filler that also shrank in y or z would fail here.
        ExpectVec(bar.Filler().LocalScale(), {c.value, 1.0f, 1.0f});
    }
}

TEST(EnemyHealthbar, GrowsFromNothingToItsSceneScaleWithTheDamageLabelHidden)
{
    BarScene bar(R"(, "scale": [2, 2, 2])");
    bar.scene.Steps(1);
    // One frame of the 18 in 0.3 s: an even grow to 2 gives about 0.11, below the limit, while a
    // bar that appeared at full size would show 2.
    float first = bar.bar->GetTransform().LocalScale().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.2f) << "the grow takes 0.3 s";
    EXPECT_FALSE(bar.Damage().GetGameObject().ActiveSelf());
    bar.scene.Seconds(0.3);
    ExpectVec(bar.bar->GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST(EnemyHealthbar, EitherOrderOfSceneStartAndFirstValueEndsFullWithTheNumber)
{
    // A value that arrives before the first step must survive the scene start, which may neither
    // empty the text nor leave the filler short.
    for (bool valueFirst : {true, false})
    {
        BarScene bar;
        if (valueFirst)
            bar.bar->UpdateValue(1.0f, 20.0f);
        bar.scene.Steps(1);
        if (!valueFirst)
            bar.bar->UpdateValue(1.0f, 20.0f);
        bar.scene.Seconds(0.35);
        ExpectVec(bar.Filler().LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(bar.Health().GetText(), "20") << valueFirst;
    }
}

TEST(EnemyHealthbar, ASecondValueWithinTheFillContinuesFromWhereTheFirstGot)
{
    BarScene bar;
    bar.scene.Steps(1);
    bar.bar->UpdateValue(0.5f, 5.0f);
    // Half of the 18 frames of a fill: an even way from 1 to 0.5 stands near 0.75, between the two
    // bounds below.
    bar.scene.Steps(9);
    float reached = bar.Filler().LocalScale().x;
    ASSERT_LT(reached, 0.8f);
    ASSERT_GT(reached, 0.5f);
    bar.bar->UpdateValue(0.25f, 2.5f);
    float previous = reached;
    for (int frame = 0; frame < 25; ++frame) // the first fill would still run for 9 frames
    {
        float x = bar.Filler().LocalScale().x;
        // Were the first fill still running, it would pull the filler back up toward 0.5 once
        // below it, and x would rise.
        EXPECT_LE(x, previous) << "frame " << frame << ": heading for the second value";
        // The small allowance is for rounding. Passing the target and coming back would fail.
        EXPECT_GE(x, 0.25f - 1e-6f);
        previous = x;
        bar.scene.Steps(1);
    }
    EXPECT_NEAR(bar.Filler().LocalScale().x, 0.25f, 1e-6f);
    EXPECT_EQ(bar.Health().GetText(), "2.5");
}

TEST(EnemyHealthbar, DamagePopUpShowsRisesShrinksAndHidesAfterEightTenths)
{
    BarScene bar;
    bar.scene.Steps(1);
    bar.bar->ShowDamage(3.0f);
    zr::Transform& label = bar.Damage().GetTransform();
    EXPECT_EQ(bar.Damage().GetText(), "-3");
    EXPECT_TRUE(bar.Damage().GetGameObject().ActiveSelf());
    EXPECT_NEAR(label.LocalScale().x, 1.0f, 1e-6f);
    bar.scene.Seconds(0.35);
    EXPECT_NEAR(label.LocalScale().x, 1.0f, 1e-6f) << "full size until 0.4 s";
    EXPECT_GT(label.LocalPosition().y, bar.DamageStart().y);
    bar.scene.Seconds(0.4); // 0.75 s
    // The rise of 0.5 takes 0.7 s and the shrink is over by now as well, but the label stays
    // active until 0.8 s.
    ExpectVec(label.LocalPosition(), bar.DamageStart() + glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(label.LocalScale().x, 0.0f, 1e-6f);
    EXPECT_TRUE(bar.Damage().GetGameObject().ActiveSelf());
    bar.scene.Seconds(0.07); // 0.82 s
    EXPECT_FALSE(bar.Damage().GetGameObject().ActiveSelf());
}

TEST(EnemyHealthbar, ASecondHitRestartsThePopUpFromItsPlaceAndTime)
{
    BarScene bar;
    bar.scene.Steps(1);
    bar.bar->ShowDamage(3.0f);
    bar.scene.Seconds(0.3);
    bar.bar->ShowDamage(1.5f);
    zr::Transform& label = bar.Damage().GetTransform();
    EXPECT_EQ(bar.Damage().GetText(), "-1.5");
    // The call itself already moves the label by one frame: 0.5 / 60 / 0.7 is about 0.012. Going
    // on from the first pop-up's height, about 0.21 after 0.3 s, would miss this by far.
    ExpectVec(label.LocalPosition(), bar.DamageStart() + glm::vec3(0, 0.5f * (1.0f / 60.0f) / 0.7f, 0));
    EXPECT_NEAR(label.LocalScale().x, 1.0f, 1e-6f);
    bar.scene.Seconds(0.6); // 0.9 s after the first hit
    EXPECT_TRUE(bar.Damage().GetGameObject().ActiveSelf()) << "the first hide was stopped";
    EXPECT_LT(label.LocalScale().x, 1.0f) << "shrinking since 0.4 s after the second hit";
    bar.scene.Seconds(0.17); // 0.77 s after the second
    EXPECT_TRUE(bar.Damage().GetGameObject().ActiveSelf());
    bar.scene.Seconds(0.05); // 0.82 s
    EXPECT_FALSE(bar.Damage().GetGameObject().ActiveSelf());
}

TEST(EnemyHealthbar, HideShrinksTheBarAwayInThreeTenths)
{
    BarScene bar;
    // Lets the 0.3 s grow finish, so the hide starts from full size and no other animation is at
    // work on the scale.
    bar.scene.Seconds(0.4);
    bar.bar->HideHealthbar();
    bar.scene.Seconds(0.3);
    ExpectVec(bar.bar->GetTransform().LocalScale(), glm::vec3(0.0f));
}
} // namespace game
