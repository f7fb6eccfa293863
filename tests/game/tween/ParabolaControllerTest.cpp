// The parabola path follower and its geometry, on a headless World at 60 frames per
// second: marker order, the odd-count error, timing at Speed, the plane fit, following
// with nextParbola, stop and restart, and the debug drawing.
#include "game/tween/ParabolaController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"
#include "game/GameRegistration.h"
#include "game/tween/detail/Parabola2D.h"
#include "game/tween/detail/Parabola3D.h"
#include "game/tween/detail/ParabolaFly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace game
{
using namespace zr;

namespace
{
struct Marker
{
    std::string name;
    glm::vec3 position;
};

// Builds a root with its markers and a controller that follows them. Nothing has started when a
// controller is returned: the test's first world.Step builds the chain and, with Autostart, begins
// the follow.
class ParabolaControllerTest : public ::testing::Test
{
protected:
    GameObject& MakeRoot(const std::vector<Marker>& markers)
    {
        GameObject& root = world.CreateObject("Root");
        root.GetTransform().SetPosition({100.0f, 0.0f, 0.0f}); // markers are read in world space
        // SetPosition runs after parenting and sets the world position, so the root's offset of
        // 100 does not shift the markers. Code that read local positions would be off by that 100.
        for (const Marker& m : markers)
            world.CreateObject(m.name, &root.GetTransform()).GetTransform().SetPosition(m.position);
        return root;
    }

    // A controller on a new object at `at`, following markers named P1, P2, ...
    ParabolaController& MakeController(const std::vector<glm::vec3>& positions, float speed = 1.0f,
                                       bool autostart = true)
    {
        std::vector<Marker> markers;
        // The chain sorts markers by name as text, so this numbering keeps the given order only up
        // to P9; P10 would sort before P2.
        for (size_t i = 0; i < positions.size(); ++i)
            markers.push_back({"P" + std::to_string(i + 1), positions[i]});
        GameObject& mover = world.CreateObject("Mover");
        // A place that lies on no marker, so a test can tell an object that was never moved from
        // one put on the first marker.
        mover.GetTransform().SetPosition({-7.0f, -7.0f, -7.0f});
        auto& controller = mover.AddComponent<ParabolaController>();
        // The fields must be set before the first world.Step, because the chain is built from them
        // there.
        controller.ParabolaRoot = MakeRoot(markers);
        controller.Speed = speed;
        controller.Autostart = autostart;
        return controller;
    }

    World world;
};

// A symmetric arch. Each chord is sqrt(25 + 9) = sqrt(34), about 5.83, so at Speed 1 the arc takes
// about 11.66 seconds.
const std::vector<glm::vec3> kArc = {{0.0f, 0.0f, 0.0f}, {5.0f, 3.0f, 0.0f}, {10.0f, 0.0f, 0.0f}};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance)
{
    EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}
} // namespace

TEST(Parabola3D, ThreeMarkersMakeOneArcWithTheFittedProfile)
{
    const ParabolaController::Parabola3D arc(kArc[0], kArc[1], kArc[2]);
    EXPECT_FALSE(arc.tooClose);
    EXPECT_NEAR(arc.Length, 2.0f * std::sqrt(34.0f), 1e-5f) << "the two chords, not the curve";
    // With c = 0, the points (5, 3) and (10, 0) give 25a + 5b = 3 and 100a + 10b = 0. So b = -10a
    // and -25a = 3, which makes a = -0.12 and b = 1.2.
    EXPECT_NEAR(arc.parabola2D.a, -0.12f, 1e-6f);
    EXPECT_NEAR(arc.parabola2D.b, 1.2f, 1e-6f);
    EXPECT_NEAR(arc.parabola2D.c, 0.0f, 1e-6f);
    EXPECT_NEAR(arc.parabola2D.E.x, 5.0f, 1e-5f);
    EXPECT_NEAR(arc.parabola2D.E.y, 3.0f, 1e-5f);
    EXPECT_NEAR(arc.parabola2D.Length, 10.0f, 1e-5f);
    ExpectNear(arc.GetPositionAtLength(arc.Length * 0.5f), {5.0f, 3.0f, 0.0f}, 1e-5f);
    ExpectNear(arc.GetPositionAtLength(arc.Length), kArc[2], 1e-5f);
    ExpectNear(arc.getHighestPoint(), {5.0f, 3.0f, 0.0f}, 1e-5f);
}

