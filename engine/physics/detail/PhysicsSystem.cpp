// Proxies are held by slot and addressed by (slot, serial) across callbacks, since a
// callback may remove colliders, add new ones (reusing slots) or grow the slot array.
#include "engine/physics/detail/PhysicsSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletHeap.h"
#include "engine/physics/detail/BulletShapes.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/JointTable.h"
#include "engine/physics/detail/PhysicsBackends.h"
#include "engine/physics/detail/PoseStamp.h"
#include "engine/physics/detail/ShapeTests.h"

#include <algorithm>

namespace zr
{
namespace
{
// Marks a collider that holds no slot; AddCollider insists on it and RemoveCollider restores it.
constexpr uint32_t kNoSlot = UINT32_MAX;
// The widest gap at which TestPair still reports a solid pair, so the broad phase has to list
// pairs this far apart.
constexpr float kBroadMargin = PhysicsSystem::kSolidTouchGap + PhysicsSystem::kKeepGap;

// The first body in the world on the object or its nearest parent that has one.
Rigidbody* FindBody(const Collider& collider)
{
    // Starts at the collider's own object, so a body there wins over a parent's. A body that is
    // not in the world is passed over and the search goes on upward.
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent())
        for (const auto& component : t->GetGameObject().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body != nullptr && body->IsInWorld())
                return body;
    return nullptr;
}

// Zero for a root, one for its child; bodies_ is sorted by it.
int Depth(const Transform& transform)
{
    int depth = 0;
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
        ++depth;
    return depth;
}
} // namespace

PhysicsSystem::PhysicsSystem(World&)
    : dynamics_(std::make_unique<DynamicsWorld>()), queryShape_(MakeBulletShape(ShapeKind::Sphere, Axis::Y))
{
}

PhysicsSystem::~PhysicsSystem()
{
    // Colliders and bodies leave in OnDisable, before the World drops its systems.
    for (Proxy& proxy : proxies_)
        if (proxy.collider != nullptr)
            proxy.collider->slot_ = kNoSlot;
}

int PhysicsSystem::DynamicBodyCount() const { return dynamics_->DynamicBodyCount(); }

bool PhysicsSystem::InBroadphase(const Rigidbody& body) const { return dynamics_->InBroadphase(body); }

// The serial tells a reused slot from its former holder: if slot 3 held serial 7 and was given to
// serial 12, Live(3, 7) is false.
bool PhysicsSystem::Live(uint32_t slot, uint32_t serial) const
{
    return slot < proxies_.size() && proxies_[slot].serial == serial && proxies_[slot].collider != nullptr;
}

void PhysicsSystem::SceneLoaded(World&) { BulletHeap::TopUp(); }

// Contacts come from the poses before the step, and FindContacts marks the kinematic bodies near
// dynamic ones before UpdateReach and Step run. Callbacks come last, when no list of bodies is
// being walked.
void PhysicsSystem::Physics(World& world)
{
    if (world.Paused())
        return; // bodies keep their poses and velocities; no contact is reported
    // The loops below dereference every entry of bodies_, so its null holes must be closed first.
    Compact();
    // Set before SyncProxies, where MeasureReach turns speeds into distances with it.
    stepTime_ = world.Clock().deltaTime;
    SyncProxies();
    for (Rigidbody* body : bodies_)
        if (body->registered_)
            dynamics_->SyncBodyState(*body, proxies_);
    for (Rigidbody* body : bodies_)
        if (body->registered_)
            dynamics_->SyncBodyMotion(*body);
    // Before FindContacts, since TestPair asks OneSkeleton, which reads the numbers given as
    // joints form and break.
    SyncJoints();
    FindContacts();
    dynamics_->UpdateReach();
    dynamics_->Step(world.Clock().deltaTime);
    PullBack();
    RemoveFallen();
    Dispatch();
}
} // namespace zr

