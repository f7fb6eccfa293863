// PhysicsSystem: the World's physics, created by the first collider or body that is
// enabled. In the frame's physics phase it (1) finds each collider's body and pushes
// moved transforms to the dynamics, (2) detects contacts on those poses with its own
// broad phase and exact tests, (3) steps Bullet's dynamics by the frame's deltaTime,
// (4) writes dynamic bodies' poses back into their transforms, and (5) sends the entry
// events, each completely before the next. An event whose collider left the world
// during an earlier callback is dropped. Contacts are found before the dynamics separate
// what touched, so a push that Bullet resolves within the step is still reported.
// A dynamic body that falls more than kFallDepth below the lowest static solid (the
// bottom of the course) has left the course: its object is deactivated after the pull.
// Before the step, each kinematic body is told whether a dynamic body may reach it in
// the step (their travel this frame plus kReachMargin), so that only those are in
// Bullet's broadphase: a kinematic body still pushes what it reaches.
#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/physics/detail/BroadPhase.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/Proxy.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btConvexShape;

namespace zr
{
class BallJoint;
class Collider;
class DynamicsWorld;
class GameObject;
class Rigidbody;
class World;

class PhysicsSystem final : public WorldSystem
{
public:
    // Two solids touch within this gap (Bullet keeps resting bodies about this close);
    // triggers touch when they overlap. A contact lasts while the gap stays below the
    // touch gap plus kKeepGap, so that jitter at rest does not repeat an entry.
    static constexpr float kSolidTouchGap = 0.01f;
    static constexpr float kTriggerTouchGap = 0.0f;
    static constexpr float kKeepGap = 0.02f;
    static constexpr float kFallDepth = 20.0f; // units below the lowest static solid
    // Units a dynamic body is given beyond its velocity's travel in a step: what a push
    // or a joint may add within the step, and Bullet's own broadphase margins.
    static constexpr float kReachMargin = 1.0f;

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void Physics(World& world) override;
    void SceneLoaded(World& world) override; // Bullet's memory topped up for play

    // A collider was made (enabled or not): the lists grow now for what it may bring,
    // at load rather than in the middle of play.
    void ExpectCollider();
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    Rigidbody* BodyOf(const Collider& collider) const;

    // A removed body is parked: it stays listed, and in Bullet's world with nothing to
    // collide with, so that a pooled object that comes back costs no broadphase churn.
    // ForgetBody takes it out for good (the component is going away).
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ForgetBody(Rigidbody& body);

    void AddJoint(BallJoint& joint);
    void RemoveJoint(BallJoint& joint);
    void JointChanged(BallJoint& joint);

    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out);

    size_t ColliderCount() const { return proxies_.size() - freeSlots_.size(); }
    size_t ContactCount() const { return pairs_.ContactCount(); }
    int DynamicBodyCount() const;
    // Whether Bullet's broadphase holds the body: a kinematic one only while a dynamic
    // body may reach it in the coming step, a parked one never.
    bool InBroadphase(const Rigidbody& body) const;

private:
    struct Entry
    {
        PairRecord pair;
        glm::vec3 point{0.0f};
    };

    bool ResolveAttachment(uint32_t slot);
    void ReloadGeometry(Proxy& proxy);
    void RefreshShape(uint32_t slot);
    void SyncProxies();
    void PassOn(uint32_t slot);
    void MeasureReach(Proxy& proxy);
    void SyncJoints();
    bool Jointed(const Rigidbody& body) const;
    void FindContacts();
    void TestPair(uint32_t slotA, uint32_t slotB);
    void PullBack();
    void RemoveFallen();
    void Dispatch();
    void Deliver(GameObject& object, const Entry& entry, uint32_t self, uint32_t other);
    bool Live(uint32_t slot, uint32_t serial) const;
    void Unlist(Rigidbody& body);
    void Compact();
    void MarkSubtree(GameObject& root);

    std::unique_ptr<DynamicsWorld> dynamics_;
    std::unique_ptr<btConvexShape> queryShape_;
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Rigidbody*> bodies_; // parents before children; parked ones too; holes until Compact
    size_t holes_ = 0;
    std::vector<Rigidbody*> pulled_;
    std::vector<Rigidbody*> fallen_;
    float stepTime_ = 0.0f;     // the frame's deltaTime
    float pushReach_ = -1.0f;   // longest reach of a kinematic solid; negative: none
    float courseBottom_ = 0.0f; // lowest static solid, when hasCourse_
    bool hasCourse_ = false;
    std::vector<BallJoint*> joints_;
    BroadPhase broadPhase_;
    PairTracker pairs_;
    std::vector<PairRecord> found_;
    std::vector<Entry> entries_;
    uint32_t nextSerial_ = 1;
    size_t expectedColliders_ = 0;
    bool jointsDirty_ = false;
};
} // namespace zr