TEST(Parabola3D, AMiddleMarkerOffCentreStillAdvancesUniformlyAlongTheChord)
{
    // The first chord is sqrt(20) of a total of 3 * sqrt(20), a third of Length, yet the marker at
    // x = 2 is reached at a fifth. Length sets the timing only; the position follows the share of
    // the line from first to last marker.
    const ParabolaController::Parabola3D arc({0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    for (float u : {0.1f, 0.2f, 0.5f, 0.9f})
        EXPECT_NEAR(arc.GetPositionAtLength(u * arc.Length).x, 10.0f * u, 1e-5f) << u;
    ExpectNear(arc.GetPositionAtLength(0.2f * arc.Length), {2.0f, 4.0f, 0.0f}, 1e-4f); // through the marker
}

TEST(Parabola3D, HighestPointIsTheTopOfTheArcInWorldHeight)
{
    // The last marker lies below the first, so the top is not at the middle of the arc. It is
    // found by sampling and compared by height alone.
    const ParabolaController::Parabola3D arc({0.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 1.0f}, {8.0f, -5.0f, 2.0f});
    float highest = -1e9f;
    for (int k = 0; k <= 10000; ++k)
        highest = std::max(highest, arc.GetPositionAtLength(arc.Length * float(k) / 10000.0f).y);
    const glm::vec3 top = arc.getHighestPoint();
    EXPECT_NEAR(top.y, highest, 1e-4f);
}

TEST(Parabola3D, MarkersAboveOneAnotherMakeAVerticalArcFromAToC)
{
    struct Case
    {
        glm::vec3 A, B, C;
    };
    // The three markers of a case share x and z, so there is no horizontal direction along which a
    // profile could be fitted.
    const Case cases[] = {
        {{1.0f, 0.0f, 1.0f}, {1.0f, 3.0f, 1.0f}, {1.0f, 2.0f, 1.0f}}, // up over B and down to C
        {{0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 0.0f}}, // A above B: a dip
    };
    for (const Case& c : cases)
    {
        const ParabolaController::Parabola3D arc(c.A, c.B, c.C);
        ASSERT_TRUE(arc.tooClose);
        for (int k = 0; k <= 10; ++k)
        {
            const glm::vec3 p = arc.GetPositionAtLength(arc.Length * float(k) / 10.0f);
            // Exact equality: a vertical arc may not drift sideways even by a rounding error.
            EXPECT_EQ(p.x, c.A.x);
            EXPECT_EQ(p.z, c.A.z);
        }
        ExpectNear(arc.GetPositionAtLength(0.0f), c.A, 1e-5f);
        ExpectNear(arc.GetPositionAtLength(arc.Length), c.C, 1e-5f);
        // In the first case the way up is 3 and the way down 1, but B is still reached at half of
        // Length.
        EXPECT_NEAR(arc.GetPositionAtLength(arc.Length * 0.5f).y, c.B.y, 1e-5f) << "its turning point is B";
    }
}

TEST(Parabola3D, ThreeMarkersOnALineMakeAStraightMoveAndCoincidingOnesAPoint)
{
    // The middle marker sits a third of the way along, and a quarter of Length still gives a
    // quarter of the whole line: 6 / 4 = 1.5 and 3 / 4 = 0.75.
    const ParabolaController::Parabola3D line({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {6.0f, 3.0f, 0.0f});
    ExpectNear(line.GetPositionAtLength(line.Length * 0.25f), {1.5f, 0.75f, 0.0f}, 1e-5f);

    const glm::vec3 p(4.0f, 1.0f, -2.0f);
    const ParabolaController::Parabola3D point(p, p, p);
    // Exact comparison also rules out an undefined result, since NaN equals nothing. A length
    // beyond the arc has to give the same point.
    EXPECT_EQ(point.GetPositionAtLength(0.0f), p);
    EXPECT_EQ(point.GetPositionAtLength(3.0f), p);
}

TEST(Parabola2D, APairOfEqualXIsShiftedApartBeforeTheFit)
{
    // The middle point's foot at the start: x1 == x2. The fit runs through the shifted points.
    const ParabolaController::Parabola2D fit({0.0f, 0.0f}, {0.0f, 2.0f}, {4.0f, 0.0f});
    EXPECT_NEAR(fit.f(0.00001f), 0.0f, 1e-3f);
    EXPECT_NEAR(fit.f(0.00002f), 2.0f, 1e-3f);
    EXPECT_NEAR(fit.Length, 4.00002f, 1e-5f);

    // Far away (x2 == x3 == 300) the shift must still separate them: no undefined fit.
    const ParabolaController::Parabola2D far({0.0f, 0.0f}, {300.0f, 2.0f}, {300.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(far.a) && std::isfinite(far.b) && std::isfinite(far.c) && std::isfinite(far.E.y));

    // Here the coefficients are given directly. The turning point is at x = -b / (2a) = 2, with y
    // = -4 + 8 + 1 = 5.
    const ParabolaController::Parabola2D given(-1.0f, 4.0f, 1.0f, 4.0f);
    EXPECT_EQ(given.E, glm::vec2(2.0f, 5.0f));
}

TEST(ParabolaController, RayHelpersMeasureAgainstTheLineThroughTheRay)
{
    // The direction is normalised, so its length of 5 does not scale the distances measured below.
    const ParabolaController::Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(ray.direction, glm::vec3(0.0f, 0.0f, 1.0f));
    // The point lies behind the ray's origin at z = -9 and is still measured sideways, 4 - 1 = 3.
    // The ray counts as a line without ends.
    EXPECT_FLOAT_EQ(ParabolaController::DistanceToLine(ray, {4.0f, 0.0f, -9.0f}), 3.0f);
    EXPECT_EQ(ParabolaController::ClosestPointInLine(ray, {4.0f, 2.0f, -9.0f}), glm::vec3(1.0f, 0.0f, -9.0f));

    // A direction this short becomes zero instead of being normalised, and the closest point is
    // then the origin whatever point is asked for.
    const ParabolaController::Ray tiny({1.0f, 2.0f, 3.0f}, {0.0f, 0.000001f, 0.0f});
    EXPECT_EQ(tiny.direction, glm::vec3(0.0f));
    EXPECT_EQ(ParabolaController::ClosestPointInLine(tiny, {9.0f, 9.0f, 9.0f}), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(ParabolaControllerTest, FollowsTheThreeMarkerArcAtItsSpeed)
{
    ParabolaController& controller = MakeController(kArc);
    Transform& mover = controller.GetTransform();
    world.Step();
    const float duration = controller.GetDuration();
    EXPECT_NEAR(duration, 2.0f * std::sqrt(34.0f), 1e-5f);
    ExpectNear(controller.GetPositionAtTime(duration * 0.5f), {5.0f, 3.0f, 0.0f}, 1e-5f);

    // The step above already moved the object one frame, so both counters start one frame in.
    int frames = 1;
    float elapsed = 1.0f / 60.0f;
    bool sawHalfway = false;
    for (; controller.Animation && frames < 2000; ++frames)
    {
        const glm::vec3 p = mover.Position();
        // The height is checked against the object's own x, so this holds for each frame
        // regardless of timing.
        EXPECT_NEAR(p.y, -0.12f * p.x * p.x + 1.2f * p.x, 1e-4f) << "on the profile, frame " << frames;
        if (!sawHalfway && elapsed >= duration * 0.5f)
        {
            sawHalfway = true;
            // Along x the object covers 10 / 11.66 / 60, about 0.014, in one frame, and it is
            // nearly level at the top, so 0.02 is enough.
            ExpectNear(p, {5.0f, 3.0f, 0.0f}, 0.02f); // within one frame's travel
        }
        world.Step();
        elapsed += 1.0f / 60.0f;
    }
    EXPECT_TRUE(sawHalfway);
    EXPECT_NEAR(float(frames) / 60.0f, duration, 3.0f / 60.0f) << "about 11.66 seconds";
    const glm::vec3 end = mover.Position();
    EXPECT_GE(end.x, 10.0f);
    // The follow ends on the first frame past the duration, and the object keeps that frame's
    // overrun, at most about 0.014 beyond x = 10.
    EXPECT_LT(end.x, 10.0f + 10.0f / duration / 60.0f + 1e-4f) << "at most one frame beyond the last marker";
    world.Step();
    EXPECT_EQ(mover.Position(), end) << "it stays where the follow ended";
}

TEST_F(ParabolaControllerTest, NextParbolaIsTrueInExactlyTheFrameThatPassesToTheNextArc)
{
    ParabolaController& controller = MakeController({{0, 0, 0}, {5, 3, 0}, {10, 0, 0}, {15, 3, 0}, {20, 0, 0}}, 4.0f);
    int flagged = 0;
    // Below the first marker, so the check on the frame before also works when there is none yet.
    float previousX = -1.0f;
    // The first step is taken whatever Animation holds, so the loop does not depend on its value
    // before the scene starts.
    for (int frames = 0; (frames == 0 || controller.Animation) && frames < 2000; ++frames)
    {
        world.Step();
        const float x = controller.GetTransform().Position().x;
        if (controller.nextParbola)
        {
            // Counting the frames catches a flag that stays set after the passage as well as one
            // that never appears.
            ++flagged;
            EXPECT_LT(previousX, 10.0f) << "the frame before was still on the first arc";
            EXPECT_GE(x, 10.0f);
        }
        previousX = x;
    }
    EXPECT_EQ(flagged, 1);
}

TEST_F(ParabolaControllerTest, AnEvenNumberOfMarkersFailsTheChain)
{
    // Neighbouring arcs share a marker, so one arc needs three markers and two need five. An even
    // count, zero included, cannot be divided into arcs.
    for (size_t count : {0u, 2u, 4u})
    {
        SCOPED_TRACE(count);
        std::vector<glm::vec3> positions;
        for (size_t i = 0; i < count; ++i)
            positions.push_back({float(i), 1.0f, 0.0f});
        // Each count gets its own sink, so a message logged in an earlier pass cannot satisfy the
        // check.
        MemoryLogSink log;
        ParabolaController& controller = MakeController(positions);
        try
        {
            // Built directly, the chain throws. Built by the controller during the step below, the
            // same error ends up in the log and the step itself does not throw.
            ParabolaController::ParabolaFly chain(controller.ParabolaRoot->GetTransform());
            ADD_FAILURE() << "built a chain of " << count << " markers";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "ParabolaRoot needs odd number of points");
        }
        EXPECT_NO_THROW(world.Step());
        EXPECT_TRUE(log.Contains("ParabolaRoot needs odd number of points"));
        EXPECT_FALSE(controller.HasChain());
        // Asking for a follow without a chain must do nothing, in the call as well as in the
        // frames after it.
        controller.FollowParabola();
        for (int i = 0; i < 5; ++i)
            world.Step();
        EXPECT_EQ(controller.GetTransform().Position(), glm::vec3(-7.0f)) << "nothing moves";
    }
}

TEST_F(ParabolaControllerTest, WithoutARootTheSceneStartFailsAndNothingHappens)
{
    MemoryLogSink log;
    // MakeController always assigns a root, so the object is set up by hand here and stays at the
    // origin.
    GameObject& mover = world.CreateObject("Mover");
    ParabolaController& controller = mover.AddComponent<ParabolaController>();
    EXPECT_NO_THROW(world.Step());
    EXPECT_TRUE(log.Contains("ParabolaRoot is not set"));
    EXPECT_FALSE(controller.HasChain());
    controller.FollowParabola();
    world.Step();
    EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(ParabolaControllerTest, MarkersAreTheActiveDescendantsSortedByNameAsText)
{
    // Text order puts Point10 before Point2 because '1' sorts before '2'.
    GameObject& root = MakeRoot({{"Point1", {0, 0, 0}}, {"Point2", {2, 0, 0}}, {"Point10", {1, 0, 0}}});
    Transform& first = *root.GetTransform().Find("Point1");
    world.CreateObject("Point11", &first).GetTransform().SetPosition({3, 0, 0}); // any depth
    world.CreateObject("Point3", &root.GetTransform());
    // If it were counted there would be six markers, an even number, and the constructor below
    // would throw.
    world.CreateObject("Point0", &root.GetTransform()).SetActive(false); // left out

    const ParabolaController::ParabolaFly chain(root.GetTransform());
    std::vector<std::string> names;
    for (const Ref<Transform>& point : chain.Points)
        names.push_back(point->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Point1", "Point10", "Point11", "Point2", "Point3"}));
    EXPECT_EQ(chain.parabolas.size(), 2u);
}

TEST_F(ParabolaControllerTest, StopFollowLeavesTheObjectAndFollowParabolaStartsAgain)
{
    ParabolaController& controller = MakeController(kArc);
    Transform& mover = controller.GetTransform();
    // 300 frames are 5 seconds, which brings the object to about x = 10 * 5 / 11.66 = 4.3, well
    // inside the arc.
    for (int i = 0; i < 300; ++i)
        world.Step();
    controller.StopFollow();
    const glm::vec3 stoppedAt = mover.Position();
    EXPECT_GT(stoppedAt.x, 3.0f);
    // StopFollow does not have to clear Animation at once; the frame that follows does it and must
    // not move the object.
    world.Step();
    EXPECT_FALSE(controller.Animation) << "the next frame ends the follow";
    for (int i = 0; i < 10; ++i)
        world.Step();
    EXPECT_EQ(mover.Position(), stoppedAt);

    controller.FollowParabola();
    // FollowParabola puts the object on the first marker within the call, before a frame has run.
    EXPECT_EQ(mover.Position(), controller.getPoints()[0]->Position()) << "back on the first marker";
    EXPECT_TRUE(controller.Animation);
    world.Step();
    EXPECT_GT(mover.Position().x, 0.0f);
    // One frame from the start is about 0.014. A follow that resumed its old time would be near
    // 4.3 instead.
    EXPECT_LT(mover.Position().x, 0.1f);
}

TEST_F(ParabolaControllerTest, WithoutAutostartNothingMovesUntilFollowParabola)
{
    ParabolaController& controller = MakeController(kArc, 1.0f, false);
    Transform& mover = controller.GetTransform();
    world.Step();
    EXPECT_FALSE(controller.Animation) << "the untimed chain ends the follow in the first frame";
    EXPECT_EQ(mover.Position(), glm::vec3(-7.0f));
    controller.FollowParabola();
    world.Step();
    EXPECT_TRUE(controller.Animation);
    // Time counts from the call, not from the start of the scene, so one step gives exactly one
    // frame of travel.
    EXPECT_NEAR(mover.Position().x, 10.0f / controller.GetDuration() / 60.0f, 1e-5f);
}

TEST_F(ParabolaControllerTest, SpeedDividesTheDurationAndZeroOrLessCountsAsOne)
{
    const float length = 2.0f * std::sqrt(34.0f);
    struct Case
    {
        float speed, duration;
    };
    for (const Case& c : {Case{2.0f, length / 2.0f}, Case{0.0f, length}, Case{-3.0f, length}})
    {
        // Controllers of earlier passes stay in the world and keep moving, but each has its own
        // root and markers, so they do not affect one another.
        ParabolaController& controller = MakeController(kArc, c.speed);
        world.Step();
        EXPECT_NEAR(controller.GetDuration(), c.duration, 1e-5f) << c.speed;
    }
}

TEST_F(ParabolaControllerTest, AnArcOfZeroLengthIsItsPointAndNeverUndefined)
{
    // The last three markers coincide: the overrun of the last frame lands on them.
    ParabolaController& controller = MakeController({{0, 0, 0}, {5, 3, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}}, 6.0f);
    for (int frames = 0; (frames == 0 || controller.Animation) && frames < 2000; ++frames)
        world.Step();
    EXPECT_EQ(controller.GetTransform().Position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(ParabolaControllerTest, DebugDrawingShowsTheChainInFiftySegments)
{
    ParabolaController& controller = MakeController(kArc);
    DebugDraw::SetEnabled(true);
    world.Step();
    // The switch is static, so it is turned off again before the checks, where a failed ASSERT
    // could leave it on for later tests.
    DebugDraw::SetEnabled(false);
    const std::vector<DebugLine>& lines = world.GetSystem<DebugDraw>().Lines();
    std::vector<DebugLine> segments;
    // Each of the 50 segments spans 10 / 50 = 0.2 in x alone, so the limit of 0.05 cannot drop
    // one.
    for (const DebugLine& line : lines)
        if (glm::distance(line.a, line.b) > 0.05f) // the spheres' sides are shorter
            segments.push_back(line);
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(segments.size(), 50u);
    EXPECT_EQ(segments.front().a, controller.getPoints()[0]->Position());
    ExpectNear(segments.back().b, kArc[2], 1e-4f);
    const float length = glm::distance(segments[10].a, segments[10].b);
    // Red is twice the segment's length. This segment runs from about (2, 1.92) to (2.2, 2.06), a
    // length near 0.24, so red is near 0.49.
    EXPECT_EQ(segments[10].color, glm::vec4(2.0f * length, 0.0f, 0.0f, 1.0f));
    EXPECT_GT(lines.size(), segments.size()) << "a small sphere at every segment's end";
}

TEST(TweenComponents, RegistersTheFollowerWithItsSceneFields)
{
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    const ComponentTypeInfo* type = registry.Find("ParabolaController");
    // The checks below go through this pointer, so the test has to stop here if the type is
    // missing.
    ASSERT_NE(type, nullptr);
    // Fields are looked up by their names as text, so renaming a member without keeping its
    // registered name would show up here and not at compile time.
    for (const char* field : {"Speed", "ParabolaRoot", "Autostart", "Animation"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_TRUE(type->FindField("ParabolaRoot")->required);
    EXPECT_NE(type->FindMethod("FollowParabola"), nullptr);
    EXPECT_NE(type->FindMethod("StopFollow"), nullptr);
}
} // namespace game