namespace zr
{
namespace
{
// Pairs listed per collider that the lists are made for: a bone on the ground, a bullet
// in a trigger, a body among others.
constexpr size_t kPairsPerCollider = 4;

// At least doubles, so that registering objects one by one does not copy the list each time: a
// full list of 100 asked for 101 gets room for 200.
template <class List>
void Grow(List& list, size_t size)
{
    if (list.capacity() < size)
        list.reserve(std::max(size, 2 * list.capacity()));
}
} // namespace

// Each call raises the running count by one and makes the lists fit it: the tenth leaves room for
// at least 10 slots and 40 pairs.
void PhysicsSystem::ExpectCollider()
{
    size_t n = ++expectedColliders_;
    Grow(proxies_, n);
    Grow(freeSlots_, n);
    broadPhase_.Reserve(n);
    pairs_.Reserve(kPairsPerCollider * n);
    Grow(found_, kPairsPerCollider * n);
    Grow(entries_, kPairsPerCollider * n);
}

void PhysicsSystem::AddCollider(Collider& collider)
{
    ZR_ASSERT(collider.slot_ == kNoSlot, "collider registered twice: " + collider.Path());
    if (!collider.backend_)
        collider.backend_ = std::make_unique<ColliderBackend>();
    uint32_t slot = uint32_t(proxies_.size());
    if (!freeSlots_.empty())
    {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    else
        proxies_.emplace_back();
    // Taken only after emplace_back, which may move the array.
    Proxy& proxy = proxies_[slot];
    proxy = Proxy{};
    proxy.collider = &collider;
    proxy.transform = &collider.GetTransform();
    // A new serial at every registration, even of the same collider: old (slot, serial) references
    // go stale, and a collider that comes back makes new pair keys, so its contacts enter again.
    proxy.serial = nextSerial_++;
    collider.slot_ = slot;
    broadPhase_.Add(slot, proxy.serial);
}

// The static object and the body's hold on the slot are undone first, while the proxy still has
// the data both calls take. The null collider left behind is what the loops over proxies_ skip.
void PhysicsSystem::RemoveCollider(Collider& collider)
{
    uint32_t slot = collider.slot_;
    ZR_ASSERT(slot < proxies_.size() && proxies_[slot].collider == &collider, "collider not registered");
    Proxy& proxy = proxies_[slot];
    dynamics_->RemoveStatic(proxy);
    if (proxy.body != nullptr)
        dynamics_->Detach(*proxy.body, proxy, slot);
    proxy = Proxy{};
    proxy.collider = nullptr;
    proxy.serial = 0;
    freeSlots_.push_back(slot);
    collider.slot_ = kNoSlot;
}

void PhysicsSystem::ColliderChanged(Collider& collider)
{
    if (collider.slot_ != kNoSlot)
        proxies_[collider.slot_].geometryDirty = true;
}

// The cached body counts only while no attachment change is waiting; otherwise, or for a collider
// without a slot, the hierarchy is searched now.
Rigidbody* PhysicsSystem::BodyOf(const Collider& collider) const
{
    if (collider.slot_ != kNoSlot && !proxies_[collider.slot_].attachDirty)
        return proxies_[collider.slot_].body;
    return FindBody(collider);
}

// Only sets flags; each marked collider looks for its body again at the next SyncProxies. All
// descendants are covered because any of them may have gained or lost its nearest body.
void PhysicsSystem::MarkSubtree(GameObject& root)
{
    for (const auto& component : root.Components())
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider != nullptr && collider->slot_ != kNoSlot)
            proxies_[collider->slot_].attachDirty = true;
    for (Transform* child : root.GetTransform().Children())
        MarkSubtree(child->GetGameObject());
}

void PhysicsSystem::AddBody(Rigidbody& body)
{
    ZR_ASSERT(!body.registered_, "body registered twice: " + body.Path());
    for (const auto& component : body.GetGameObject().Components())
        if (auto* other = dynamic_cast<Rigidbody*>(component.get()); other != nullptr && other->registered_)
        {
            Log::Error(body.Path() + ": the object already has a Rigidbody; this one is ignored");
            return;
        }
    int depth = Depth(body.GetTransform());
    // A parked body keeps its place unless it moved to another depth while parked.
    if (body.listed_ && body.backend_->depth != depth)
        Unlist(body);
    dynamics_->AddBody(body, depth);
    body.registered_ = true;
    if (!body.listed_)
    {
        // The search below reads the depth of each entry, which a null hole does not have.
        Compact();
        // Goes behind the bodies of equal depth: among depths 0, 0, 1, 2 a new body of depth 1
        // lands at index 3. Parents thus stay ahead of their children.
        auto at = std::upper_bound(bodies_.begin(), bodies_.end(), depth,
                                   [](int d, const Rigidbody* b) { return d < b->backend_->depth; });
        size_t index = size_t(at - bodies_.begin());
        bodies_.insert(at, &body);
        // Everything from the insertion on has moved by one, and Unlist finds a body by this
        // index.
        for (size_t i = index; i < bodies_.size(); ++i)
            bodies_[i]->backend_->listIndex = i;
        body.listed_ = true;
        // Each listed body enters these lists at most once a step, so with this room PullBack
        // allocates nothing for them.
        Grow(pulled_, bodies_.size());
        Grow(fallen_, bodies_.size());
        dynamics_->ReserveBodies(bodies_.size());
    }
    MarkSubtree(body.GetGameObject());
    // A flag already set stays set and spares the scan of the joints.
    jointsDirty_ = jointsDirty_ || Jointed(body);
}

// Parks the body: it leaves the simulation but keeps its place in bodies_, so the loops there must
// test registered_. ForgetBody takes it out for good.
void PhysicsSystem::RemoveBody(Rigidbody& body)
{
    ZR_ASSERT(body.registered_, "body not registered: " + body.Path());
    dynamics_->ParkBody(body, proxies_);
    body.registered_ = false;
    MarkSubtree(body.GetGameObject());
    jointsDirty_ = jointsDirty_ || Jointed(body);
}

// Whether a joint forms or breaks depends only on the bodies of its own object and on
// its connected body: a body that is neither for any joint (a pooled bullet) comes and
// goes without the joints being looked at again.
bool PhysicsSystem::Jointed(const Rigidbody& body) const
{
    for (const BallJoint* joint : joints_)
        if (&joint->GetGameObject() == &body.GetGameObject() || joint->ConnectedBody().Life() == body.Life())
            return true;
    return false;
}

// Handles a body in any state: a registered one is parked first, a parked one is only dropped, and
// one that was never listed needs nothing.
void PhysicsSystem::ForgetBody(Rigidbody& body)
{
    if (body.registered_)
        RemoveBody(body);
    if (!body.listed_)
        return;
    dynamics_->RemoveBody(body);
    Unlist(body);
}

void PhysicsSystem::Unlist(Rigidbody& body)
{
    // A hole, not an erase: a scene of thousands of bodies going away stays linear.
    size_t index = body.backend_->listIndex;
    ZR_ASSERT(index < bodies_.size() && bodies_[index] == &body, "body list out of step: " + body.Path());
    // Holes stay until the next Compact, which runs at the start of Physics and before an
    // insertion in AddBody.
    bodies_[index] = nullptr;
    ++holes_;
    body.listed_ = false;
}

// Erasing keeps the order, so the sort by depth holds; only the indices change. In A, hole, B the
// index of B goes from 2 to 1.
void PhysicsSystem::Compact()
{
    if (holes_ == 0)
        return;
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->backend_->listIndex = i;
    holes_ = 0;
}

// Nothing forms yet: SyncJoints does it once the bodies are registered, so joints and bodies may
// be enabled in any order.
void PhysicsSystem::AddJoint(BallJoint& joint)
{
    joints_.push_back(&joint);
    jointsDirty_ = true;
}

// Broken at once rather than at the next sync, as the joint table holds a pointer to the joint. A
// joint that never formed is simply not found there.
void PhysicsSystem::RemoveJoint(BallJoint& joint)
{
    dynamics_->Joints().Break(joint);
    std::erase(joints_, &joint);
}

// The break is needed because Has compares only the joint and its bodies: with the old entry in
// place, SyncJoints would take a joint with a changed anchor as already formed.
void PhysicsSystem::JointChanged(BallJoint& joint)
{
    dynamics_->Joints().Break(joint);
    jointsDirty_ = true;
}
} // namespace zr

