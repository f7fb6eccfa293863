// Each frame, the bodies that allow a lower rate (or are still ahead) are gathered into
// their groups; a group at the end of its period (`left` 0) starts the next: one step
// `interval` frames ahead if nothing holds it to every frame, else an ordinary step. Groups
// start their periods on frames spread by their number, so that their steps fall evenly.
// A group written to in the middle of a period starts over from the poses shown; one that
// met a moving body keeps to every frame from its next period on.
#include "engine/physics/detail/StepRates.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/JointTable.h"
#include "engine/physics/detail/PhysicsBackends.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace zr
{
namespace
{
// Frames a group allowing a lower rate is stepped every frame after a write to one of its
// bodies: a kick given to one bone spreads through the joints in short steps first (in
// longer ones it stretches them about twice as far).
constexpr int kCalmFrames = 8;
// Units a body may come at a static solid in one step of a lower rate: one coming faster is
// stepped every frame, so that it lands in short steps and sinks into the ground about as
// deep as in them, and never passes through a solid (the shipped scenes' thinnest is 0.26
// thick, a ragdoll's bone 0.14 to 0.18).
constexpr float kMaxStepTravel = 0.2f;
constexpr float kInside = 1e-3f;  // units: a centre this near a solid's bounds gives no direction
constexpr int kPairManifolds = 8; // a compound against a solid has one a child, a bone one

// Bullet marks a body of no mass static too: a kinematic body is both.
bool Moving(const btCollisionObject& object) { return !object.isStaticObject() || object.isKinematicObject(); }
} // namespace

StepRates::StepRates(btBroadphaseInterface& broadphase, JointTable& joints) : broadphase_(broadphase), joints_(joints)
{
    manifolds_.reserve(kPairManifolds);
}

void StepRates::Reserve(size_t count)
{
    if (rated_.capacity() < count)
        rated_.reserve(std::max(count, 2 * rated_.capacity()));
}

void StepRates::Add(Rigidbody& rb)
{
    if (rb.stepInterval_ > 1 || rb.backend_->ahead)
        rated_.push_back(&rb);
}

RateGroup& StepRates::GroupOf(BodyBackend& b)
{
    int skeleton = b.body->getUserIndex2();
    return skeleton >= 0 ? skeletonRates_[size_t(skeleton)] : b.rate;
}

void StepRates::Plan(float frameTime, bool stepping)
{
    frameTime_ = frameTime;
    ++frame_;
    lowerRates_ = false;
    if (jointGeneration_ != joints_.Generation())
    {
        // Skeletons renumbered: every group starts over from the poses shown.
        jointGeneration_ = joints_.Generation();
        if (skeletonRates_.size() < joints_.SkeletonBound())
            skeletonRates_.resize(joints_.SkeletonBound()); // joints form at a level's load
        std::fill(skeletonRates_.begin(), skeletonRates_.end(), RateGroup{});
        for (Rigidbody* rb : rated_)
            StartOver(*rb->backend_);
    }
    if (!stepping) // no step to plan: shown where they are
    {
        for (Rigidbody* rb : rated_)
            StartOver(*rb->backend_);
        rated_.clear();
        return;
    }
    for (Rigidbody* rb : rated_)
        GatherRate(*rb);
    for (Rigidbody* rb : rated_)
    {
        RateGroup& group = GroupOf(*rb->backend_);
        if (!group.planned)
            PlanPeriod(group, *rb->backend_);
        ApplyRate(*rb, group);
    }
}

void StepRates::StartOver(BodyBackend& b)
{
    GroupOf(b) = RateGroup{};
    if (b.ahead)
        Resync(b);
}

void StepRates::GatherRate(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    RateGroup& group = GroupOf(b);
    if (group.frame != frame_)
    {
        group.frame = frame_;
        group.interval = Rigidbody::kMaxStepInterval;
        group.members = 0;
        group.full = group.touched = group.planned = false;
    }
    group.interval = std::min(group.interval, rb.stepInterval_);
    group.members += 1;
    group.touched = group.touched || b.touched;
    // Bullet's own sleep takes bodies that are not plainly awake: left to it.
    group.full = group.full || b.body->getActivationState() != ACTIVE_TAG;
}

void StepRates::PlanPeriod(RateGroup& group, const BodyBackend& b)
{
    group.planned = true;
    if (group.left > 0 && !group.touched)
    {
        group.left -= 1;
        group.steps = false;
        return;
    }
    int skeleton = b.body->getUserIndex2();
    int size = skeleton >= 0 ? joints_.SkeletonSize(skeleton) : 1;
    int key = skeleton >= 0 ? skeleton : int(b.listIndex);
    group.calm = group.touched ? 0 : group.calm + 1;
    bool lower =
        group.interval > 1 && group.members == size && !group.full && !group.foreign && group.calm > kCalmFrames;
    group.factor = lower && (frame_ + key) % group.interval == 0 ? group.interval : 1;
    group.left = group.factor - 1;
    group.steps = true;
    ZR_ASSERT(group.factor >= 1 && group.factor <= Rigidbody::kMaxStepInterval,
              "a period covers one frame to the longest interval");
}

void StepRates::ApplyRate(Rigidbody& rb, const RateGroup& group)
{
    BodyBackend& b = *rb.backend_;
    btRigidBody& body = *b.body;
    lowerRates_ = lowerRates_ || group.interval > 1;
    b.passed = !group.steps;
    if (b.passed)
    {
        b.savedState = body.getActivationState();
        body.forceActivationState(DISABLE_SIMULATION);
        b.blend = float(group.factor - group.left) / float(group.factor);
        b.ahead = group.left > 0; // shown where the step took it after this frame
        return;
    }
    if (b.ahead) // written to within the period: on from the pose shown
        Resync(b);
    if (group.factor == 1)
        return;
    float k = float(group.factor);
    b.stepFrom = body.getWorldTransform();
    b.gravity = body.getGravity();
    body.setGravity(b.gravity * (k * k));
    body.setLinearVelocity(body.getLinearVelocity() * k);
    body.setAngularVelocity(body.getAngularVelocity() * k);
    b.blend = 1.0f / k;
    b.ahead = true;
    b.stepFactor = group.factor;
}

void StepRates::Resync(BodyBackend& b)
{
    btTransform shown = BodyFrame(b);
    b.body->setCenterOfMassTransform(shown);
    b.body->setInterpolationWorldTransform(shown);
    b.ahead = false;
}

void StepRates::End()
{
    for (Rigidbody* rb : rated_)
    {
        BodyBackend& b = *rb->backend_;
        btRigidBody& body = *b.body;
        const RateGroup& group = GroupOf(b);
        if (b.passed)
            body.forceActivationState(b.savedState);
        else if (group.factor > 1)
        {
            float k = float(group.factor);
            body.setLinearVelocity(body.getLinearVelocity() / k);
            body.setAngularVelocity(body.getAngularVelocity() / k);
            body.setGravity(b.gravity);
        }
        b.passed = false;
        b.stepFactor = 1;
    }
    if (lowerRates_)
        FindForeign();
    rated_.clear();
}

// A body of a group that shares a broadphase pair with a moving body (dynamic or
// kinematic) not of the group: the group keeps to every frame from its next period on,
// as the two must step together. Bodies of one skeleton are never paired.
void StepRates::FindForeign()
{
    for (Rigidbody* rb : rated_)
        GroupOf(*rb->backend_).foreign = false;
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* c = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        for (int side = 0; side < 2; ++side, std::swap(a, c))
            if (auto* rb = static_cast<Rigidbody*>(a->getUserPointer()); rb != nullptr)
                if (RateGroup& group = GroupOf(*rb->backend_); group.frame == frame_ && !group.foreign)
                    group.foreign = Moving(*c) || TooFast(*rb->backend_, *c, pairs[i], group.interval);
    }
}

