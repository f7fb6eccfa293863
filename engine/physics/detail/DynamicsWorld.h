// DynamicsWorld: Bullet's discrete dynamics world with the collision groups the engine
// needs. Dynamic bodies collide with everything; kinematic bodies and static solids
// collide only with dynamic bodies (they have no dynamics between themselves: their
// contact events come from the engine's own detection). Triggers are not in here at all.
// Every registered body is in the world, with an empty shape when it has no solid
// collider, so joints always act on bodies the solver knows. A removed body is parked
// there (no pairs, no motion) until it comes back or goes for good: taking a body out of
// Bullet's world searches every object, so pooled bodies must not churn it.
// A kinematic body, and a parked body, is withdrawn from Bullet's
// broadphase (it stays in Bullet's list of objects, in its place) unless a dynamic body
// may reach it in the coming step: moving thousands of flying bodies through Bullet's
// tree each step grows faster than linearly, and nothing can come of a kinematic body
// with no dynamic body near it. Its broadphase entry comes back with the id Bullet first
// gave it, so that Bullet orders the bodies of its pairs as it would have.
// A body that allows a lower rate (Rigidbody::StepInterval) is stepped, with its skeleton,
// once every n frames by n frames' time: its velocities times n and its gravity times n²
// for one step of the frame's time is, for Bullet's integration and its position, joint
// and friction corrections, that step of n frames (the bodies have no damping). In the
// frames between, its bodies are passed by (not integrated, bounded, paired or solved,
// nothing wakes them) and its poses are blended towards where the step took them, so the
// transforms (and so colliders, contacts and what is drawn) move every frame.
#pragma once

#include "engine/physics/detail/Proxy.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btRigidBody;
class btVector3;
class btCollisionObject;
struct btBroadphasePair;

namespace zr
{
class JointTable;
struct BulletContext;
struct BodyBackend;
struct RateGroup;

class DynamicsWorld
{
public:
    DynamicsWorld();
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    // A collider without a body: in the world while it is solid.
    void SyncStatic(Proxy& proxy, bool moved);
    void RemoveStatic(Proxy& proxy);

    void AddBody(Rigidbody& body, int depth);
    // The per-step lists of bodies made for `count` bodies (at load).
    void ReserveBodies(size_t count);
    // Out of the simulation but still in Bullet's world: no pairs, no motion, joints broken.
    void ParkBody(Rigidbody& body, std::vector<Proxy>& proxies);
    // Out of Bullet's world (after ParkBody).
    void RemoveBody(Rigidbody& body);
    void Attach(Rigidbody& body, uint32_t slot);
    void Detach(Rigidbody& body, Proxy& proxy, uint32_t slot);
    // Takes the proxy's shape out of the body's compound (it is about to be replaced).
    void ReleaseShape(Rigidbody& body, Proxy& proxy);
    void MarkShape(Rigidbody& body);
    // Shape and state changes since the last step (in the world or not, dynamic or not).
    void SyncBodyState(Rigidbody& body, const std::vector<Proxy>& proxies);
    // Pose, velocity and force changes; after SyncBodyState of every body.
    void SyncBodyMotion(Rigidbody& body);

    // MarkNear for each kinematic body a dynamic body may reach in the coming step, then
    // UpdateReach once, before Step. Only bodies marked or in the broadphase are visited.
    void MarkNear(Rigidbody& body);
    void UpdateReach();
    bool InBroadphase(const Rigidbody& body) const;

    JointTable& Joints() { return *joints_; }

    void Step(float deltaTime);
    // Writes a dynamic body's simulated pose and velocities back; true if it moved.
    bool PullBack(Rigidbody& body);
    // Takes the transform's present pose as the body's own (after pulling back).
    void AcceptPose(Rigidbody& body);

    int DynamicBodyCount() const { return dynamicCount_; }

private:
    void RebuildShape(Rigidbody& body, const std::vector<Proxy>& proxies);
    void ApplyState(Rigidbody& body);
    void ReAdd(Rigidbody& body); // into the world, or its filter updated in place
    void SetFilter(BodyBackend& body, int group, int mask);
    void Withdraw(BodyBackend& body);
    void Restore(BodyBackend& body);
    static int OutOfReachState(const BodyBackend& body);
    void Admit(Rigidbody& body);    // a kinematic body in the broadphase, to be checked each step
    bool SyncPose(Rigidbody& body); // true if Bullet's pose was set from the transform
    void FinishKinematicMoves();
    RateGroup& GroupOf(BodyBackend& body);
    void PlanRates(bool stepping);
    void StartOver(BodyBackend& body);
    void GatherRate(Rigidbody& body);
    void PlanPeriod(RateGroup& group, const BodyBackend& body);
    void ApplyRate(Rigidbody& body, const RateGroup& group);
    void EndRates();
    void FindForeign();
    bool TooFast(const BodyBackend& body, const btCollisionObject& solid, const btBroadphasePair& pair, int interval);
    static float Approach(const BodyBackend& body, const btVector3& into);
    static void Resync(BodyBackend& body);
    static bool PullBlended(Rigidbody& body);

    std::unique_ptr<BulletContext> bullet_;
    std::unique_ptr<JointTable> joints_;
    std::vector<BodyBackend*> moving_;     // kinematic bodies moving this step
    std::vector<Rigidbody*> forced_;       // bodies with a pending force
    std::vector<Rigidbody*> near_;         // marked this step
    std::vector<Rigidbody*> admitted_;     // kinematic bodies in the broadphase
    std::vector<Rigidbody*> rated_;        // dynamic bodies allowing a lower rate, or ahead, this frame
    std::vector<RateGroup> skeletonRates_; // by skeleton number
    int64_t frame_ = 0;
    float frameTime_ = 0.0f;
    int jointGeneration_ = -1;
    bool lowerRates_ = false; // a group steps at a lower rate this frame
    int dynamicCount_ = 0;
};
} // namespace zr
