// Bodies are simulated in a frame at their centre of mass (the volume-weighted centre of
// their solid colliders); the offset is kept in object axes so that the transform's pose
// is recovered exactly on the way back. Kinematic bodies are moved along their path
// across the sub-steps, so Bullet sees their real velocity when they push something.
#include "engine/physics/detail/DynamicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletHeap.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ContactConfiguration.h"
#include "engine/physics/detail/JointTable.h"
#include "engine/physics/detail/PhysicsBackends.h"
#include "engine/physics/detail/PoseStamp.h"
#include "engine/physics/detail/StepRates.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace zr
{
namespace
{
constexpr int kDynamicGroup = 1, kStaticGroup = 2, kKinematicGroup = 4;
constexpr int kAllGroups = kDynamicGroup | kStaticGroup | kKinematicGroup;
constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;
const btVector3 kGravity(0.0f, -9.81f, 0.0f);
// Twice Bullet's solver passes: joints (see JointTable) and stacks drift less.
constexpr int kSolverIterations = 20;
// Contact passes of an island made of skeletons' bodies alone (ragdolls on the ground:
// no stack to hold up), as many as their joints get (JointTable).
constexpr int kSkeletonIterations = 8;
// Slots reserved for a body's colliders when it joins: a ragdoll bone carries one, and its
// collider is enabled at a death in the middle of a level, which must not allocate.
constexpr size_t kBodySlotsReserved = 4;
// A single collider at the body frame has its own exact inertia; several get Bullet's
// box approximation of the compound; none, that of a small ball.
btVector3 LocalInertia(BodyBackend& b, float mass)
{
    btVector3 inertia(0, 0, 0);
    if (b.solidCount == 0)
        return btVector3(1, 1, 1) * (0.1f * mass);
    const btTransform& first = b.compound.getChildTransform(0);
    bool centred = first.getOrigin().length2() < 1e-8f &&
                   first.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f;
    if (b.solidCount == 1 && centred)
        b.compound.getChildShape(0)->calculateLocalInertia(mass, inertia);
    else
        b.compound.calculateLocalInertia(mass, inertia);
    return inertia;
}

float Volume(const Aabb& bounds)
{
    glm::vec3 size = bounds.max - bounds.min;
    return size.x * size.y * size.z + 1e-9f;
}
} // namespace

// Bullet fills pools of 4096 contact manifolds and pair algorithms up front, several MiB
// written in the frame that loads the first level; past a pool's end Bullet allocates each
// one itself, with the same results, so a smaller pool only moves that cost to busy scenes.
constexpr int kContactPoolSize = 1024;

btDefaultCollisionConstructionInfo PoolSizes()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    return info;
}

// The solver's working lists at the size of a busy level from the start (a few hundred
// KiB), so that the first deaths and pile-ups in the middle of play allocate nothing:
// Bullet keeps their storage from step to step, and grows it only past these.
constexpr int kSolverBodies = 512;
constexpr int kSolverContacts = 512;
constexpr int kSolverJointRows = 1024; // a ball joint takes 3
constexpr int kSolverJoints = 512;

class PresizedSolver final : public btSequentialImpulseConstraintSolver
{
public:
    PresizedSolver()
    {
        m_tmpSolverBodyPool.reserve(kSolverBodies);
        m_tmpSolverContactConstraintPool.reserve(kSolverContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * kSolverContacts);
        // A contact of a body with rolling friction takes three rows (spin and two rolls).
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(3 * kSolverContacts);
        m_tmpSolverNonContactConstraintPool.reserve(kSolverJointRows);
        m_orderTmpConstraintPool.reserve(kSolverContacts);
        m_orderFrictionConstraintPool.reserve(2 * kSolverContacts);
        m_orderNonContactConstraintPool.reserve(kSolverJointRows);
        m_tmpConstraintSizesPool.reserve(kSolverJoints);
    }