// Whether a body near a static solid would go too deep into it in a step `interval` frames
// long: a bone lands, or swings into the ground, in the short steps. Where they touch, what
// counts is how fast any point of the body's bounds comes at the solid along each contact's
// normal (a bone sliding along the ground or twisting about its own axis comes at it
// slowly); before they touch, along the way to the nearest point of the solid's bounds.
bool StepRates::TooFast(const BodyBackend& b, const btCollisionObject& solid, const btBroadphasePair& pair,
                        int interval)
{
    float limit = kMaxStepTravel / (frameTime_ * float(interval));
    Contacts contacts = ContactSpeed(b, pair, limit);
    if (contacts != Contacts::None)
        return contacts == Contacts::Fast;
    return NearingSpeed(b, solid) > limit;
}

// Fast as soon as a contact point of the pair comes at the body faster than `limit`.
StepRates::Contacts StepRates::ContactSpeed(const BodyBackend& b, const btBroadphasePair& pair, float limit)
{
    manifolds_.resize(0);
    if (pair.m_algorithm != nullptr)
        pair.m_algorithm->getAllContactManifolds(manifolds_);
    bool touching = false;
    for (int m = 0; m < manifolds_.size(); ++m)
    {
        const btPersistentManifold& manifold = *manifolds_[m];
        float side = manifold.getBody0() == b.body.get() ? -1.0f : 1.0f; // the normal points at body 0
        for (int i = 0; i < manifold.getNumContacts(); ++i)
        {
            touching = true;
            if (Approach(b, side * manifold.getContactPoint(i).m_normalWorldOnB) > limit)
                return Contacts::Fast;
        }
    }
    return touching ? Contacts::Slow : Contacts::None;
}

// Not touching yet: how fast the body comes at the nearest point of the solid's bounds (by
// its whole speed when its centre is inside them).
float StepRates::NearingSpeed(const BodyBackend& b, const btCollisionObject& solid)
{
    const btRigidBody& body = *b.body;
    const btBroadphaseProxy& bounds = *solid.getBroadphaseHandle();
    btVector3 centre = body.getWorldTransform().getOrigin(), nearest = centre;
    nearest.setMax(bounds.m_aabbMin);
    nearest.setMin(bounds.m_aabbMax);
    btVector3 toward = nearest - centre;
    float speed = body.getLinearVelocity().length() + body.getAngularVelocity().length() * b.radius;
    if (toward.length2() > kInside * kInside)
        speed = Approach(b, toward.normalized());
    return speed;
}

// The fastest any point of the body's bounds moves along `into` (a unit direction).
float StepRates::Approach(const BodyBackend& b, const btVector3& into)
{
    const btRigidBody& body = *b.body;
    btVector3 turn = into.cross(body.getAngularVelocity()); // a point at r moves along `into` by r · turn
    btVector3 axes = (turn * body.getWorldTransform().getBasis()).absolute(); // in the body's axes
    return float(body.getLinearVelocity().dot(into) + axes.dot(b.extent) + turn.length() * b.offset.length());
}

bool StepRates::PullBlended(Rigidbody& rb)
{
    BodyBackend& b = *rb.backend_;
    const btTransform& to = b.body->getWorldTransform();
    btTransform pose = b.blend < 1.0f ? Lerp(b.stepFrom, to, b.blend) : to;
    glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    Transform& t = rb.GetTransform();
    t.SetPosition(ToGlm(pose.getOrigin()) - rotation * b.centerOfMass);
    t.SetRotation(rotation);
    return true;
}
} // namespace zr
