// Registration follows OnEnable/OnDisable exactly, so a collider is in the physics
// world precisely while it is enabled on an active, living object.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PhysicsBackends.h"
#include "engine/physics/detail/PhysicsSystem.h"

#include <cmath>
#include <string>

namespace zr
{
namespace
{
uint64_t nextCreationIndex = 0;
}

Collider::Collider() : creationIndex_(nextCreationIndex++) {}

Collider::~Collider()
{
    // OnDisable always ran first when the World destroyed it; this covers a component
    // dropped without its World's help.
    if (slot_ != UINT32_MAX)
        if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
            system->RemoveCollider(*this);
}

// Made at load, also for a collider that starts disabled (a ragdoll's), so that enabling
// it in the middle of a level allocates nothing; the physics lists grow for it then too.
void Collider::Awake()
{
    if (!backend_)
        backend_ = std::make_unique<ColliderBackend>();
    GetWorld().GetSystem<PhysicsSystem>().ExpectCollider();
}

void Collider::OnEnable() { GetWorld().GetSystem<PhysicsSystem>().AddCollider(*this); }

void Collider::OnDisable()
{
    if (slot_ == UINT32_MAX)
        return;
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
        system->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger)
{
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    GeometryChanged();
}

void Collider::SetCenter(const glm::vec3& center)
{
    center_ = center;
    GeometryChanged();
}

Rigidbody* Collider::AttachedRigidbody() const
{
    auto* system = GetWorld().FindSystem<PhysicsSystem>();
    return system != nullptr ? system->BodyOf(*this) : nullptr;
}

void Collider::GeometryChanged()
{
    if (slot_ == UINT32_MAX)
        return;
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
        system->ColliderChanged(*this);
}

float Collider::CheckedLength(float value, const char* field) const
{
    if (!std::isfinite(value))
    {
        Log::Error(Path() + ": " + field + " must be a finite number; using 0");
        return 0.0f;
    }
    if (value < 0.0f)
    {
        Log::Error(Path() + ": " + field + " " + std::to_string(value) + " is negative; using " +
                   std::to_string(-value));
        return -value;
    }
    return value;
}

GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }

Transform& Collision::GetTransform() const { return collider->GetTransform(); }
} // namespace zr
