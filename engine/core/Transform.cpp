/*
 * Stores an object's pose as local position, rotation and scale, and works out world values only
 * when they are read. World setters first convert into the parent's space, then write the local
 * field and call Touch(), which marks the subtree. Matrix reads go through Fresh(), which climbs
 * to the nearest fresh ancestor and rebuilds on the way back down. The Euler functions convert at
 * the edges, so degrees are never stored.
 */
#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace zr
{
// fmod keeps the sign of its input, so a negative angle needs one more turn: -90 stays -90 and
// then becomes 270, while 450 gives 90.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat QuatFromEuler(const glm::vec3& degrees)
{
    glm::vec3 r = glm::radians(degrees);
    // The matrix is Ry * Rx * Rz, so a vector meets z first. The arguments follow the axis order
    // in the function's name: y, x, z.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation)
{
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    // Round away float noise so that a written 90 does not read back 89.99999.
    for (int i = 0; i < 3; ++i)
    {
        float nearest = std::round(degrees[i] * 1e4f) / 1e4f;
        if (std::abs(nearest - degrees[i]) < 1e-4f)
            degrees[i] = nearest;
        // Wrapping follows the rounding: -0.00001 is first rounded to zero and stays there, where
        // wrapping it first would give almost 360.
        degrees[i] = WrapDegrees(degrees[i]);
    }
    return degrees;
}

void Transform::Touch()
{
    ++version_;
    MarkStale();
}

void Transform::MarkStale()
{
    if (stale_)
        return; // and so is everything below
    stale_ = true;
    ++worldMoves_;
    for (Transform* child : children_)
        child->MarkStale();
}

const Transform& Transform::Fresh() const
{
    if (!stale_)
        return *this;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ != nullptr)
    {
        const Transform& parent = parent_->Fresh();
        localToWorld_ = parent.localToWorld_ * local;
        // Rotation and scale are carried beside the matrix, so no reader has to take them apart
        // from it. The scale is a per-axis product that ignores the rotations between levels.
        rotation_ = glm::normalize(parent.rotation_ * localRotation_);
        lossyScale_ = parent.lossyScale_ * localScale_;
    }
    else
    {
        localToWorld_ = local;
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    stale_ = false;
    inverseStale_ = true;
    return *this;
}

const glm::mat4& Transform::LocalToWorld() const { return Fresh().localToWorld_; }

const glm::mat4& Transform::WorldToLocal() const
{
    // Fresh() has to run before the flag is read, because a rebuild is what sets inverseStale_.
    const Transform& fresh = Fresh();
    if (inverseStale_)
    {
        worldToLocal_ = glm::inverse(fresh.localToWorld_);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::Position() const
{
    // Needs only the parent's matrix, so reading the position leaves this transform's own cache as
    // it is.
    return parent_ != nullptr ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position)
{
    localPosition_ = parent_ != nullptr ? glm::vec3(parent_->WorldToLocal() * glm::vec4(position, 1.0f)) : position;
    Touch();
}

// A root's world rotation and scale are its local ones: answered without building the
// world matrix, which a moved root (a bullet each frame) would otherwise rebuild here.
glm::quat Transform::Rotation() const { return parent_ == nullptr ? localRotation_ : Fresh().rotation_; }

void Transform::SetRotation(const glm::quat& rotation)
{
    glm::quat world = glm::normalize(rotation);
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    localRotation_ = glm::normalize(rotation);
    Touch();
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const { return parent_ == nullptr ? localScale_ : Fresh().lossyScale_; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up)
{
    glm::vec3 direction = target - Position();
    if (glm::dot(direction, direction) < 1e-12f)
        return; // no direction to look along: keep the rotation
    direction = glm::normalize(direction);
    // A direction within about 0.8 degrees of the up axis gives no usable sideways axis, so +z
    // stands in as the hint. The default up meets this when looking straight up or down.
    glm::vec3 hint = std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    SetRotation(glm::quatLookAtLH(direction, hint));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees)
{
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // With the origin as point, +y as axis and 90 degrees, a position of (0, 0, 1) moves to (1, 0,
    // 0). The turn multiplies from the left, so the axis is read in world space.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    ZR_ASSERT(parent != this && (parent == nullptr || !parent->IsChildOf(*this)), "SetParent would make a cycle");
    if (parent == parent_)
        return;
    // The world pose must be read before parent_ changes, as afterwards the same calls would
    // answer for the new parent.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    if (parent_ != nullptr)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->children_.push_back(this);
    if (worldPositionStays)
    {
        SetPosition(position);
        SetRotation(rotation);
        localScale_ = parent_ != nullptr ? scale / parent_->LossyScale() : scale;
    }
    // Needed on both paths: it covers the direct write of localScale_, and when the local values
    // are kept it is the only mark that the world pose changed.
    Touch();
    GetGameObject().RefreshActive(parent_ == nullptr || parent_->GetGameObject().ActiveInHierarchy());
}

Transform& Transform::GetChild(int index) const
{
    ZR_ASSERT(index >= 0 && index < ChildCount(), "child index out of range on " + Path());
    return *children_[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // The first live child with the right name decides. For "Arm/Hand" the search goes on for
    // "Hand" below that one "Arm", and a second "Arm" beside it is not tried.
    for (Transform* child : children_)
        if (child->GetGameObject().IsAlive() && child->GetGameObject().Name() == head)
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* p = parent_; p != nullptr; p = p->parent_)
        if (p == &ancestor)
            return true;
    return false;
}
} // namespace zr
