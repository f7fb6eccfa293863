// BulletReferenceDetector: trigger entries of moving spheres against static boxes found
// the way Bullet finds them with its default settings: dynamic AABB tree broadphase,
// default collision configuration and dispatcher (so sphere-box goes through the general
// convex solver), every AABB updated each pass. It sets the groups and masks that let a
// kinematic object meet a static one, and clears every manifold before each pass so an
// exit is seen at once. It is the yardstick the engine's own detection is measured and
// cross-checked against; the engine itself does not use it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zr
{
class BulletReferenceDetector
{
public:
    BulletReferenceDetector();
    ~BulletReferenceDetector();
    BulletReferenceDetector(const BulletReferenceDetector&) = delete;
    BulletReferenceDetector& operator=(const BulletReferenceDetector&) = delete;

    // Ids count up from 0 across both kinds, in the order of the calls.
    uint32_t AddMovingSphere(float radius, const glm::vec3& position);
    uint32_t AddStaticBox(const glm::vec3& halfExtents, const glm::vec3& position, const glm::quat& rotation);
    void MoveTo(uint32_t id, const glm::vec3& position);

    // One detection pass: the (sphere, box) id pairs that began touching, sorted.
    const std::vector<std::pair<uint32_t, uint32_t>>& Detect();

private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::vector<std::pair<uint32_t, uint32_t>> touching_, previous_, entries_;
};
} // namespace zr
