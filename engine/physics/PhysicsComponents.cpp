// The physics module's classes for scene files; Collider is abstract, named only in
// references.
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace zr
{
void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    registry.Register<Collider>(); // abstract: scene files name it in references
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<Rigidbody>();
    registry.Register<BallJoint>();
}
} // namespace zr
