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
// once every n frames by n frames' time (see StepRates): its rates are planned before each
// frame's step and set back after it, and its pose is pulled back blended.
#pragma once

#include "engine/physics/detail/Proxy.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btRigidBody;

namespace zr
{
class JointTable;
struct BulletContext;
struct BodyBackend;
class StepRates;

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

    std::unique_ptr<BulletContext> bullet_;
    std::unique_ptr<JointTable> joints_;
    std::unique_ptr<StepRates> rates_;
    std::vector<BodyBackend*> moving_; // kinematic bodies moving this step
    std::vector<Rigidbody*> forced_;   // bodies with a pending force
    std::vector<Rigidbody*> near_;     // marked this step
    std::vector<Rigidbody*> admitted_; // kinematic bodies in the broadphase
    int dynamicCount_ = 0;
};
} // namespace zr
