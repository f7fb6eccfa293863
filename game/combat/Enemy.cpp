// Enemy: size from health, idle pick, turn toward a near rig, bullet hits, the kill.
// Invariants: the hit handler despawns every bullet it sees, at once; CurrentHealth is
// set to exactly 0 by every death, and a death is counted in EnemyCount exactly once
// (a blast that reaches the dead enemy again through its second collider changes
// nothing). The ragdoll's thrown body never gets a non-finite velocity.
#include "game/combat/Enemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Angle.h"
#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ObjectPool.h"
#include "game/audio/GameSounds.h"
#include "game/combat/Bullet.h"
#include "game/combat/EnemyHealthbar.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
constexpr float kTurnRangeSquared = 1000.0f;        // about 31.6 units: nearer rigs are faced
constexpr float kTurnFactor = 0.1f;                 // of the remaining angle, per frame
constexpr float kDeadBelow = 0.1f;                  // less health than this counts as none
constexpr float kHealthPerSize = 100.0f;            // health that adds the figure's own size again
constexpr float kThrowSpeed = 25.0f;                // away from the shot or blast
constexpr glm::vec3 kThrowKick{0.0f, 20.0f, 12.0f}; // up and on along the level
// A thrown ragdoll is put at rest (DisableRagdoll) once every bone has stayed slower than
// kRestSpeed for kRestHold, or kRestAfter after the death unless it is still falling:
// from then on it costs the physics nothing. One that falls off the course is removed
// by the physics below it. The bones resist rolling on the ground as a limb does, so a
// head or forearm lying there stops instead of rolling on until kRestAfter.
constexpr float kRestSpeed = 0.5f;           // units per second
constexpr float kRestHold = 0.25f;           // seconds
constexpr float kRestAfter = 4.0f;           // seconds after the death
constexpr float kFallingSpeed = 2.0f;        // units per second downward: still in the air
constexpr float kBoneRollingFriction = 0.1f; // units of length: torque per unit of contact force
// A thrown ragdoll is stepped every second frame, by two frames' time, its pose blended in
// between (the physics keeps it to every frame while it touches anything moving): the
// same fall and slide at about half the cost.
constexpr int kRagdollStepInterval = 2; // frames
constexpr int kFirstIdle = 1;
constexpr int kIdleCount = 5;
} // namespace

void Enemy::Awake() { IsAlive = true; }

void Enemy::Start()
{
    ZR_ASSERT(_health > 0, "an enemy's _health must be positive: " + Path());
    CurrentHealth = float(_health);
    _healthbar->UpdateValue(CurrentHealth / CurrentHealth, CurrentHealth);
    zr::Transform& transform = GetTransform();
    transform.SetLocalScale(transform.LocalScale() * (1.0f + CurrentHealth / kHealthPerSize));
    _animator->SetInteger("Idle", zr::Random::Current().Range(kFirstIdle, kFirstIdle + kIdleCount));
}

void Enemy::Update()
{
    if (!(CurrentHealth > 0.0f))
        return;
    glm::vec3 rig = Player::Instance->GetTransform().Position();
    glm::vec3 offset = rig - GetTransform().Position();
    if (glm::dot(offset, offset) >= kTurnRangeSquared)
        return;
    TurnToward(rig);
}

void Enemy::TurnToward(const glm::vec3& target)
{
    zr::Transform& transform = GetTransform();
    glm::vec3 offset = target - transform.Position();
    if (offset.x == 0.0f && offset.z == 0.0f)
        return; // straight above or below: no heading to turn to
    float targetYaw = glm::degrees(std::atan2(offset.x, offset.z));
    glm::vec3 angles = transform.EulerAngles();
    angles.y = zr::Angle::TurnedToward(angles.y, targetYaw, kTurnFactor);
    transform.SetEulerAngles(angles);
}

void Enemy::OnTriggerEnter(zr::Collider& other)
{
    if (!other.GetGameObject().CompareTag("Bullet"))
        return;
    Bullet* bullet = other.GetComponent<Bullet>();
    ZR_ASSERT(bullet != nullptr, "an object tagged \"Bullet\" needs a Bullet: " + other.GetGameObject().Path());
    TakeHit(*bullet);
}

