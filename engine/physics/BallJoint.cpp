// A joint only registers with the physics system; the system forms and breaks the
// Bullet constraint as its bodies come and go (see JointTable).
#include "engine/physics/BallJoint.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsSystem.h"

namespace zr
{
void BallJoint::OnEnable() { GetWorld().GetSystem<PhysicsSystem>().AddJoint(*this); }

void BallJoint::OnDisable()
{
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
        system->RemoveJoint(*this);
}

void BallJoint::SetConnectedBody(Ref<Rigidbody> body)
{
    connectedBody_ = std::move(body);
    Reform();
}

void BallJoint::SetAnchor(const glm::vec3& anchor)
{
    anchor_ = anchor;
    Reform();
}

void BallJoint::Reform()
{
    if (!IsActiveAndEnabled())
        return;
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
        system->JointChanged(*this);
}

void BallJoint::Describe(ComponentType<BallJoint>& type)
{
    type.Field("connectedBody", &BallJoint::connectedBody_).Optional();
    type.Field("anchor", &BallJoint::anchor_);
}
} // namespace zr