    // Called once per island (the world's batch size is 1): islands never share a body,
    // so each one's result is the same as in a batch.
    btScalar solveGroup(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds, int manifoldCount,
                        btTypedConstraint** joints, int jointCount, const btContactSolverInfo& info, btIDebugDraw* draw,
                        btDispatcher* dispatcher) override
    {
        for (int i = 0; i < jointCount; ++i)
            JointTable::PrepareStep(*joints[i]);
        if (!SkeletonsOnly(bodies, bodyCount))
            return btSequentialImpulseConstraintSolver::solveGroup(bodies, bodyCount, manifolds, manifoldCount, joints,
                                                                   jointCount, info, draw, dispatcher);
        btContactSolverInfo fewer = info;
        fewer.m_numIterations = kSkeletonIterations;
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, bodyCount, manifolds, manifoldCount, joints,
                                                               jointCount, fewer, draw, dispatcher);
    }

private:
    static bool SkeletonsOnly(btCollisionObject** bodies, int count)
    {
        for (int i = 0; i < count; ++i)
            if (bodies[i]->getUserIndex2() < 0) // no skeleton (see JointTable)
                return false;
        return count > 0;
    }
};

// The narrow phase of a pair, unless a body of it is passed by in this step (a frame
// between two steps of a lower rate): its contacts wait, as they are, for its next step.
// Nothing else in the broadphase is ever DISABLE_SIMULATION (parked bodies are withdrawn).
void NearUnlessPassed(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    auto passed = [](const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getActivationState() == DISABLE_SIMULATION;
    };
    if (!passed(pair.m_pProxy0) && !passed(pair.m_pProxy1))
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's pair test, and no pair of two bones of one skeleton (see JointTable).
struct SkeletonFilter final : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        return JointTable::MayCollide(*a, *b);
    }
};

// Bullet's pair cache doubles its tables whenever the pairs outnumber them, and keeps
// them: grown here to about kPairsMade through pairs of stand-in proxies, added and
// removed again before any body exists, so that a crowd in the middle of a level finds
// them made. Pair order stays the order pairs are added in: play is the same.
constexpr int kPairProxies = 91; // 91 x 90 / 2 = 4,095 pairs
constexpr int kPairsMade = kPairProxies * (kPairProxies - 1) / 2;

void PresizePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher)
{
    std::array<btBroadphaseProxy, kPairProxies> proxies;
    for (int i = 0; i < kPairProxies; ++i)
    {
        proxies[size_t(i)].m_uniqueId = i + 1;
        proxies[size_t(i)].m_collisionFilterGroup = -1;
        proxies[size_t(i)].m_collisionFilterMask = -1;
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kPairProxies; ++i)
            for (int j = i + 1; j < kPairProxies; ++j)
                if (pass == 0)
                    cache.addOverlappingPair(&proxies[size_t(i)], &proxies[size_t(j)]);
                else
                    cache.removeOverlappingPair(&proxies[size_t(i)], &proxies[size_t(j)], &dispatcher);
    ZR_ASSERT(cache.getNumOverlappingPairs() == 0, "the stand-in pairs are gone");
    ZR_ASSERT(cache.getOverlappingPairArray().capacity() >= kPairsMade, "the pair cache is grown");
}

// No body of this world sweeps (none is given a continuous-collision motion threshold),
// so Bullet's pass that predicts the motion of every body at each step, to make contacts
// ahead of the ones that sweep, finds none: it is skipped, with the same result.
class SweepFreeWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

    // Bullet's pass that damps each moving body and predicts its pose for the step, less
    // the bodies this step passes by (a frame between two steps of a lower rate): nothing
    // reads their prediction before their next step makes it again.
    void predictUnconstraintMotion(btScalar timeStep) override
    {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (btRigidBody& body = *m_nonStaticRigidBodies[i];
                !body.isStaticOrKinematicObject() && body.getActivationState() != DISABLE_SIMULATION)
            {
                body.applyDamping(timeStep);
                body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
            }
    }
};

struct BulletContext
{
    ContactConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    SkeletonFilter skeletons; // outlives the broadphase that calls it
    btDbvtBroadphase broadphase;
    PresizedSolver solver;
    SweepFreeWorld world{&dispatcher, &broadphase, &solver, &configuration};

    BulletContext()
    {
        world.setGravity(kGravity);
        world.getSolverInfo().m_numIterations = kSolverIterations;
        world.getSolverInfo().m_minimumSolverBatchSize = 1; // islands one by one: see PresizedSolver
        world.setForceUpdateAllAabbs(false);                // static solids are updated when they move
        broadphase.m_deferedcollide = true;
        PresizePairCache(*broadphase.getOverlappingPairCache(), dispatcher); // before the filter: no bodies yet
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&skeletons);
        dispatcher.setNearCallback(&NearUnlessPassed);
    }
};

