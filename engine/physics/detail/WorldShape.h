// WorldShape: a collider's shape placed and scaled in world space, in the form the exact
// overlap tests use: sphere (centre, radius), box (centre, axes, half extents), capsule
// (segment, radius). Cylinders and cones are tested through their Bullet shape (`hull`),
// whose scaling the physics system keeps in step with the transform.
#pragma once

#include "engine/physics/ColliderGeometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btConvexShape;

namespace zr
{
struct Aabb
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const
    {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

struct WorldShape
{
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat3 axes{1.0f};                // box axes (columns), from `rotation`
    glm::vec3 halfExtents{0.0f};         // box
    glm::vec3 p0{0.0f}, p1{0.0f};        // capsule segment; both equal `center` for a sphere
    float radius = 0.0f;                 // sphere, capsule
    const btConvexShape* hull = nullptr; // Bullet's shape of the same solid, when one exists
    Aabb bounds;
};

// World pose and lossy scale of the object that carries a collider.
struct ObjectPose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Places `geometry` at `pose` into `shape` (written in place: it is rewritten for every
// moved collider each step). Cylinders and cones get only centre and rotation here;
// their `hull` and bounds come from the Bullet shape. `hull` is left as it was.
void PlaceShape(const ColliderGeometry& geometry, const ObjectPose& pose, WorldShape& shape);

// Scale applied to the Bullet shape of `geometry` so that it matches PlaceShape.
glm::vec3 BulletScaling(const ColliderGeometry& geometry, const glm::vec3& lossyScale);

WorldShape MakeSphere(const glm::vec3& center, float radius);
void PlaceSphere(const glm::vec3& center, float radius, WorldShape& shape);
} // namespace zr