namespace zr
{
// Returns whether the body changed. The callers then set kProxyReshaped, so that PassOn marks the
// new body's shape even if the collider itself did not move.
bool PhysicsSystem::ResolveAttachment(uint32_t slot)
{
    Proxy& proxy = proxies_[slot];
    proxy.attachDirty = false;
    Rigidbody* body = FindBody(*proxy.collider);
    if (body == proxy.body)
        return false;
    if (proxy.body != nullptr)
        dynamics_->Detach(*proxy.body, proxy, slot);
    proxy.body = body;
    proxy.bodyTransform = body != nullptr ? &body->GetTransform() : nullptr;
    if (body != nullptr)
        dynamics_->Attach(*body, slot);
    return true;
}

void PhysicsSystem::ReloadGeometry(Proxy& proxy)
{
    proxy.geometry = proxy.collider->Geometry();
    proxy.trigger = proxy.collider->IsTrigger();
    proxy.geometryDirty = false;
    ColliderBackend& backend = *proxy.collider->backend_;
    // With the same kind and axis the shape object stays, and Bullet's pointers to it with it;
    // RefreshShape only rescales it.
    if (!backend.shape || backend.kind != proxy.geometry.kind || backend.axis != proxy.geometry.axis)
    {
        // Another kind of solid: nothing in Bullet may keep pointing at the old shape.
        dynamics_->RemoveStatic(proxy);
        if (proxy.body != nullptr)
            dynamics_->ReleaseShape(*proxy.body, proxy);
        backend.shape = MakeBulletShape(proxy.geometry.kind, proxy.geometry.axis);
        backend.kind = proxy.geometry.kind;
        backend.axis = proxy.geometry.axis;
    }
    proxy.shape.hull = backend.shape.get(); // kept by PlaceShape: a moved proxy needs no trip to its collider
}

// Brings one proxy up to its transform and geometry, and returns early if neither changed. It runs
// in SyncProxies and in OverlapSphere, so it may happen between steps.
void PhysicsSystem::RefreshShape(uint32_t slot)
{
    Proxy& proxy = proxies_[slot];
    const Transform& transform = *proxy.transform;
    uint64_t stamp = PoseStamp(transform);
    if (!proxy.geometryDirty && stamp == proxy.stamp)
        return;
    // Saved here because ReloadGeometry clears the flag.
    bool reshaped = proxy.geometryDirty;
    if (proxy.geometryDirty)
        ReloadGeometry(proxy);
    ObjectPose pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
    reshaped = reshaped || pose.scale != proxy.lossyScale;
    if (reshaped)
        ScaleBulletShape(*proxy.collider->backend_->shape, proxy.geometry.kind,
                         BulletScaling(proxy.geometry, pose.scale));
    // The bounds of a hull kind are measured on the placed shape, so the scaling and PlaceShape
    // must both come before.
    PlaceShape(proxy.geometry, pose, proxy.shape);
    if (IsHullKind(proxy.shape))
        proxy.shape.bounds = HullBounds(proxy.shape);
    proxy.lossyScale = pose.scale;
    proxy.stamp = stamp;
    // Added to what is already pending: a query between steps also updates the stamp, and without
    // these bits the next SyncProxies would miss the change.
    proxy.pending |= kProxyMoved | (reshaped ? kProxyReshaped : 0);
}

void PhysicsSystem::SyncProxies()
{
    hasCourse_ = false;
    // Below any real reach, which is never negative, so it means that no kinematic solid was met.
    pushReach_ = -1.0f;
    for (uint32_t slot = 0; slot < proxies_.size(); ++slot)
    {
        Proxy& proxy = proxies_[slot];
        if (proxy.collider == nullptr)
            continue;
        // Before RefreshShape, so that a replaced shape is released from the body that has the
        // collider now.
        if (proxy.attachDirty && ResolveAttachment(slot))
            proxy.pending |= kProxyReshaped;
        RefreshShape(slot);
        if (proxy.body == nullptr && !proxy.trigger)
        {
            float bottom = proxy.shape.bounds.min.y;
            // The lowest bottom of the solids without a body: bottoms of 2, -3 and 0 give -3. The
            // first one found replaces last step's value.
            courseBottom_ = hasCourse_ ? std::min(courseBottom_, bottom) : bottom;
            hasCourse_ = true;
        }
        if (proxy.pending != 0)
            PassOn(slot);
        // Done even for a proxy that did not move: a pusher that has stopped must have its reach
        // fall to zero.
        MeasureReach(proxy);
    }
}

void PhysicsSystem::PassOn(uint32_t slot)
{
    Proxy& proxy = proxies_[slot];
    // A re-parented collider may belong to another body now.
    if (uint64_t chain = ParentChain(*proxy.transform); chain != proxy.parentChain)
    {
        proxy.parentChain = chain;
        if (ResolveAttachment(slot))
            proxy.pending |= kProxyReshaped;
    }
    if (proxy.body != nullptr)
    {
        // kProxyMoved alone does not mark the body's shape; that takes a reshape or a changed
        // stamp between collider and body.
        uint64_t path = PoseStamp(*proxy.transform, proxy.bodyTransform);
        if ((proxy.pending & kProxyReshaped) != 0 || path != proxy.bodyPathStamp)
            dynamics_->MarkShape(*proxy.body);
        proxy.bodyPathStamp = path;
    }
    // A proxy that has a body but is still filed as a static goes through SyncStatic as well.
    if (proxy.body == nullptr || proxy.asStatic)
        dynamics_->SyncStatic(proxy, (proxy.pending & kProxyMoved) != 0);
    proxy.pending = 0;
}

// Estimates how far a body's solid may travel in the coming step, for the broad phase. Solids
// without a body and triggers get no role and no reach.
void PhysicsSystem::MeasureReach(Proxy& proxy)
{
    // The last pose is copied out before it is overwritten. At the first sync there is none, and a
    // kinematic solid counts as unmoved.
    const bool synced = proxy.synced;
    const glm::vec3 lastCenter = proxy.syncedCenter;
    const glm::quat lastRotation = proxy.syncedRotation;
    proxy.syncedCenter = proxy.shape.center;
    proxy.syncedRotation = proxy.shape.rotation;
    proxy.synced = true;
    proxy.role = ReachRole::None;
    proxy.reach = 0.0f;
    const Rigidbody* body = proxy.body;
    if (body == nullptr || proxy.trigger)
        return;
    // Whatever turns may sweep its whole bounding sphere; a path along an arc strays
    // from its chord by less than half the chord.
    float radius = 0.5f * glm::length(proxy.shape.bounds.max - proxy.shape.bounds.min);
    if (body->isKinematic_)
    {
        float moved = synced ? glm::length(proxy.shape.center - lastCenter) : 0.0f;
        bool turned = synced && proxy.shape.rotation != lastRotation;
        proxy.role = ReachRole::Pusher;
        // A move of 0.2 with a turn, at radius 0.5, gives 0.3 + 0.5 = 0.8.
        proxy.reach = 1.5f * moved + (turned ? radius : 0.0f);
        pushReach_ = std::max(pushReach_, proxy.reach);
        return;
    }
    // The distance from the object's position to the far side of the collider. A spin of 2 rad/s
    // at a lever of 1.5 adds 3 to the speed.
    float lever = glm::length(proxy.shape.center - body->GetTransform().Position()) + radius;
    float speed = glm::length(body->velocity_) + glm::length(body->angularVelocity_) * lever;
    // The speed the waiting force adds in one step, carried for that step: a force of 60 on a mass
    // of 2 over 0.02 s gives 30 * 0.0004 = 0.012.
    float push = glm::length(body->pendingForce_) / body->mass_ * stepTime_ * stepTime_;
    proxy.role = ReachRole::Pushed;
    // A body stepped at a lower rate may go as many frames' travel in one step.
    proxy.reach = speed * stepTime_ * float(body->stepInterval_) + push + kReachMargin;
}

} // namespace zr

