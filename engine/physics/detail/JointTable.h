// JointTable: the ball joints formed in the dynamics world. Each keeps the point it
// joins in both bodies' object space, so that when a body's centre of mass moves (its
// colliders change, as when a ragdoll's bone colliders switch on) the pivots follow and
// the joint still holds the same point. Two bodies of one skeleton (bodies linked through
// a chain of joints: a ragdoll's bones) never collide in Bullet nor meet in the engine's
// own contact search: each carries its skeleton's number in Bullet's second user index
// (-1: none), which the world's pair filter (SkeletonFilter) and OneSkeleton read.
// Internal to engine/physics.
#pragma once

#include <memory>
#include <vector>

struct btBroadphaseProxy;
class btTypedConstraint;
class btDiscreteDynamicsWorld;

namespace zr
{
class BallJoint;
class Rigidbody;

class JointTable
{
public:
    explicit JointTable(btDiscreteDynamicsWorld& world);
    ~JointTable();
    JointTable(const JointTable&) = delete;
    JointTable& operator=(const JointTable&) = delete;

    // Joins at the joint's anchor where the transforms have it now.
    void Form(BallJoint& joint, Rigidbody& body, Rigidbody* connected);
    void Break(const BallJoint& joint);
    void BreakAllOf(const Rigidbody& body);
    bool Has(const BallJoint& joint, const Rigidbody* body, const Rigidbody* connected) const;
    // After the body's centre of mass changed.
    void MovePivots(const Rigidbody& body);

    // Whether Bullet may pair the two objects: the group and mask test Bullet makes, and
    // not two bodies of one skeleton.
    static bool MayCollide(const btBroadphaseProxy& a, const btBroadphaseProxy& b);
    static bool OneSkeleton(const Rigidbody& a, const Rigidbody& b);
    // The solver's passes over a joint as its bodies are now (one may have turned
    // kinematic or dynamic since it formed).
    static int SolverPasses(const btTypedConstraint& joint);
    // Before the solver takes the joint: its passes, and its error correction for a step
    // of its bodies' step factor (see DynamicsWorld).
    static void PrepareStep(btTypedConstraint& joint);

    // Skeleton numbers are below SkeletonBound; they are given anew whenever a joint forms
    // or breaks, which changes Generation.
    int Generation() const { return generation_; }
    size_t SkeletonBound() const { return sizes_.size(); }
    // The bodies of the skeleton with that number.
    int SkeletonSize(int skeleton) const { return sizes_[size_t(skeleton)]; }

private:
    struct Entry;

    void NumberSkeletons();
    void Relabel(int from, int to);
    void CountBodies();

    btDiscreteDynamicsWorld& world_;
    std::vector<Entry> entries_;
    std::vector<int> sizes_; // by skeleton number; as long as entries_ (it never needs more)
    int generation_ = 0;
};
} // namespace zr
