// Collision: what a component learns when its collider begins touching a solid collider.
// Everything in it refers to the other side of the contact; it is valid only during the
// OnCollisionEnter call that receives it.
#pragma once

#include <glm/glm.hpp>

namespace zr
{
class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision
{
    Collider* collider = nullptr;   // the other collider (never null inside the callback)
    Rigidbody* rigidbody = nullptr; // the other collider's body, or nullptr for a static one
    glm::vec3 point{0.0f};          // where the two touch, world space

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
};
} // namespace zr