DynamicsWorld::DynamicsWorld()
    : bullet_((BulletHeap::Install(), std::make_unique<BulletContext>())),
      joints_(std::make_unique<JointTable>(bullet_->world)),
      rates_(std::make_unique<StepRates>(bullet_->broadphase, *joints_))
{
}

DynamicsWorld::~DynamicsWorld()
{
    joints_.reset();
    // Components unregister before the world goes; whatever is left is only detached.
    auto& objects = bullet_->world.getCollisionObjectArray();
    while (objects.size() > 0)
        bullet_->world.removeCollisionObject(objects[objects.size() - 1]);
}

void DynamicsWorld::SyncStatic(Proxy& proxy, bool moved)
{
    ColliderBackend& c = *proxy.collider->backend_;
    if (proxy.trigger || proxy.body != nullptr)
    {
        RemoveStatic(proxy);
        return;
    }
    btTransform pose = ToBt(proxy.shape.center, proxy.shape.rotation);
    if (!c.inWorld)
    {
        c.object.setCollisionShape(c.shape.get());
        c.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        c.object.setWorldTransform(pose);
        bullet_->world.addCollisionObject(&c.object, kStaticGroup, kDynamicGroup);
        c.inWorld = proxy.asStatic = true;
    }
    else if (moved)
    {
        c.object.setWorldTransform(pose);
        bullet_->world.updateSingleAabb(&c.object);
    }
}

void DynamicsWorld::RemoveStatic(Proxy& proxy)
{
    ColliderBackend& c = *proxy.collider->backend_;
    if (!c.inWorld)
        return;
    bullet_->world.removeCollisionObject(&c.object);
    c.inWorld = proxy.asStatic = false;
}
} // namespace zr

namespace zr
{
void DynamicsWorld::AddBody(Rigidbody& rb, int depth)
{
    if (!rb.backend_)
        rb.backend_ = std::make_unique<BodyBackend>();
    BodyBackend& b = *rb.backend_;
    b.transform = &rb.GetTransform();
    b.body->setUserPointer(&rb); // read by StepRates::FindForeign
    b.depth = depth;
    b.slots.clear();
    b.slots.reserve(kBodySlotsReserved);
    b.stateDirty = b.shapeDirty = b.velocityDirty = b.poseReset = true;
}

void DynamicsWorld::ParkBody(Rigidbody& rb, std::vector<Proxy>& proxies)
{
    BodyBackend& b = *rb.backend_;
    joints_->BreakAllOf(rb);
    if (b.inWorld)
    {
        b.group = b.mask = 0;
        if (!b.withdrawn)
            Withdraw(b);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->forceActivationState(OutOfReachState(b));
    }
    dynamicCount_ -= b.dynamicInWorld ? 1 : 0;
    b.dynamicInWorld = false;
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.body->setCollisionShape(&b.empty);
    for (uint32_t slot : b.slots)
    {
        proxies[slot].body = nullptr;
        proxies[slot].attachDirty = true;
    }
    b.slots.clear();
}

void DynamicsWorld::RemoveBody(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    ZR_ASSERT(!b.dynamicInWorld, "a body leaves Bullet's world parked");
    if (b.inWorld)
        bullet_->world.removeRigidBody(b.body.get()); // a withdrawn body has no entry to drop
    b.inWorld = false;
    b.withdrawn = false;
    if (b.admitted) // the component is going away: no list may keep it
        std::erase(admitted_, &rb);
    b.admitted = false;
}

void DynamicsWorld::SetFilter(BodyBackend& b, int group, int mask)
{
    b.group = group;
    b.mask = mask;
    if (b.withdrawn)
        return; // applied when it comes back
    // In place: removing and adding a body costs a search through every object.
    btBroadphaseProxy& handle = *b.body->getBroadphaseHandle();
    handle.m_collisionFilterGroup = group;
    handle.m_collisionFilterMask = mask;
    bullet_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(&handle, &bullet_->dispatcher);
    bullet_->world.updateSingleAabb(b.body.get());
}

void DynamicsWorld::Withdraw(BodyBackend& b)
{
    // What removeCollisionObject does to the broadphase, leaving Bullet's object list
    // (and so the order of its islands) as it is. Not simulated: no AABB update wanted.
    btBroadphaseProxy* handle = b.body->getBroadphaseHandle();
    bullet_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &bullet_->dispatcher);
    bullet_->broadphase.destroyProxy(handle, &bullet_->dispatcher);
    b.body->setBroadphaseHandle(nullptr);
    b.body->forceActivationState(OutOfReachState(b));
    b.withdrawn = true;
}

