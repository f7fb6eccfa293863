// Collider: the base of the shapes that take part in physics. While it is enabled on an
// active object it is in the physics world; OnDisable (also on deactivation and destroy)
// takes it out at once, so it reports nothing more. A collider belongs to the first
// enabled Rigidbody on its object or a parent; without one it is static.
// A trigger reports entries but never pushes anything; a solid collider reports
// collisions and, when a body is involved, is simulated by the dynamics. A contact is
// reported to the components of the collider's object and, when its body sits on a
// parent, to those of the body's object too; only enabled components hear of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ColliderGeometry.h"

#include <cstdint>
#include <memory>

namespace zr
{
class Rigidbody;
struct ColliderBackend;

class Collider : public Component
{
    ZR_COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    // Takes effect in the next physics step.
    void SetTrigger(bool trigger);
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* AttachedRigidbody() const;
    // The shape in the object's space, sizes checked (never negative or NaN).
    virtual ColliderGeometry Geometry() const = 0;
    // Creation order of colliders: queries return colliders sorted by it.
    uint64_t CreationIndex() const { return creationIndex_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(ComponentType<T>& type)
    {
        type.Field("isTrigger", &Collider::isTrigger_);
        type.Field("center", &Collider::center_);
    }

protected:
    // Subclasses call this when a size field changes at run time.
    void GeometryChanged();
    // Clamps a scene-file length to a finite value >= 0, logging what was wrong.
    float CheckedLength(float value, const char* field) const;

private:
    friend class PhysicsSystem;
    friend class DynamicsWorld;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    uint64_t creationIndex_ = 0;
    uint32_t slot_ = UINT32_MAX;               // proxy slot while registered
    std::unique_ptr<ColliderBackend> backend_; // kept across enable cycles (pooled objects)
};
} // namespace zr
