// Bullet: launch, straight flight, range end, knock-back of "Props", ricochet and Boom.
// Invariants: while `_startMoving` the bullet moves by exactly forward × frame time ×
// `_currentBulletSpeed` each frame and is tested once against its range, squared, with
// no square root and nothing allocated; every flight ends in a despawn to the pool,
// whose timers keep the earliest of several pending despawns.
#include "game/combat/Bullet.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectPool.h"
#include "game/tween/LerpFunctions.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game
{
namespace
{
constexpr float kSpreadDegrees = 5.0f; // pellet turn, either way
constexpr float kShrinkTime = 0.1f;    // range end: scale to zero over this
constexpr float kExpiredDespawnDelay = 0.15f;
constexpr float kKnockSpeed = 15.0f; // "Props" pushed away from the bullet
constexpr glm::vec3 kKnockLift{0.0f, 4.0f, 0.0f};
constexpr float kRicochetSpeedFactor = 0.6f;
constexpr float kRicochetDespawnDelay = 4.0f;
constexpr float kBoomDespawnDelay = 2.0f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Turns `transform` about the world vertical: the yaw is applied last (z, x, then y), so
// this adds to the yaw and leaves pitch and roll as they are.
void AddWorldYaw(zr::Transform& transform, float degrees)
{
    glm::quat turn = glm::angleAxis(glm::radians(degrees), kWorldUp);
    transform.SetRotation(glm::normalize(turn * transform.Rotation()));
}
} // namespace

void Bullet::InitBullet(float damage, int32_t num, float speedFactor)
{
    zr::Transform& transform = GetTransform();
    _collider->SetEnabled(true);
    _startMoving = true;
    _startPoint = transform.Position();
    Damage = damage;
    _currentBulletSpeed = _bulletSpeed * speedFactor;
    if (num >= 1)
        AddWorldYaw(transform, zr::Random::Current().Range(-kSpreadDegrees, kSpreadDegrees));
}

void Bullet::Update()
{
    if (!_startMoving)
        return;
    zr::Transform& transform = GetTransform();
    float deltaTime = GetWorld().Clock().deltaTime;
    glm::vec3 position = transform.Position() + transform.Forward() * deltaTime * _currentBulletSpeed;
    transform.SetPosition(position);
    glm::vec3 travelled = position - _startPoint;
    if (glm::dot(travelled, travelled) > _liveDistance * _liveDistance)
        Expire();
}

void Bullet::Expire()
{
    _startMoving = false;
    StartRoutine(LerpFunctions::LocalScale(GetTransform(), glm::vec3(0.0f), kShrinkTime));
    zr::ObjectPool::Despawn(GetGameObject(), kExpiredDespawnDelay);
}

void Bullet::OnCollisionEnter(zr::Collision& collision)
{
    zr::GameObject& hit = collision.GetGameObject();
    if (!hit.CompareTag("Props"))
        return;
    ZR_ASSERT(collision.rigidbody != nullptr, "a \"Props\" object needs a Rigidbody: " + hit.Path());
    KnockAway(*collision.rigidbody, hit.GetTransform().Position());
    zr::ObjectPool::Despawn(GetGameObject());
}

void Bullet::KnockAway(zr::Rigidbody& body, const glm::vec3& objectPosition) const
{
    glm::vec3 away = objectPosition - GetTransform().Position();
    float lengthSquared = glm::dot(away, away);
    // Centres that coincide give no direction; the bullet's own heading is the natural
    // "away" and keeps NaN out of the body.
    glm::vec3 unit = lengthSquared > 1e-12f ? away / std::sqrt(lengthSquared) : GetTransform().Forward();
    body.SetVelocity(unit * kKnockSpeed + kKnockLift);
}

void Bullet::ObstacleRicochet()
{
    zr::Random& random = zr::Random::Current();
    int side = random.Range(0, 2);
    int yaw = side == 1 ? random.Range(200, 240) : random.Range(110, 150);
    GetTransform().SetEulerAngles(glm::vec3(0.0f, float(yaw), 0.0f));
    _currentBulletSpeed *= kRicochetSpeedFactor;
    zr::ObjectPool::Despawn(GetGameObject(), kRicochetDespawnDelay);
}

void Bullet::Boom()
{
    _startMoving = false;
    _collider->SetEnabled(false);
    zr::ObjectPool::Despawn(GetGameObject(), kBoomDespawnDelay);
}

void Bullet::BoomWithDelay(float delay) { Invoke("Boom", delay); }

void Bullet::OnDisable() { CancelInvoke("Boom"); }

void Bullet::Describe(zr::ComponentType<Bullet>& type)
{
    type.Field("_bulletSpeed", &Bullet::_bulletSpeed);
    type.Field("_collider", &Bullet::_collider);
    type.Field("_liveDistance", &Bullet::_liveDistance);
    type.Method<&Bullet::Boom>("Boom");
}
} // namespace game
