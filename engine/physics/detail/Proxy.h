// Proxy: the physics system's record of one registered collider: which body it moves
// with, its placed shape, and the stamps that tell whether its transform moved since.
// Slots are reused; `serial` is unique per registration, so a pair or an event that
// names an old serial never matches a collider that came after it.
#pragma once

#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>

namespace zr
{
class Collider;
class Rigidbody;
class Transform;

// Which side of a push through Bullet a solid is on: a kinematic body's (it must be in
// Bullet's broadphase while a dynamic one may reach it) or a dynamic body's.
enum class ReachRole : uint8_t
{
    None,
    Pusher,
    Pushed
};

struct Proxy
{
    Collider* collider = nullptr;             // nullptr: free slot
    const Transform* transform = nullptr;     // the collider object's, cached
    Rigidbody* body = nullptr;                // the body it moves with, nullptr when static
    const Transform* bodyTransform = nullptr; // the body's object's, while `body` is set
    uint32_t serial = 0;
    uint64_t stamp = 0;         // pose stamp of the object when `shape` was placed
    uint64_t bodyPathStamp = 0; // pose stamp of the path from the object up to the body
    uint64_t parentChain = 0;   // ParentChain() when the body was last looked for
    glm::vec3 lossyScale{1.0f};
    ColliderGeometry geometry;
    WorldShape shape;
    bool trigger = false;
    bool attachDirty = true;   // body to be found again at the next step
    bool geometryDirty = true; // fields or trigger flag changed
    bool asStatic = false;     // its collider is a static solid of the dynamics world
    uint8_t pending = 0;       // ProxyChange bits not yet passed on to the dynamics
    ReachRole role = ReachRole::None;
    bool synced = false; // placed in an earlier physics step: `syncedCenter` holds
    float reach = 0.0f;  // how far it may travel in the coming step, units
    glm::vec3 syncedCenter{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What changed in a proxy since the dynamics last saw it.
enum ProxyChange : uint8_t
{
    kProxyMoved = 1,
    kProxyReshaped = 2, // size, scale, kind, trigger flag or body
};
} // namespace zr