int DynamicsWorld::OutOfReachState(const BodyBackend& b)
{
    // Bullet's own walks skip a sleeping body and never wake one filed as kinematic; one
    // filed as dynamic they would wake, so it is disabled instead.
    return b.addedDynamic ? DISABLE_SIMULATION : ISLAND_SLEEPING;
}

void DynamicsWorld::Restore(BodyBackend& b)
{
    btRigidBody& body = *b.body;
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    btBroadphaseProxy* handle = bullet_->broadphase.createProxy(low, high, body.getCollisionShape()->getShapeType(),
                                                                &body, b.group, b.mask, &bullet_->dispatcher);
    handle->m_uniqueId = b.proxyId; // unique: the entry that had it is gone
    body.setBroadphaseHandle(handle);
    body.forceActivationState(DISABLE_DEACTIVATION); // a dynamic body's state follows in ApplyState
    b.withdrawn = false;
    bullet_->world.updateSingleAabb(&body);
}

void DynamicsWorld::ReserveBodies(size_t count)
{
    for (auto* list : {&forced_, &near_, &admitted_})
        if (list->capacity() < count)
            list->reserve(std::max(count, 2 * list->capacity()));
    rates_->Reserve(count);
    if (moving_.capacity() < count)
        moving_.reserve(std::max(count, 2 * moving_.capacity()));
}

void DynamicsWorld::MarkNear(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    if (!b.nearDynamic)
        near_.push_back(&rb);
    b.nearDynamic = true;
}

void DynamicsWorld::Admit(Rigidbody& rb)
{
    if (!rb.backend_->admitted)
        admitted_.push_back(&rb);
    rb.backend_->admitted = true;
}

void DynamicsWorld::UpdateReach()
{
    for (Rigidbody* rb : near_)
        if (BodyBackend& b = *rb->backend_; b.inWorld && b.withdrawn)
        {
            // Bullet's pose was left behind: it starts this step's motion where it was.
            const btTransform& pose = b.moving ? b.from : b.to;
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            Restore(b);
            Admit(*rb);
        }
    size_t kept = 0;
    for (Rigidbody* rb : admitted_)
    {
        BodyBackend& b = *rb->backend_;
        bool stays = b.inWorld && !b.withdrawn && rb->isKinematic_;
        if (stays && !b.nearDynamic)
        {
            Withdraw(b);
            stays = false;
        }
        b.admitted = stays;
        if (stays)
            admitted_[kept++] = rb;
    }
    admitted_.resize(kept);
    for (Rigidbody* rb : near_)
        rb->backend_->nearDynamic = false;
    near_.clear();
}

bool DynamicsWorld::InBroadphase(const Rigidbody& rb) const
{
    return rb.backend_ && rb.backend_->inWorld && !rb.backend_->withdrawn;
}

void DynamicsWorld::Attach(Rigidbody& rb, uint32_t slot)
{
    rb.backend_->slots.push_back(slot);
    rb.backend_->shapeDirty = true;
}

void DynamicsWorld::Detach(Rigidbody& rb, Proxy& proxy, uint32_t slot)
{
    std::erase(rb.backend_->slots, slot);
    ReleaseShape(rb, proxy);
}

void DynamicsWorld::ReleaseShape(Rigidbody& rb, Proxy& proxy)
{
    // At once: the compound must never point at a shape whose collider may be freed.
    if (proxy.collider->backend_->shape)
        rb.backend_->compound.removeChildShape(proxy.collider->backend_->shape.get());
    rb.backend_->shapeDirty = true;
}

void DynamicsWorld::MarkShape(Rigidbody& rb) { rb.backend_->shapeDirty = true; }

void DynamicsWorld::SyncBodyState(Rigidbody& rb, const std::vector<Proxy>& proxies)
{
    BodyBackend& b = *rb.backend_;
    if (b.shapeDirty)
        RebuildShape(rb, proxies);
    if (b.stateDirty)
        ApplyState(rb);
}