namespace zr
{
void PhysicsSystem::SyncJoints()
{
    if (!jointsDirty_)
        return;
    // A joint that cannot form now needs no retry each step: AddBody sets the flag again when one
    // of its bodies registers.
    jointsDirty_ = false;
    for (BallJoint* joint : joints_)
    {
        Rigidbody* body = nullptr;
        for (const auto& component : joint->GetGameObject().Components())
            if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b != nullptr && b->registered_)
            {
                body = b;
                break;
            }
        const Ref<Rigidbody>& link = joint->ConnectedBody();
        Rigidbody* connected = link.get();
        // A link without a Life means a joint to a fixed world point, which is ready at once. A
        // link that has one needs its body present, registered and different from the joint's own.
        bool linkReady =
            link.Life() == nullptr || (connected != nullptr && connected->registered_ && connected != body);
        if (body == nullptr || !linkReady)
            dynamics_->Joints().Break(*joint);
        else if (!dynamics_->Joints().Has(*joint, body, connected))
            dynamics_->Joints().Form(*joint, *body, connected);
    }
}

void PhysicsSystem::FindContacts()
{
    pairs_.Begin();
    found_.clear();
    entries_.clear();
    // The second callback may use the body unchecked: only a solid with a kinematic body gets the
    // Pusher role.
    broadPhase_.FindPairs(
        proxies_, kBroadMargin, pushReach_, [this](uint32_t a, uint32_t b) { TestPair(a, b); },
        [this](uint32_t pusher) { dynamics_->MarkNear(*proxies_[pusher].body); });
    // found_ comes out in key order, so callbacks run in the order of the colliders' serials and
    // not in that of the search.
    pairs_.Finish(found_);
    for (const PairRecord& pair : found_)
    {
        // The contact point is taken now, before the step moves anything and while no callback can
        // have changed the slots.
        Entry& entry = entries_.emplace_back();
        entry.pair = pair;
        if (pair.kind == ContactKind::Collision)
            entry.point = ContactPoint(proxies_[pair.slotA].shape, proxies_[pair.slotB].shape);
    }
}

