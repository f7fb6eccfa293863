// Bullet's manifold result takes points on the second object with that object's outward
// normal; the round contacts come out of the box, so a pair filed box first gets them
// turned round. The body's shape is read at every step (its collider may be resized in
// place); a change of the body's colliders rebuilds its pairs, so the one child it was
// chosen for stays the one child.
#include "engine/physics/detail/BoxContactAlgorithm.h"

#include "engine/core/Assert.h"
#include "engine/physics/detail/BoxContacts.h"
#include "engine/physics/detail/BulletMath.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <new>

namespace zr
{
namespace
{
// Supplies Bullet with contact points between a one-shape compound body and a box. CreateFunc asks
// Serves about the compound side of a new pair and either builds this algorithm or passes the pair
// to the fallback. On each step processCollision places the child shape, fills the pair's manifold
// through the box-box detector or RoundContacts, lets Bullet refresh the points, and then gathers
// the turning friction. The swapped flag, fixed at creation, tells which of the two objects is the
// box and must be honoured wherever order matters.
bool RoundOrBox(int type)
{
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
}

// Bullet's solver gives every point with rolling friction three rows of its own (a spin
// and two rolls), all acting on the same turn of the two bodies. They are gathered on the
// deepest point with the limit of all the touching points (a point's limit scales with
// its share of the push): the same hold on the turning, with one point's rows.
void GatherTurningFriction(btPersistentManifold& manifold)
{
    int count = manifold.getNumContacts();
    // A single point already carries the whole limit, so its values stay as Bullet set them.
    if (count < 2)
        return;
    int deepest = 0, touching = 0;
    for (int i = 0; i < count; ++i)
    {
        // The strict comparison keeps the first of equally deep points.
        if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(deepest).getDistance())
            deepest = i;
        touching += manifold.getContactPoint(i).getDistance() <= 0.0f ? 1 : 0;
    }
    // Points still apart do not count, but the share stays at least 1 so that a manifold with no
    // touching point keeps one point's limit. Distances -0.02, -0.01, 0 and 0.01 give three
    // touching: the first point gets three times the limit and the other three get 0.
    btScalar share = btScalar(std::max(touching, 1));
    // Computed afresh from the two bodies, not read from the points: a point kept from an earlier
    // step may still hold a zero or an already multiplied limit, which would build up.
    btScalar rolling = gCalculateCombinedRollingFrictionCallback(manifold.getBody0(), manifold.getBody1());
    btScalar spinning = gCalculateCombinedSpinningFrictionCallback(manifold.getBody0(), manifold.getBody1());
    for (int i = 0; i < count; ++i)
    {
        btManifoldPoint& point = manifold.getContactPoint(i);
        point.m_combinedRollingFriction = i == deepest ? rolling * share : 0.0f;
        point.m_combinedSpinningFriction = i == deepest ? spinning * share : 0.0f;
    }
}

// The cast is unchecked, so the shape type must be known to be a compound before calling; Serves
// tests it first.
const btCompoundShape& Compound(const btCollisionObjectWrapper& body)
{
    return *static_cast<const btCompoundShape*>(body.getCollisionShape());
}
} // namespace

BoxContactAlgorithm::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc* fallbackFunc, bool swapped)
    : fallback(fallbackFunc)
{
    m_swapped = swapped;
}

btCollisionAlgorithm*
BoxContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                          const btCollisionObjectWrapper* body0,
                                                          const btCollisionObjectWrapper* body1)
{
    // The fallback gets the objects in the order they came, so it must be one that suits that same
    // order.
    if (!Serves(m_swapped ? *body1 : *body0))
        return fallback->CreateCollisionAlgorithm(info, body0, body1);
    // The memory belongs to the dispatcher, which also destroys and frees the algorithm; hence
    // placement new and no delete here.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxContactAlgorithm));
    return new (memory) BoxContactAlgorithm(info, body0, body1, m_swapped);
}