void DynamicsWorld::SyncBodyMotion(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    b.touched = SyncPose(rb);
    b.blend = 0.0f;
    if (rb.isKinematic_)
    {
        rb.pendingForce_ = glm::vec3(0.0f);
        b.velocityDirty = false;
        return;
    }
    if (b.velocityDirty)
    {
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        b.body->activate(true);
        b.velocityDirty = false;
        b.touched = true;
    }
    if (rb.pendingForce_ != glm::vec3(0.0f))
    {
        forced_.push_back(&rb);
        b.touched = true;
    }
    rates_->Add(rb);
}
} // namespace zr

namespace zr
{
void DynamicsWorld::RebuildShape(Rigidbody& rb, const std::vector<Proxy>& proxies)
{
    BodyBackend& b = *rb.backend_;
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    glm::vec3 position = b.transform->Position();
    glm::quat toBody = glm::conjugate(b.transform->Rotation());
    b.solidCount = 0;
    glm::vec3 sum(0.0f);
    float weight = 0.0f;
    for (uint32_t slot : b.slots)
        if (const Proxy& p = proxies[slot]; !p.trigger)
        {
            float w = Volume(p.shape.bounds); // the bounds' volume: a weight, not a mass
            sum += w * (toBody * (p.shape.center - position));
            weight += w;
            ++b.solidCount;
        }
    b.centerOfMass = b.solidCount > 0 ? sum / weight : glm::vec3(0.0f);
    for (uint32_t slot : b.slots)
        if (const Proxy& p = proxies[slot]; !p.trigger)
            b.compound.addChildShape(
                ToBt(toBody * (p.shape.center - position) - b.centerOfMass, toBody * p.shape.rotation),
                p.collider->backend_->shape.get());
    b.compound.recalculateLocalAabb();
    btVector3 center(0, 0, 0);
    b.radius = 0;
    b.extent = b.offset = btVector3(0, 0, 0);
    if (b.solidCount > 0)
    {
        b.compound.getBoundingSphere(center, b.radius);
        btVector3 low, high;
        b.compound.getAabb(btTransform::getIdentity(), low, high);
        b.extent = 0.5f * (high - low);
        b.offset = 0.5f * (high + low);
    }
    b.radius += center.length();
    b.body->setCollisionShape(b.solidCount > 0 ? static_cast<btCollisionShape*>(&b.compound) : &b.empty);
    joints_->MovePivots(rb);
    b.shapeDirty = false;
    b.stateDirty = true; // inertia and collision mask follow the shape
    b.poseReset = true;  // the body frame moved with the centre of mass
}

void DynamicsWorld::ApplyState(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    btRigidBody& body = *b.body;
    bool dynamic = !rb.isKinematic_;
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    body.setCollisionFlags(dynamic ? flags : flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(dynamic ? rb.mass_ : 0.0f, dynamic ? LocalInertia(b, rb.mass_) : btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.setGravity(dynamic && rb.useGravity_ ? kGravity : btVector3(0, 0, 0));
    body.setRollingFriction(rb.rollingFriction_);
    body.setSpinningFriction(rb.rollingFriction_);
    ReAdd(rb);
    body.forceActivationState(dynamic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    body.activate(true);
    if (b.withdrawn)
        body.forceActivationState(OutOfReachState(b));
    b.stateDirty = false;
    b.poseReset = true;
    b.velocityDirty = true;
}

void DynamicsWorld::ReAdd(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    dynamicCount_ -= b.dynamicInWorld ? 1 : 0;
    bool dynamic = !rb.isKinematic_;
    int group = dynamic ? kDynamicGroup : kKinematicGroup;
    int mask = b.solidCount > 0 ? (dynamic ? kAllGroups : kDynamicGroup) : 0;
    // Bullet files a body as static or moving when it is added (a kinematic body has
    // mass 0, hence reads as static): a change of kind needs a new entry.
    if (b.inWorld && b.addedDynamic == dynamic)
    {
        SetFilter(b, group, mask);
        if (b.withdrawn && dynamic)
            Restore(b); // a kinematic one waits for UpdateReach
        else if (!dynamic && !b.withdrawn)
            Admit(rb);
    }
    else
    {
        if (b.inWorld)
            bullet_->world.removeRigidBody(b.body.get());
        b.withdrawn = false;
        bullet_->world.addRigidBody(b.body.get(), group, mask);
        b.group = group;
        b.mask = mask;
        b.proxyId = b.body->getBroadphaseHandle()->m_uniqueId;
        b.addedDynamic = dynamic;
        if (!dynamic)
            Admit(rb);
    }
    b.inWorld = true;
    b.dynamicInWorld = dynamic;
    dynamicCount_ += dynamic ? 1 : 0;
}

bool DynamicsWorld::SyncPose(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    if (rb.isKinematic_ && b.withdrawn && b.slots.empty())
    {
        // Nothing meets it or brings it back before a collider or a change of kind, and
        // either resets the pose: there is no motion to follow until then.
        b.poseReset = true;
        return false;
    }
    if (b.poseReset && rb.isKinematic_ && dynamicCount_ == 0)
        return false; // as below, and the stamp is never compared while the pose is to be reset
    const Transform& t = *b.transform;
    uint64_t stamp = PoseStamp(t);
    if (stamp == b.stamp && !b.poseReset)
        return false;
    b.stamp = stamp;
    if (rb.isKinematic_ && dynamicCount_ == 0)
    {
        b.poseReset = true; // nothing to push against: catch up once something is
        return false;
    }
    bool set = false;
    btTransform pose = BodyFrame(b);
    // A kinematic body's `to` is its last pose, which Bullet holds unless withdrawn.
    if (rb.isKinematic_ && !b.poseReset)
    {
        b.from = b.withdrawn ? b.to : b.body->getWorldTransform();
        b.to = pose;
        if (!b.moving)
            moving_.push_back(&b);
        b.moving = true;
    }
    else
    {
        b.from = b.to = pose;
        if (!b.withdrawn)
        {
            b.body->setCenterOfMassTransform(pose);
            b.body->setInterpolationWorldTransform(pose); // a teleport carries no velocity
            b.body->activate(true);
            set = true;
        }
        b.ahead = false;
    }
    b.poseReset = false;
    return set;
}
} // namespace zr

namespace zr
{
void DynamicsWorld::Step(float deltaTime)
{
    bool stepping = deltaTime > 0.0f && dynamicCount_ > 0;
    rates_->Plan(deltaTime, stepping);
    if (stepping)
    {
        int steps = std::clamp(int(std::ceil(deltaTime / kMaxSubStep - 1e-3f)), 1, kMaxSubSteps);
        float h = deltaTime / float(steps);
        for (int i = 0; i < steps; ++i)
        {
            for (BodyBackend* b : moving_)
                if (!b->withdrawn) // nothing meets it in between
                    b->body->setWorldTransform(Lerp(b->from, b->to, float(i + 1) / float(steps)));
            for (Rigidbody* rb : forced_)
                rb->backend_->body->applyCentralForce(ToBt(rb->pendingForce_));
            bullet_->world.stepSimulation(h, 0);
        }
    }
    rates_->End();
    FinishKinematicMoves();
    for (Rigidbody* rb : forced_)
        rb->pendingForce_ = glm::vec3(0.0f);
    forced_.clear();
}

void DynamicsWorld::FinishKinematicMoves()
{
    for (BodyBackend* b : moving_)
    {
        if (!b->withdrawn)
        {
            b->body->setWorldTransform(b->to);
            b->body->setInterpolationWorldTransform(b->to);
        }
        b->moving = false;
    }
    moving_.clear();
}

bool DynamicsWorld::PullBack(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    if (!b.dynamicInWorld)
        return false;
    const btRigidBody& body = *b.body;
    rb.velocity_ = ToGlm(body.getLinearVelocity());
    rb.angularVelocity_ = ToGlm(body.getAngularVelocity());
    if (b.blend > 0.0f)
        return StepRates::PullBlended(rb);
    if (!body.isActive())
        return false;
    const btTransform& pose = body.getWorldTransform();
    glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    Transform& t = rb.GetTransform();
    t.SetPosition(ToGlm(pose.getOrigin()) - rotation * b.centerOfMass);
    t.SetRotation(rotation);
    return true;
}

void DynamicsWorld::AcceptPose(Rigidbody& rb) { rb.backend_->stamp = PoseStamp(*rb.backend_->transform); }
} // namespace zr