void PhysicsSystem::TestPair(uint32_t slotA, uint32_t slotB)
{
    const Proxy* a = &proxies_[slotA];
    const Proxy* b = &proxies_[slotB];
    // Equal bodies include two nulls, so two colliders without a body never make a contact.
    if (a->body == b->body || (a->body != nullptr && b->body != nullptr && JointTable::OneSkeleton(*a->body, *b->body)))
        return;
    ContactKind kind = a->trigger || b->trigger ? ContactKind::Trigger : ContactKind::Collision;
    float touch = kind == ContactKind::Trigger ? kTriggerTouchGap : kSolidTouchGap;
    float gap = Separation(a->shape, b->shape, touch + kKeepGap);
    // Up to touch the pair touches; within kKeepGap beyond that it is only near and keeps a
    // contact going; past that it goes unreported, which ends the contact.
    if (gap > touch + kKeepGap)
        return;
    // The lower serial goes first, so a pair has one key whichever way it was found: serials 9 and
    // 4 give 4 in the high half and 9 in the low. The slots swap too, to stay matched with the
    // key.
    if (a->serial > b->serial)
    {
        std::swap(a, b);
        std::swap(slotA, slotB);
    }
    pairs_.Report({PairKey(a->serial, b->serial), slotA, slotB, kind, gap <= touch});
}