bool BoxContactAlgorithm::Serves(const btCollisionObjectWrapper& body)
{
    if (body.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
        return false;
    const btCompoundShape& compound = Compound(body);
    // Bullet starts the second user index at -1, so a body that was not given one is left to the
    // fallback. The other object is not examined here; the caller must ensure it is a box.
    return body.getCollisionObject()->getUserIndex2() >= 0 && compound.getNumChildShapes() == 1 &&
           RoundOrBox(compound.getChildShape(0)->getShapeType());
}

BoxContactAlgorithm::BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped)
{
    ZR_ASSERT(info.m_manifold == nullptr, "a bone against a box is a pair of its own, never a compound's child");
    // When the dispatcher's filter rejects the pair, manifold_ stays null and the other methods do
    // nothing for it.
    if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

BoxContactAlgorithm::~BoxContactAlgorithm()
{
    // The manifold was taken from the dispatcher by this object, so it is returned here exactly
    // once.
    if (manifold_ != nullptr)
        m_dispatcher->releaseManifold(manifold_);
}

void BoxContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds)
{
    if (manifold_ != nullptr)
        manifolds.push_back(manifold_);
}

void BoxContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result)
{
    if (manifold_ == nullptr)
        return;
    const btCollisionObjectWrapper& body = swapped_ ? *body1 : *body0;
    const btCollisionObjectWrapper& box = swapped_ ? *body0 : *body1;
    const btCompoundShape& compound = Compound(body);
    ZR_ASSERT(compound.getNumChildShapes() == 1, "the body still has the one collider it was paired with");
    const btCollisionShape& shape = *compound.getChildShape(0);
    btTransform pose = body.getWorldTransform() * compound.getChildTransform(0);
    // Must come before any point is added, because the result writes its points into this
    // manifold.
    result->setPersistentManifold(manifold_);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        // Transforms and shapes have to follow the order of body0 and body1, as the manifold does.
        // Swapping one pair without the other would test each box at the other's pose.
        input.m_transformA = swapped_ ? box.getWorldTransform() : pose;
        input.m_transformB = swapped_ ? pose : box.getWorldTransform();
        const auto* boxShape = static_cast<const btBoxShape*>(box.getCollisionShape());
        const auto* childShape = static_cast<const btBoxShape*>(&shape);
        btBoxBoxDetector detector(swapped_ ? boxShape : childShape, swapped_ ? childShape : boxShape);
        detector.getClosestPoints(input, *result, nullptr);
    }
    else
        RoundContacts(shape, pose, box, *result);
    // Refreshing moves the kept points with the bodies and drops those that have drifted apart. It
    // runs before the gathering so that the friction share counts just the points that remain.
    result->refreshContactPoints();
    GatherTurningFriction(*manifold_);
}

void BoxContactAlgorithm::RoundContacts(const btCollisionShape& shape, const btTransform& pose,
                                        const btCollisionObjectWrapper& box, btManifoldResult& result) const
{
    const btTransform& boxPose = box.getWorldTransform();
    // Brings the child into the box's frame, where the box is centred at the origin and aligned
    // with the axes, as RoundBoxContacts requires.
    btTransform local = boxPose.inverseTimes(pose);
    // A sphere keeps both ends at its centre, a segment of zero length.
    btVector3 a = local.getOrigin(), b = a;
    float radius = 0.0f;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
    {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 half(0, 0, 0);
        // The half height leaves out the round caps, so the ends are the cap centres: a half
        // height of 0.5 along axis 1 gives (0, 0.5, 0) and (0, -0.5, 0) before placing.
        half[capsule.getUpAxis()] = capsule.getHalfHeight();
        a = local(half);
        b = local(-half);
        radius = float(capsule.getRadius());
    }
    else
        radius = float(static_cast<const btSphereShape&>(shape).getRadius());
    // Bullet stores a box's extents reduced by its collision margin; this call adds the margin
    // back, giving the full surface.
    const btVector3& halfExtents = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    // The reach is the manifold's own breaking threshold, so points it would not keep are not
    // produced.
    BoxContactSet set = RoundBoxContacts(ToGlm(a), ToGlm(b), radius, ToGlm(halfExtents),
                                         float(manifold_->getContactBreakingThreshold()));
    for (int i = 0; i < set.count; ++i)
    {
        const BoxContact& contact = set.points[size_t(i)];
        // The normal is a direction and is only rotated; the point also takes the box's position.
        btVector3 normal = boxPose.getBasis() * ToBt(contact.normal), onBox = boxPose(ToBt(contact.onBox));
        // With the box as body0, the point must lie on the round shape instead. For a box point at
        // height 1, normal +y and separation -0.02, the point passed on is at 0.98 with normal -y;
        // the separation keeps its sign.
        if (swapped_)
            result.addContactPoint(-normal, onBox + normal * contact.separation, contact.separation);
        else
            result.addContactPoint(normal, onBox, contact.separation);
    }
}
} // namespace zr
