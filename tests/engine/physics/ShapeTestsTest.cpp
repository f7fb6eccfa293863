// The exact overlap tests against Bullet's general convex solver on random shapes, and
// the contact point's promise (inside both shapes when they overlap).
#include "engine/physics/detail/ShapeTests.h"
#include "engine/physics/detail/BulletShapes.h"
#include "engine/physics/detail/WorldShape.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

namespace zr::test
{
namespace
{
class RandomShapes
{
public:
    // The seed fixes the whole sequence, so a pair number in a failure message leads to the same
    // shapes on the next run.
    explicit RandomShapes(uint32_t seed) : rng_(seed) {}

    // Fills the dimensions of every kind, whichever one is asked for, and lets PlaceShape turn
    // geometry and pose into the world shape that the tests compare.
    WorldShape Next(ShapeKind kind)
    {
        ColliderGeometry g;
        g.kind = kind;
        g.halfExtents = {Uniform(0.05f, 1.0f), Uniform(0.05f, 1.0f), Uniform(0.05f, 1.0f)};
        g.radius = Uniform(0.05f, 0.8f);
        // Never less than the radius, which leaves room for the round caps: radius 0.3 and a draw
        // of 0.5 give 0.8.
        g.halfHeight = g.radius + Uniform(0.0f, 1.2f);
        g.axis = Axis(std::uniform_int_distribution<int>(0, 2)(rng_));
        ObjectPose pose;
        pose.position = {Uniform(-1.5f, 1.5f), Uniform(-1.5f, 1.5f), Uniform(-1.5f, 1.5f)};
        pose.rotation = glm::normalize(glm::quat(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)));
        WorldShape shape;
        PlaceShape(g, pose, shape);
        return shape;
    }

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

private:
    std::mt19937 rng_;
};

struct KindPair
{
    ShapeKind a, b;
};

// Used only to build test names such as "SphereBox"; any kind other than sphere and box is called
// a capsule.
std::string KindName(ShapeKind kind)
{
    return kind == ShapeKind::Sphere ? "Sphere" : kind == ShapeKind::Box ? "Box" : "Capsule";
}

class ExactTests : public ::testing::TestWithParam<KindPair>
{
};

// Bullet's box is a smaller box grown by a 0.04 margin: its edges and corners are
// rounded off by up to 0.04 x (sqrt(3) - 1).
constexpr float kCornerRounding = 0.04f * 0.7321f;
// GJK stops at a relative accuracy.
float Tolerance(float gap) { return 2e-3f + 5e-3f * std::abs(gap); }

TEST_P(ExactTests, AgreeWithBulletsGeneralSolver)
{
    // Mixing both kinds into the seed gives each combination its own repeatable sequence.
    RandomShapes random(1234u + uint32_t(GetParam().a) * 7u + uint32_t(GetParam().b));
    int boxes = (GetParam().a == ShapeKind::Box ? 1 : 0) + (GetParam().b == ShapeKind::Box ? 1 : 0);
    bool bothBoxes = boxes == 2;
    int decided = 0;
    for (int i = 0; i < 1500; ++i)
    {
        WorldShape a = random.Next(GetParam().a), b = random.Next(GetParam().b);
        float reference = ReferenceSeparation(a, b);
        // The infinite limit rules out the early stop, so the full separation can be compared.
        float exact = Separation(a, b, INFINITY);
        // Bullet's rounded box lies within the exact one, so contact in Bullet implies contact
        // here. The reverse does not hold near edges and corners.
        if (reference <= 0.0f)
        {
            ASSERT_LE(exact, Tolerance(reference)) << "pair " << i << ": Bullet's shapes touch, so ours do";
        }
        if (exact > 0.0f && !bothBoxes)
        {
            ASSERT_GE(reference, exact - Tolerance(exact)) << "pair " << i;
            // Each box may add one corner's rounding to Bullet's distance. For a sphere and a box
            // 0.1 apart the tolerance is 0.0025, so the reference may lie between 0.0975 and about
            // 0.132.
            ASSERT_LE(reference, exact + Tolerance(exact) + float(boxes) * kCornerRounding) << "pair " << i;
        }
        // Between two corners the best separating axis can show a smaller gap than the true
        // distance, so box pairs are checked from above only.
        if (exact > 0.0f && bothBoxes)
        {
            ASSERT_LE(exact, reference + Tolerance(reference)) << "SAT separation is a lower bound of the distance";
        }
        decided += (exact > 0.0f) == (reference > 0.0f) ? 1 : 0;
    }
    // At least 1401 of the 1500 pairs must agree on whether there is a gap, which also catches a
    // separation that is merely always small.
    EXPECT_GT(decided, 1400) << "the two disagree only within the rounding";
}

TEST_P(ExactTests, ContactPointLiesInBothOverlappingShapes)
{
    RandomShapes random(99u + uint32_t(GetParam().a) * 5u + uint32_t(GetParam().b));
    // Two boxes get an iterated point: close to both, not always inside.
    float tolerance = GetParam().a == ShapeKind::Box && GetParam().b == ShapeKind::Box ? 0.02f : 2e-3f;
    int overlapping = 0;
    for (int i = 0; i < 1500; ++i)
    {
        WorldShape a = random.Next(GetParam().a), b = random.Next(GetParam().b);
        // Skips separate and barely touching pairs, for which a point inside both shapes need not
        // exist.
        if (Separation(a, b, INFINITY) > -1e-3f)
            continue;
        ++overlapping;
        // A sphere of radius zero stands for the point, so Separation itself tells how far it lies
        // outside each shape.
        WorldShape point = MakeSphere(ContactPoint(a, b), 0.0f);
        ASSERT_LE(Separation(point, a, INFINITY), tolerance) << "pair " << i;
        ASSERT_LE(Separation(point, b, INFINITY), tolerance) << "pair " << i;
    }
    // Without enough overlapping pairs the loop would pass having checked next to nothing.
    EXPECT_GT(overlapping, 100);
}

// Lists each unordered pair of the three kinds once. The last argument names the cases, and gtest
// needs those names to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExactTests,
    ::testing::Values(KindPair{ShapeKind::Sphere, ShapeKind::Sphere}, KindPair{ShapeKind::Sphere, ShapeKind::Box},
                      KindPair{ShapeKind::Sphere, ShapeKind::Capsule}, KindPair{ShapeKind::Box, ShapeKind::Box},
                      KindPair{ShapeKind::Capsule, ShapeKind::Box}, KindPair{ShapeKind::Capsule, ShapeKind::Capsule}),
    [](const auto& info) { return KindName(info.param.a) + KindName(info.param.b); });

TEST(ExactTests, FarApartPairsStopEarlyAboveTheLimit)
{
    WorldShape a = MakeSphere({0, 0, 0}, 1.0f), b = MakeSphere({10, 0, 0}, 1.0f);
    // Above the limit only the fact of being above it counts, not the value. With a limit of 100
    // the result must be exact: 10 between centres less two radii of 1 is 8.
    EXPECT_GT(Separation(a, b, 0.5f), 0.5f);
    EXPECT_NEAR(Separation(a, b, 100.0f), 8.0f, 1e-5f);
}
} // namespace
} // namespace zr::test
