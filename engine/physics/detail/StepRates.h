// StepRates: bodies that allow a lower rate (Rigidbody::StepInterval) stepped, with their
// skeleton, once every n frames by n frames' time. A group is a skeleton (JointTable's
// number) or a body in none. Its step of n frames is one step of the frame's time with its
// velocities times n and its gravity times n²: for Bullet's integration and its position,
// joint and friction corrections that is the step of n frames (the bodies have no damping).
// In the frames between, its bodies are passed by (not integrated, bounded, paired or
// solved, nothing wakes them) and their poses are blended towards where the step took them,
// so the transforms (and so colliders, contacts and what is drawn) move every frame with no
// latency. A group is stepped every frame instead while a body of it was written to in the
// last kCalmFrames frames, shares a broadphase pair with a moving body not of it, comes at
// a static solid fast enough to sink into it, is left to Bullet's sleep, or when not every
// body of the skeleton allows a lower rate. A write in the middle of a period starts it
// over from the poses shown, as does a renumbering of the skeletons. Internal to
// engine/physics: it includes Bullet.
#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class btBroadphaseInterface;
class btCollisionObject;
class btVector3;
struct btBroadphasePair;

namespace zr
{
class JointTable;
class Rigidbody;
struct BodyBackend;

// The bodies stepped together at a lower rate: a skeleton, or a body in none. A period
// is one step `factor` frames ahead, then `factor` - 1 frames with no step, the poses
// blended from where the bodies were towards where that step took them.
struct RateGroup
{
    int64_t frame = -1;   // the frame the fields below were gathered for
    int interval = 1;     // the slowest rate all its bodies allow, in frames
    int members = 0;      // bodies that allow a lower rate
    bool full = false;    // a body of it is left to Bullet's sleep: every frame
    bool touched = false; // a body of it was moved, pushed or given a velocity this frame
    bool planned = false; // this frame's period decided
    bool steps = true;    // it takes a step this frame
    bool foreign = false; // in the last step a body of its met a moving body not of it
    int factor = 1;       // frames the present period's step covers
    int left = 0;         // frames of the period still to show after this one
    int calm = 0;         // frames in a row at the end of a period without a write
};

class StepRates
{
public:
    StepRates(btBroadphaseInterface& broadphase, JointTable& joints);
    StepRates(const StepRates&) = delete;
    StepRates& operator=(const StepRates&) = delete;

    // Room for `count` bodies in the frame's list (at load).
    void Reserve(size_t count);
    // A dynamic body whose motion was synced this frame: listed if it allows a lower rate
    // or is still ahead.
    void Add(Rigidbody& body);
    // Before the frame's step (`stepping`: there is one): each listed body's group plans
    // its period, and its bodies are scaled for a longer step or passed by.
    void Plan(float frameTime, bool stepping);
    // After the step: scaled bodies back to one frame's rates, passed ones restored, and
    // the groups that met a moving body or come too fast at a solid marked.
    void End();
    // Sets the transform to the pose shown this frame of a body's period; true (it moved).
    static bool PullBlended(Rigidbody& body);

private:
    RateGroup& GroupOf(BodyBackend& body);
    void StartOver(BodyBackend& body);
    void GatherRate(Rigidbody& body);
    void PlanPeriod(RateGroup& group, const BodyBackend& body);
    void ApplyRate(Rigidbody& body, const RateGroup& group);
    void FindForeign();
    bool TooFast(const BodyBackend& body, const btCollisionObject& solid, const btBroadphasePair& pair, int interval);
    enum class Contacts
    {
        None,
        Slow,
        Fast
    };
    Contacts ContactSpeed(const BodyBackend& body, const btBroadphasePair& pair, float limit);
    static float NearingSpeed(const BodyBackend& body, const btCollisionObject& solid);
    static float Approach(const BodyBackend& body, const btVector3& into);
    static void Resync(BodyBackend& body);

    btBroadphaseInterface& broadphase_;
    JointTable& joints_;
    btManifoldArray manifolds_;            // a pair's, read by TooFast
    std::vector<Rigidbody*> rated_;        // dynamic bodies allowing a lower rate, or ahead, this frame
    std::vector<RateGroup> skeletonRates_; // by skeleton number
    int64_t frame_ = 0;
    float frameTime_ = 0.0f;
    int jointGeneration_ = -1;
    bool lowerRates_ = false; // a group steps at a lower rate this frame
};
} // namespace zr