void Enemy::TakeHit(Bullet& bullet)
{
    glm::vec3 hitPoint = bullet.GetTransform().Position();
    if (_hitFX)
    {
        _hitFX->GetTransform().SetPosition(hitPoint);
        _hitFX->Play();
    }
    float damage = bullet.Damage;
    CurrentHealth -= damage;
    if (CurrentHealth < kDeadBelow)
    {
        CurrentHealth = 0.0f;
        Kill(hitPoint);
    }
    else
    {
        _healthbar->UpdateValue(CurrentHealth / float(_health), CurrentHealth);
        _healthbar->ShowDamage(damage);
        _animator->Play("Damage");
        game::GameSounds::Play(game::Sound::EnemyHit, GetGameObject());
    }
    zr::ObjectPool::Despawn(bullet.GetGameObject());
}

void Enemy::BoomDamage(glm::vec3 boomPoint)
{
    if (!IsAlive)
        return;
    CurrentHealth = 0.0f;
    _healthbar->UpdateValue(0.0f / float(_health), 0.0f);
    Kill(boomPoint);
}

void Enemy::Kill(const glm::vec3& forcePos)
{
    _healthbar->HideHealthbar();
    Death();
    _skinnedMesh->SetSharedMaterial(_deathMaterial);
    EnableRagdoll(forcePos);
    game::GameSounds::Play(game::Sound::EnemyDeath, GetGameObject());
    GameController::Instance->EnemyCount += 1;
}

void Enemy::Death()
{
    if (!IsAlive)
        return;
    IsAlive = false;
    _lifeCollider->SetEnabled(false);
    _enemyCollider->SetEnabled(false);
    _animator->SetEnabled(false);
}

void Enemy::EnableRagdoll(glm::vec3 forcePos)
{
    for (const zr::Ref<zr::Collider>& collider : _colliderRb)
        collider->SetEnabled(true);
    for (const zr::Ref<zr::Rigidbody>& body : _ragdollRb)
    {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetRollingFriction(kBoneRollingFriction);
        body->SetStepInterval(kRagdollStepInterval);
    }
    glm::vec3 away = _mainRb->GetTransform().Position() - forcePos;
    float lengthSquared = glm::dot(away, away);
    // A force point on the body itself gives no direction: only the kick is left.
    glm::vec3 unit = lengthSquared > 1e-12f ? away / std::sqrt(lengthSquared) : glm::vec3(0.0f);
    _mainRb->SetVelocity(unit * kThrowSpeed + kThrowKick);
    StartRoutine(RestWhenLanded());
}

bool Enemy::RagdollSlow() const
{
    for (const zr::Ref<zr::Rigidbody>& body : _ragdollRb)
        if (glm::dot(body->Velocity(), body->Velocity()) >= kRestSpeed * kRestSpeed)
            return false;
    return true;
}

zr::Routine Enemy::RestWhenLanded()
{
    float sinceDeath = 0.0f, slowFor = 0.0f;
    for (;;)
    {
        co_await zr::NextFrame{};
        if (!_mainRb->IsInWorld())
            co_return; // fallen off the course and removed
        float step = zr::Time::DeltaTime();
        sinceDeath += step;
        slowFor = RagdollSlow() ? slowFor + step : 0.0f;
        bool falling = _mainRb->Velocity().y < -kFallingSpeed;
        if (slowFor >= kRestHold || (sinceDeath >= kRestAfter && !falling))
            break;
    }
    DisableRagdoll();
}

void Enemy::DisableRagdoll()
{
    for (const zr::Ref<zr::Collider>& collider : _colliderRb)
        collider->SetEnabled(false);
    for (const zr::Ref<zr::Rigidbody>& body : _ragdollRb)
    {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
}

void Enemy::AttackPlayer() { _animator->Play("Attack"); }

void Enemy::Describe(zr::ComponentType<Enemy>& type)
{
    type.Field("_health", &Enemy::_health).AtLeast(1); // Start asserts a positive health
    type.Field("_healthbar", &Enemy::_healthbar);
    type.Field("_hitFX", &Enemy::_hitFX).Optional();
    type.Field("_skinnedMesh", &Enemy::_skinnedMesh);
    type.Field("_deathMaterial", &Enemy::_deathMaterial);
    type.Field("_animator", &Enemy::_animator);
    type.Field("_lifeCollider", &Enemy::_lifeCollider);
    type.Field("_enemyCollider", &Enemy::_enemyCollider);
    type.Field("_ragdollRb", &Enemy::_ragdollRb);
    type.Field("_colliderRb", &Enemy::_colliderRb);
    type.Field("_mainRb", &Enemy::_mainRb);
    type.Method<&Enemy::AttackPlayer>("AttackPlayer");
    type.Method<&Enemy::Death>("Death");
    type.Method<&Enemy::DisableRagdoll>("DisableRagdoll");
}
} // namespace game
