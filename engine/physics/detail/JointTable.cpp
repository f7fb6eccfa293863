// Constraints are owned here and always removed from the Bullet world before they or
// their bodies go.
#include "engine/physics/detail/JointTable.h"

#include "engine/core/Transform.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsBackends.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
// Stiffer error correction than Bullet's 0.2: with the world's extra solver passes a
// thrown limb stays within a centimetre or two of its socket.
constexpr float kJointErp = 0.5f;
// Solver passes over a joint (contacts get the world's 20). Between two dynamic bodies,
// which share the correction, 8 hold a thrown limb within a few centimetres of its
// socket; a body held by a fixed or kinematic point carries it alone and takes 12.
constexpr int kLinkSolverPasses = 8;
constexpr int kAnchorSolverPasses = 12;

// Bullet's ball joint without the rows its obsolete solver path reads: the solver asks
// every joint for them at every step, and the sequential solver takes its rows from
// getInfo2 alone, so building them is wasted work (a few per cent of a ragdoll's step).
class BallLink final : public btPoint2PointConstraint
{
public:
    using btPoint2PointConstraint::btPoint2PointConstraint;
    void buildJacobian() override {}

    int stepFactor = 1; // the step factor its error correction is set for
};

// The share of an error that `factor` steps at kJointErp correct, given to one step.
float ErpFor(int factor) { return 1.0f - std::pow(1.0f - kJointErp, float(factor)); }

// A world point in a body's object axes, world-scaled, from the object origin.
glm::vec3 AnchorOn(const BodyBackend& b, const glm::vec3& world)
{
    return glm::conjugate(b.transform->Rotation()) * (world - b.transform->Position());
}
} // namespace

struct JointTable::Entry
{
    const BallJoint* joint = nullptr;
    Rigidbody* body = nullptr;
    Rigidbody* connected = nullptr;
    glm::vec3 onBody{0.0f};      // the joined point in the body's object space
    glm::vec3 onConnected{0.0f}; // the same in the connected body's
    std::unique_ptr<btPoint2PointConstraint> constraint;
};

JointTable::JointTable(btDiscreteDynamicsWorld& world) : world_(world) {}

JointTable::~JointTable()
{
    for (Entry& entry : entries_)
        world_.removeConstraint(entry.constraint.get());
}

void JointTable::Form(BallJoint& joint, Rigidbody& body, Rigidbody* connected)
{
    // From the transforms, not Bullet's poses: a kinematic body's Bullet pose may lag
    // while nothing dynamic exists to push against.
    Break(joint);
    glm::vec3 anchor = joint.GetTransform().TransformPoint(joint.Anchor());
    BodyBackend& a = *body.backend_;
    Entry entry{&joint, &body, connected, AnchorOn(a, anchor), {}, nullptr};
    btVector3 pivotA = ToBt(entry.onBody - a.centerOfMass);
    if (connected != nullptr)
    {
        BodyBackend& b = *connected->backend_;
        entry.onConnected = AnchorOn(b, anchor);
        entry.constraint =
            std::make_unique<BallLink>(*a.body, *b.body, pivotA, ToBt(entry.onConnected - b.centerOfMass));
    }
    else
    {
        entry.constraint = std::make_unique<BallLink>(*a.body, pivotA);
        entry.constraint->setPivotB(ToBt(anchor)); // the world point itself
    }
    entry.constraint->setParam(BT_CONSTRAINT_ERP, kJointErp);
    entry.constraint->setOverrideNumSolverIterations(kAnchorSolverPasses); // see SolverPasses
    world_.addConstraint(entry.constraint.get(), true);
    entries_.push_back(std::move(entry));
    NumberSkeletons();
}

// Joints form at a level's load, a few hundred at most: a merge relabels by a scan of
// the entries, and nothing is allocated.
void JointTable::NumberSkeletons()
{
    for (Entry& entry : entries_)
    {
        entry.body->backend_->body->setUserIndex2(-1);
        if (entry.connected != nullptr)
            entry.connected->backend_->body->setUserIndex2(-1);
    }
    int next = 0;
    for (Entry& entry : entries_)
    {
        if (entry.connected == nullptr)
            continue;
        btRigidBody& a = *entry.body->backend_->body;
        btRigidBody& b = *entry.connected->backend_->body;
        int la = a.getUserIndex2(), lb = b.getUserIndex2();
        if (la < 0 && lb < 0)
        {
            a.setUserIndex2(next);
            b.setUserIndex2(next++);
        }
        else if (la < 0 || lb < 0)
        {
            a.setUserIndex2(std::max(la, lb));
            b.setUserIndex2(std::max(la, lb));
        }
        else if (la != lb)
            Relabel(std::max(la, lb), std::min(la, lb));
    }
    CountBodies();
}

