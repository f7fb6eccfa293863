// Enemy: a figure standing in the level, tagged "Enemy". It is bigger the more health it
// has, turns to face a near rig, loses health to bullets and, once less than `kDeadBelow`
// health is left (or a blast reaches it), dies as a ragdoll thrown away from the shot or
// blast and counts one kill in the level's EnemyCount.
// Invariants: alive while CurrentHealth > 0; a dead enemy has CurrentHealth 0, both
// living colliders off, its animator disabled and its ragdoll live, and is counted once.
// The ragdoll rests (bone bodies kinematic without gravity, bone colliders off) until
// death, as the template stores it, and again once the thrown body has landed.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace zr
{
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
class SkinnedMeshRenderer;
} // namespace zr

namespace game
{
class Bullet;
class EnemyHealthbar;

class Enemy final : public zr::Component
{
    ZR_COMPONENT(Enemy)
public:
    float CurrentHealth = 0.0f;
    bool IsAlive = true;

    // A blast at `boomPoint` kills the enemy at once, whatever its health.
    void BoomDamage(glm::vec3 boomPoint);
    // Switches the living enemy off (colliders, animator); only the first call acts.
    void Death();
    // Hands the body to the ragdoll and throws it away from `forcePos`.
    void EnableRagdoll(glm::vec3 forcePos);
    void DisableRagdoll();
    void AttackPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(zr::Collider& other) override;

    static void Describe(zr::ComponentType<Enemy>& type);

private:
    void TurnToward(const glm::vec3& target);
    void TakeHit(Bullet& bullet);
    // The death shared by a killing hit and a blast: bar away, body off, death material,
    // ragdoll thrown, one kill counted.
    void Kill(const glm::vec3& forcePos);
    // Runs on the dead enemy until its ragdoll is put at rest.
    zr::Routine RestWhenLanded();
    bool RagdollSlow() const;

    int32_t _health = 10;
    zr::Ref<EnemyHealthbar> _healthbar;
    zr::Ref<zr::ParticleSystem> _hitFX;
    zr::Ref<zr::SkinnedMeshRenderer> _skinnedMesh;
    zr::MaterialPtr _deathMaterial = std::make_shared<zr::Material>();
    zr::Ref<zr::Animator> _animator;
    zr::Ref<zr::Collider> _lifeCollider;
    zr::Ref<zr::Collider> _enemyCollider;
    std::vector<zr::Ref<zr::Rigidbody>> _ragdollRb;
    std::vector<zr::Ref<zr::Collider>> _colliderRb;
    zr::Ref<zr::Rigidbody> _mainRb;
};
} // namespace game
