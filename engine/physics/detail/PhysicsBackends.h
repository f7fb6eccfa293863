// The Bullet objects behind a collider and a body. Components own them (through an
// opaque pointer) so that a pooled object that is disabled and enabled again reuses them
// instead of allocating. Internal to engine/physics: it includes Bullet.
#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/StepRates.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace zr
{
class Rigidbody;

struct ColliderBackend
{
    std::unique_ptr<btConvexShape> shape; // unit size, sized by local scaling
    ShapeKind kind = ShapeKind::Sphere;
    Axis axis = Axis::Y;
    btCollisionObject object; // the collider as a static solid of the dynamics world
    bool inWorld = false;
};

struct BodyBackend
{
    // Units per second and radians per second below which a body may fall asleep.
    // Bullet's defaults (0.8 m/s, 1 rad/s) would stop a slowly gliding body after 2 s.
    static constexpr float kSleepSpeed = 0.05f;

    BodyBackend()
    {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &empty, btVector3(0, 0, 0));
        body = std::make_unique<btRigidBody>(info);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY); // gravity is set per body
        body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    }

    // Read for every body in every step: kept together, ahead of Bullet's objects.
    const Transform* transform = nullptr; // the body object's, cached: it never changes
    uint64_t stamp = 0;                   // pose stamp of the transform when last synced
    bool stateDirty = true;
    bool shapeDirty = true;
    bool velocityDirty = true;
    bool poseReset = true; // next pose is a teleport, not a motion
    bool moving = false;   // kinematic, `from` -> `to` this step
    bool inWorld = false;
    bool withdrawn = false;   // in Bullet's list of objects, but not in its broadphase
    bool nearDynamic = false; // a dynamic body may reach it in the coming step
    bool admitted = false;    // listed among the kinematic bodies in the broadphase
    bool dynamicInWorld = false;
    bool addedDynamic = false; // the kind Bullet filed it under when it was added
    bool ahead = false;        // Bullet's frame is ahead of the transform's (a lower rate)
    bool touched = false;      // moved, pushed or given a velocity this frame
    float blend = 0.0f;        // of the way from stepFrom to Bullet's frame, shown now
    int depth = 0;             // parents are pulled back before children
    size_t listIndex = 0;      // its place in the physics system's list of bodies
    int solidCount = 0;
    int group = 0, mask = 0; // its collision filter, kept while withdrawn
    int proxyId = -1;        // Bullet's id of its first broadphase entry
    btTransform from, to;    // kinematic motion of the coming step; `to` its last pose

    btCompoundShape compound{false}; // solid colliders of the body, in the body frame
    btEmptyShape empty;              // shape of a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<uint32_t> slots;  // proxies attached to this body
    glm::vec3 centerOfMass{0.0f}; // offset of the body frame, world-scaled, object axes

    // A lower step rate (see StepRates).
    RateGroup rate;            // its own, when it is in no skeleton
    btTransform stepFrom;      // Bullet's frame before the step ahead
    btVector3 gravity;         // its own, while a step ahead scales it
    int savedState = 0;        // its activation state while a frame passes it by
    int stepFactor = 1;        // frames the coming step covers
    btVector3 extent{0, 0, 0}; // half the size of its colliders' bounds, in the body frame
    btVector3 offset{0, 0, 0}; // the centre of those bounds in the body frame
    btScalar radius = 0;       // of a sphere about the body frame around its colliders
    int countedIn = -1;        // the joint table's generation it was counted in
    bool passed = false;       // no step for it this frame
};

// The simulated frame of a body: its object's pose moved to the centre of mass.
inline btTransform BodyFrame(const BodyBackend& b)
{
    glm::quat rotation = b.transform->Rotation();
    return ToBt(b.transform->Position() + rotation * b.centerOfMass, rotation);
}
} // namespace zr