// Within the capacity of a list that only grew as joints formed: a break allocates nothing.
void JointTable::CountBodies()
{
    ++generation_;
    sizes_.assign(entries_.size(), 0);
    for (Entry& entry : entries_)
        for (Rigidbody* rb : {entry.body, entry.connected})
            if (BodyBackend* b = rb != nullptr ? rb->backend_.get() : nullptr;
                b != nullptr && b->body->getUserIndex2() >= 0 && b->countedIn != generation_)
            {
                b->countedIn = generation_;
                ++sizes_[size_t(b->body->getUserIndex2())];
            }
}

void JointTable::Relabel(int from, int to)
{
    for (Entry& entry : entries_)
        for (Rigidbody* rb : {entry.body, entry.connected})
            if (rb != nullptr && rb->backend_->body->getUserIndex2() == from)
                rb->backend_->body->setUserIndex2(to);
}

bool JointTable::MayCollide(const btBroadphaseProxy& pa, const btBroadphaseProxy& pb)
{
    if ((pa.m_collisionFilterGroup & pb.m_collisionFilterMask) == 0 ||
        (pb.m_collisionFilterGroup & pa.m_collisionFilterMask) == 0)
        return false;
    int a = static_cast<const btCollisionObject*>(pa.m_clientObject)->getUserIndex2();
    int b = static_cast<const btCollisionObject*>(pb.m_clientObject)->getUserIndex2();
    return a < 0 || a != b;
}

int JointTable::SolverPasses(const btTypedConstraint& joint)
{
    bool linked =
        !joint.getRigidBodyA().isStaticOrKinematicObject() && !joint.getRigidBodyB().isStaticOrKinematicObject();
    return linked ? kLinkSolverPasses : kAnchorSolverPasses;
}

void JointTable::PrepareStep(btTypedConstraint& joint)
{
    auto& link = static_cast<BallLink&>(joint); // the only kind of joint in the world (Form)
    const auto* rb = static_cast<const Rigidbody*>(joint.getRigidBodyA().getUserPointer());
    int factor = rb != nullptr ? rb->backend_->stepFactor : 1;
    link.setOverrideNumSolverIterations(SolverPasses(joint));
    if (factor != link.stepFactor)
    {
        link.stepFactor = factor;
        link.setParam(BT_CONSTRAINT_ERP, factor == 1 ? kJointErp : ErpFor(factor));
    }
}

bool JointTable::OneSkeleton(const Rigidbody& a, const Rigidbody& b)
{
    int skeleton = a.backend_->body->getUserIndex2();
    return skeleton >= 0 && skeleton == b.backend_->body->getUserIndex2();
}

void JointTable::Break(const BallJoint& joint)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.joint == &joint; });
    if (it == entries_.end())
        return;
    world_.removeConstraint(it->constraint.get());
    it->body->backend_->body->setUserIndex2(-1); // renumbered below if still joined
    if (it->connected != nullptr)
        it->connected->backend_->body->setUserIndex2(-1);
    entries_.erase(it);
    NumberSkeletons();
}

void JointTable::BreakAllOf(const Rigidbody& body)
{
    for (size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].body == &body || entries_[i].connected == &body)
            Break(*entries_[i].joint);
}

bool JointTable::Has(const BallJoint& joint, const Rigidbody* body, const Rigidbody* connected) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.joint == &joint && e.body == body && e.connected == connected; });
}

void JointTable::MovePivots(const Rigidbody& body)
{
    const glm::vec3& center = body.backend_->centerOfMass;
    for (Entry& entry : entries_)
    {
        if (entry.body == &body)
            entry.constraint->setPivotA(ToBt(entry.onBody - center));
        if (entry.connected == &body)
            entry.constraint->setPivotB(ToBt(entry.onConnected - center));
    }
}
} // namespace zr