void PhysicsSystem::PullBack()
{
    for (Rigidbody* body : bodies_)
        if (body->registered_ && !body->isKinematic_ && dynamics_->PullBack(*body))
            pulled_.push_back(body);
    // After all writes: a child body's stamp depends on its parent's pose.
    for (Rigidbody* body : pulled_)
    {
        dynamics_->AcceptPose(*body);
        // Without a static solid in the scene there is no bottom to measure from, and no body
        // counts as fallen.
        if (hasCourse_ && body->GetTransform().Position().y < courseBottom_ - kFallDepth)
            fallen_.push_back(body);
    }
    pulled_.clear();
}

void PhysicsSystem::RemoveFallen()
{
    // After the pull: deactivating removes bodies from the list walked above. A body
    // below a fallen one may have left with it.
    for (Rigidbody* body : fallen_)
        if (body->registered_)
            body->GetGameObject().SetActive(false);
    fallen_.clear();
}
} // namespace zr

namespace zr
{
void PhysicsSystem::Dispatch()
{
    for (size_t i = 0; i < entries_.size(); ++i)
    {
        // A copy, read by index: a callback that leads to ExpectCollider may move entries_ to new
        // storage.
        const Entry entry = entries_[i];
        const PairRecord& pair = entry.pair;
        uint32_t serialA = uint32_t(pair.key >> 32), serialB = uint32_t(pair.key);
        // First A's side hears of B, then B's of A. If a callback removes either collider, the
        // break drops whatever is left of this contact.
        for (int side = 0; side < 2; ++side)
        {
            uint32_t self = side == 0 ? pair.slotA : pair.slotB;
            uint32_t other = side == 0 ? pair.slotB : pair.slotA;
            if (!Live(pair.slotA, serialA) || !Live(pair.slotB, serialB))
                break;
            GameObject& object = proxies_[self].collider->GetGameObject();
            Deliver(object, entry, self, other);
            // Checked again because the calls just made may have emptied or reused the slot whose
            // body is read next.
            if (!Live(pair.slotA, serialA) || !Live(pair.slotB, serialB))
                break;
            // Like the collider's object, the object of its body (a parent) hears of it.
            if (Rigidbody* body = proxies_[self].body; body != nullptr && &body->GetGameObject() != &object)
                Deliver(body->GetGameObject(), entry, self, other);
        }
    }
    entries_.clear();
}

void PhysicsSystem::Deliver(GameObject& object, const Entry& entry, uint32_t self, uint32_t other)
{
    // Both slots are live on entry, as Dispatch has just checked, so these serials stand for the
    // right colliders.
    uint32_t selfSerial = proxies_[self].serial, otherSerial = proxies_[other].serial;
    // Index loop: a callback may add components; each call re-checks that both sides
    // are still in the world, since the previous call may have removed either.
    for (size_t i = 0; i < object.Components().size(); ++i)
    {
        if (!Live(self, selfSerial) || !Live(other, otherSerial))
            return;
        Component& component = *object.Components()[i];
        // Asked at each turn, so a component switched off by an earlier callback of this loop is
        // not called.
        if (!component.IsActiveAndEnabled())
            continue;
        // Fetched through the slot every time, since a callback may have made proxies_ grow and
        // move.
        Collider& otherCollider = *proxies_[other].collider;
        if (entry.pair.kind == ContactKind::Trigger)
        {
            component.OnTriggerEnter(otherCollider);
            continue;
        }
        Collision collision{&otherCollider, proxies_[other].body, entry.point};
        component.OnCollisionEnter(collision);
    }
}

// Refreshes each collider first, so the answer fits the transforms as they are now, not as of the
// last step. Triggers are included, and a gap of exactly zero counts as overlap.
void PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out)
{
    out.clear();
    WorldShape query = MakeSphere(center, radius);
    ScaleBulletShape(*queryShape_, ShapeKind::Sphere, glm::vec3(radius));
    query.hull = queryShape_.get();
    for (uint32_t slot = 0; slot < proxies_.size(); ++slot)
    {
        if (proxies_[slot].collider == nullptr)
            continue;
        RefreshShape(slot);
        const Proxy& proxy = proxies_[slot];
        if (proxy.shape.bounds.Overlaps(query.bounds) && Separation(query, proxy.shape, 0.0f) <= 0.0f)
            out.push_back(proxy.collider);
    }
    // Slots are reused, so their order depends on past removals; the creation index gives one that
    // does not.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->CreationIndex() < b->CreationIndex(); });
}
} // namespace zr
