// Setters only record; the physics step applies them, so a body can be configured in
// any order within a frame (kinematic flag, then velocity, or the other way round).
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsBackends.h"
#include "engine/physics/detail/PhysicsSystem.h"

#include <cmath>
#include <string>

namespace zr
{
namespace
{
// Holds a body's settings and motion until the physics step reads them. A setter that takes a
// number or vector rejects a bad value with a logged error and keeps the old one; an accepted
// write lands in a field and raises one of two flags on the backend, state or velocity. Forces
// take two routes: some gather in pendingForce_, others change velocity_ directly. Enabling and
// disabling hand the body to PhysicsSystem and take it back.
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ValidMass(float mass) { return std::isfinite(mass) && mass > 0.0f; }
} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // A disabled body can still be listed, so either flag means the system may hold a pointer to
    // this object that must be dropped before it dies.
    if (registered_ || listed_)
        if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
            system->ForgetBody(*this);
}

void Rigidbody::OnEnable()
{
    // Describe binds mass_ directly, so a value from a scene file has not passed SetMass; AddForce
    // divides by it.
    if (!ValidMass(mass_))
    {
        Log::Error(Path() + ": mass must be a finite number above 0, got " + std::to_string(mass_) + "; using 1");
        mass_ = 1.0f;
    }
    GetWorld().GetSystem<PhysicsSystem>().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (!registered_)
        return;
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>())
        system->RemoveBody(*this);
}

void Rigidbody::MarkState()
{
    // Before a backend exists there is nothing to flag; the written value simply waits in its
    // field.
    if (backend_)
        backend_->stateDirty = true;
}

void Rigidbody::MarkVelocity()
{
    if (backend_)
        backend_->velocityDirty = true;
}

void Rigidbody::SetMass(float mass)
{
    if (!ValidMass(mass))
    {
        Log::Error(Path() + ": mass must be a finite number above 0, got " + std::to_string(mass) + "; unchanged");
        return;
    }
    mass_ = mass;
    MarkState();
}

void Rigidbody::SetKinematic(bool kinematic)
{
    // Repeating the current value must not reach the clearing below, or it would wipe velocities
    // and gathered force.
    if (kinematic == isKinematic_)
        return;
    isKinematic_ = kinematic;
    if (kinematic)
    {
        // Simulation stops: a later release starts from rest unless a velocity is set.
        velocity_ = angularVelocity_ = glm::vec3(0.0f);
        pendingForce_ = glm::vec3(0.0f);
    }
    MarkState();
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (useGravity == useGravity_)
        return;
    useGravity_ = useGravity;
    MarkState();
}

void Rigidbody::SetRollingFriction(float length)
{
    if (!(std::isfinite(length) && length >= 0.0f))
    {
        Log::Error(Path() + ": rolling friction must be a finite length of at least 0, got " + std::to_string(length) +
                   "; unchanged");
        return;
    }
    if (length == rollingFriction_)
        return;
    rollingFriction_ = length;
    MarkState();
}

void Rigidbody::SetStepInterval(int frames)
{
    if (frames < 1 || frames > kMaxStepInterval)
    {
        Log::Error(Path() + ": step interval must be 1 to " + std::to_string(kMaxStepInterval) + " frames, got " +
                   std::to_string(frames) + "; unchanged");
        return;
    }
    // Stored without comparing to the old value, so even an equal interval raises the velocity
    // flag.
    stepInterval_ = frames;
    MarkVelocity(); // a body stepped ahead of its pose is brought back to it
}
} // namespace zr

namespace zr
{
void Rigidbody::SetVelocity(const glm::vec3& velocity)
{
    if (!IsFinite(velocity))
    {
        Log::Error(Path() + ": velocity must be finite; unchanged");
        return;
    }
    velocity_ = velocity;
    MarkVelocity();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond)
{
    if (!IsFinite(radiansPerSecond))
    {
        Log::Error(Path() + ": angular velocity must be finite; unchanged");
        return;
    }
    angularVelocity_ = radiansPerSecond;
    MarkVelocity();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (!IsFinite(force))
    {
        Log::Error(Path() + ": force must be finite; ignored");
        return;
    }
    if (isKinematic_)
        return;
    switch (mode)
    {
    // Force and Acceleration return without marking velocity, since velocity_ is unchanged. With
    // mass 2, an acceleration of 3 adds 6 to the pending force, while an impulse of 6 adds 3 to
    // the velocity. The mass used is the one at the time of the call.
    case ForceMode::Force: pendingForce_ += force; return;
    case ForceMode::Acceleration: pendingForce_ += force * mass_; return;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
    }
    MarkVelocity();
}

void Rigidbody::Describe(ComponentType<Rigidbody>& type)
{
    type.Field("mass", &Rigidbody::mass_);
    type.Field("isKinematic", &Rigidbody::isKinematic_);
    type.Field("useGravity", &Rigidbody::useGravity_);
}
} // namespace zr
