// ColliderGeometry: a collider's shape in its own object's space, before the object's
// scale. Every collider kind reduces to one of these five convex solids; the physics
// system scales and places it from the transform each time the transform moves.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace zr
{
enum class ShapeKind : uint8_t
{
    Sphere,
    Box,
    Capsule,
    Cylinder,
    Cone
};

// Long axis of capsules, cylinders and cones, in the object's own space.
enum class Axis : int32_t
{
    X,
    Y,
    Z
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Axis>
{
    static constexpr std::array<std::string_view, 3> names{"X", "Y", "Z"};
};

struct ColliderGeometry
{
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f}; // Box
    float radius = 0.5f;         // Sphere, Capsule, Cylinder, Cone
    float halfHeight = 0.5f;     // Capsule (caps included), Cylinder, Cone, along `axis`
    Axis axis = Axis::Y;
};
} // namespace zr
