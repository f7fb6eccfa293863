// BallJoint: pins a point of this object's body to the same point of `connectedBody`
// (or to a fixed point of the world when it is empty), leaving every rotation free, as
// ragdoll shoulders and hips need. `anchor` is in this object's space; the connected
// side's anchor is where that point was when the joint formed. The two bodies, and any
// two bodies linked through a chain of joints, never collide with or report each other.
// The joint forms in the first physics step in which this object has an enabled
// Rigidbody (and the connected body is enabled), and breaks when either leaves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace zr
{
class Rigidbody;

class BallJoint final : public Component
{
    ZR_COMPONENT(BallJoint)
public:
    const Ref<Rigidbody>& ConnectedBody() const { return connectedBody_; }
    void SetConnectedBody(Ref<Rigidbody> body);
    const glm::vec3& Anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& anchor);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ComponentType<BallJoint>& type);

private:
    void Reform();

    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
};
} // namespace zr
