// Transform: local position, rotation (a unit quaternion) and scale relative to the
// parent; world values are derived on read. Euler angles are degrees applied z, then x,
// then y, and read back each in [0, 360). `Forward()` is rotation × (0, 0, 1): levels run
// along +z, +y is up, and a yaw of +90 faces +x.
// World values are cached: a write marks the transform and everything below it stale,
// and a read recomputes only a stale chain, with the same arithmetic as a fresh walk
// up the parents. Invariant: a stale transform has only stale descendants. The inverse
// (WorldToLocal) is kept too, taken on first use after each recomputation. A root answers
// its rotation and scale from its local fields, the very values its cache would hold.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace zr
{
class Transform final : public Component
{
    ZR_COMPONENT(Transform)
public:
    // World space.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    // Parent space.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position)
    {
        localPosition_ = position;
        Touch();
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale)
    {
        localScale_ = scale;
        Touch();
    }

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Turns so that Forward() points at `target`, with `up` as the up hint.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    // Rotates position and orientation about the world point by `degrees` around `axis`.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    Transform* Parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return int(children_.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Child by name, or a '/'-separated path of names below this transform; nullptr if absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Counts every write of the local pose; physics uses it to see moved colliders.
    uint32_t Version() const { return version_; }
    // Counts the times the world pose was marked stale (a write of this transform or of
    // a parent, a re-parenting), read fresh: the next such write marks it again, so two
    // equal counts mean the world pose has not changed in between.
    uint64_t WorldMoves() const { return Fresh().worldMoves_; }

private:
    friend class World;
    void Touch();
    void MarkStale();
    const Transform& Fresh() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t version_ = 0;
    // The world cache, valid while !stale_.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f}; // valid while !stale_ && !inverseStale_
    mutable uint64_t worldMoves_ = 0;      // marks of stale_ on a fresh transform
    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
};

// Euler helpers shared by everything that turns things: z, then x, then y.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation); // each angle in [0, 360)
float WrapDegrees(float degrees);                   // into [0, 360)
} // namespace zr
