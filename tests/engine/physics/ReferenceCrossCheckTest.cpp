// The engine's trigger entries against Bullet's own detection (BulletReferenceDetector)
// on a scene of moving kinematic spheres and rotated static trigger boxes. Bullet's box
// carries a 0.04 margin that rounds its edges and corners, so near an edge Bullet may
// see an entry a frame or two later than the exact test, or miss a graze; it must never
// see one that the exact test does not.
#include "PhysicsScene.h"

#include "tests/common/BulletReferenceDetector.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <random>

namespace zr::test
{
namespace
{
constexpr float kBulletRounding = 0.04f; // btBoxShape's default margin
constexpr int kFrames = 400;

struct Box
{
    glm::vec3 center, half;
    glm::quat rotation;
};

struct Mover
{
    GameObject* object;
    uint32_t id;
    glm::vec3 velocity;
    float radius;
};

struct Entry
{
    int frame;
    float gap; // exact gap at that frame
};

using PairId = std::pair<uint32_t, uint32_t>;

// Turns the ball's centre into the box's own frame, folds it into one octant and keeps only the
// part beyond each half extent; that length less the radius is the signed gap. With half extents
// of 1, a local centre of (1.3, 0, 0) and radius 0.5 it gives 0.3 - 0.5 = -0.2. A centre inside
// the box gives exactly -radius, however deep it is. The conjugate is the inverse rotation only
// for a unit quaternion.
float Gap(const Box& box, glm::vec3 center, float radius)
{
    glm::vec3 local = glm::conjugate(box.rotation) * (center - box.center);
    return glm::length(glm::max(glm::abs(local) - box.half, glm::vec3(0.0f))) - radius;
}

class CrossCheckScene
{
public:
    CrossCheckScene()
    {
        for (int i = 0; i < 30; ++i)
        {
            Box box{{U(-6, 6), U(-2, 2), U(0, 40)},
                    {U(0.2f, 1.5f), U(0.2f, 1.5f), U(0.2f, 1.5f)},
                    glm::normalize(glm::quat(U(-1, 1), U(-1, 1), U(-1, 1), U(-1, 1)))};
            // The scene box gets the full size, the reference the half extents, hence the factor
            // of 2.
            MakeBox(world, "Box" + std::to_string(i), box.center, 2.0f * box.half, Body::None, true)
                .GetTransform()
                .SetRotation(box.rotation);
            reference.AddStaticBox(box.half, box.center, box.rotation);
            boxes.push_back(box);
        }
        for (int i = 0; i < 60; ++i)
        {
            glm::vec3 start{U(-6, 6), U(-2, 2), U(-5, 0)};
            float radius = U(0.05f, 0.6f);
            GameObject& o = MakeSphere(world, "Ball" + std::to_string(i), start, radius, Body::Kinematic, true);
            movers.push_back(
                {&o, reference.AddMovingSphere(radius, start), {U(-1, 1), U(-0.5f, 0.5f), U(2, 6)}, radius});
        }
    }

    // One frame: moves every ball, then records both sides' entries.
    void Frame(int frame)
    {
        for (Mover& m : movers)
        {
            // In 400 frames of 1/60 s a ball travels 13 to 40 units along z, from just before the
            // boxes into or through their 0 to 40 range.
            glm::vec3 p = m.object->GetTransform().Position() + m.velocity * (1.0f / 60.0f);
            m.object->GetTransform().SetPosition(p);
            reference.MoveTo(m.id, p);
            // Emptied before the step, or entries of earlier frames would be recorded again under
            // this frame's number.
            Contacts(*m.object).events.clear();
        }
        world.Step();
        for (Mover& m : movers)
            for (const ContactEvent& e : Contacts(*m.object).events)
                if (e.other.rfind("Box", 0) == 0)
                {
                    // The digits after "Box" are the index into boxes and also the reference's id
                    // for that box, so the names and the order of creation must stay in step.
                    auto box = uint32_t(std::stoi(e.other.substr(3)));
                    ours[{m.id, box}].push_back(
                        {frame, Gap(boxes[box], m.object->GetTransform().Position(), m.radius)});
                }
        for (const PairId& pair : reference.Detect())
        {
            // The reference numbers the balls after the boxes: with 30 boxes, id 30 is movers[0].
            // This holds because the constructor adds every box before the first ball.
            const Mover& m = movers[pair.first - boxes.size()];
            theirs[pair].push_back({frame, Gap(boxes[pair.second], m.object->GetTransform().Position(), m.radius)});
        }
    }

    World world;
    BulletReferenceDetector reference;
    std::vector<Box> boxes;
    std::vector<Mover> movers;
    // Both are keyed by (ball id, box id) in the reference's numbering, so the same key finds the
    // same pair on either side.
    std::map<PairId, std::vector<Entry>> ours, theirs;

private:
    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    // A fixed seed gives the same scene on every run; adding or reordering draws changes all that
    // follow.
    std::mt19937 rng_{7};
};

TEST(ReferenceCrossCheck, ExactEntriesMatchBulletsOwnUpToItsRoundedBoxEdges)
{
    CrossCheckScene scene;
    for (int frame = 0; frame < kFrames; ++frame)
        scene.Frame(frame);
    int matched = 0, roundedOff = 0;
    for (auto& [pair, entries] : scene.ours)
    {
        // For a pair Bullet never reported, operator[] makes an empty list, so each of its entries
        // falls through to the missed case below.
        std::vector<Entry>& bullet = scene.theirs[pair];
        for (const Entry& entry : entries)
        {
            EXPECT_LE(entry.gap, 1e-4f) << "an entry only when touching";
            auto late = std::find_if(bullet.begin(), bullet.end(), [&](const Entry& b) {
                return b.frame >= entry.frame && b.frame <= entry.frame + 3;
            });
            if (late != bullet.end())
            {
                // In the same frame any depth will do. A later match is allowed only for a shallow
                // overlap: a gap of -0.03 passes, -0.05 fails.
                EXPECT_TRUE(late->frame == entry.frame || entry.gap > -kBulletRounding)
                    << "Bullet late although the overlap was " << -entry.gap;
                // Each Bullet entry may answer for one exact entry only, and whatever is left in
                // the lists afterwards was seen by Bullet alone.
                bullet.erase(late);
                ++matched;
                continue;
            }
            EXPECT_GT(entry.gap, -kBulletRounding) << "Bullet missed a deep entry at frame " << entry.frame;
            ++roundedOff;
        }
    }
    for (const auto& [pair, bullet] : scene.theirs)
        for (const Entry& entry : bullet)
            ADD_FAILURE() << "only Bullet saw ball " << pair.first << " enter box " << pair.second << " at frame "
                          << entry.frame << " (gap " << entry.gap << ")";
    EXPECT_GT(matched, 50) << "the scene must actually produce entries";
    // Integer division: 57 matches give a limit of 11, so at most 10 entries may be missed.
    EXPECT_LT(roundedOff, matched / 5);
}
} // namespace
} // namespace zr::test
