// Rigidbody: makes its object, with every collider on it and below it (up to the next
// body), one rigid body. A dynamic body is moved by the simulation and its pose written
// back into the transform each physics step; a kinematic body follows its transform and
// pushes dynamic bodies out of its way. Every property can be read and written at any
// time: writes are applied in the next physics step, reads return the last written or
// simulated value. Velocities are world space; angular velocity is radians per second.
// A kinematic body is moved only by its transform: its velocities are kept as written
// but do not move it. One object carries at most one body; a second is refused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

#include <memory>

namespace zr
{
struct BodyBackend;

enum class ForceMode
{
    Force,         // mass x length / s², spread over the next step
    Acceleration,  // length / s², over the next step, whatever the mass
    Impulse,       // mass x length / s, at once
    VelocityChange // length / s, at once, whatever the mass
};

class Rigidbody final : public Component
{
    ZR_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    // Becoming kinematic clears the velocities: released again, the body starts at rest.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Resists rolling and spinning on whatever the body touches, so that a round body on
    // the ground comes to a stop: the largest torque per unit of contact force, in units
    // of length (0, the default, lets it roll freely).
    float RollingFriction() const { return rollingFriction_; }
    void SetRollingFriction(float length);
    // Frames between the body's steps: 1 (the default) steps it every frame. With n > 1
    // the physics may step it once every n frames by n frames' time, its pose in between
    // blended from one step to the next (colliders follow it every frame). Bodies of one
    // skeleton step together, at the slowest rate all of them allow. They are stepped
    // every frame while one of them touches a moving body not of the skeleton, or moves
    // fast near a static solid, and for a few frames after any write to one of them.
    // 1 to kMaxStepInterval; another value is refused with an error.
    static constexpr int kMaxStepInterval = 4;
    int StepInterval() const { return stepInterval_; }
    void SetStepInterval(int frames);

    const glm::vec3& Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity);
    const glm::vec3& AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Kinematic bodies ignore forces, as they ignore velocities.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // True from OnEnable to OnDisable: the body's colliders move with it.
    bool IsInWorld() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ComponentType<Rigidbody>& type);

private:
    friend class PhysicsSystem;
    friend class DynamicsWorld;
    friend class JointTable;
    friend class StepRates;

    void MarkState();
    void MarkVelocity();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float rollingFriction_ = 0.0f;
    int stepInterval_ = 1;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f}; // applied over the next step, then cleared
    bool registered_ = false;
    bool listed_ = false; // in the physics system's list and Bullet's world (parked when not registered)
    std::unique_ptr<BodyBackend> backend_; // kept across enable cycles (pooled objects)
};
} // namespace zr
