// DestroyableObject: health label, bullet hits with pulse and hit effect, the break.
// The break gives each cell 2 × u plus a push term / d², u being the unit vector from
// the blow's point P to the cell and d² their squared distance: a bullet pushes along
// its heading (40 × forward / d²), a blast away from its centre (40 × u / d²), so nearer
// cells fly harder either way. A cell on P takes the bullet's heading (or world up, for
// a blast) as u, and d² never drops below kMinPushDistanceSquared.
#include "game/combat/DestroyableObject.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/ObjectPool.h"
#include "game/audio/GameSounds.h"
#include "game/combat/Bullet.h"
#include "game/flow/GameController.h"
#include "game/tween/LerpFunctions.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
constexpr float kPulseScale = 1.05f;
constexpr float kPulseTime = 0.1f;
constexpr float kPulseBackDelay = 0.15f;
constexpr glm::vec3 kRestingScale{1.0f};
constexpr float kHitEffectLife = 3.0f;
constexpr float kHitEffectInFront = 1.0f;   // toward the rig, along -z
constexpr size_t kHitEffectsPrewarmed = 40; // made at load: more than a finale's wall shows at once
constexpr float kCellSpeed = 2.0f;          // × u, on top of the push
constexpr float kCellShrinkDelay = 1.5f;
constexpr float kCellShrinkTime = 0.5f;
constexpr float kCellHideTime = 2.1f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
} // namespace

std::string DestroyableObject::HealthText(float health) { return zr::NumberFormat::Significant(health, 7); }

void DestroyableObject::Start()
{
    ZR_ASSERT(_cellsRb.size() >= _cells.size(), "every cell needs its body in _cellsRb: " + Path());
    ShowHealth();
    if (_hitFX != nullptr)
        zr::ObjectPool::Prewarm(_hitFX, kHitEffectsPrewarmed);
}

void DestroyableObject::ShowHealth() { _healthText->SetText(HealthText(_health)); }

void DestroyableObject::OnTriggerEnter(zr::Collider& other)
{
    if (!other.GetGameObject().CompareTag("Bullet"))
        return;
    Bullet* bullet = other.GetComponent<Bullet>();
    ZR_ASSERT(bullet != nullptr, "an object tagged \"Bullet\" needs a Bullet: " + other.GetGameObject().Path());
    if (_health > 0.0f)
        TakeHit(*bullet);
    zr::ObjectPool::Despawn(bullet->GetGameObject());
}

void DestroyableObject::TakeHit(Bullet& bullet)
{
    const zr::Transform& shot = bullet.GetTransform();
    _health -= bullet.Damage;
    ShowHealth();
    if (_health > 0.0f)
    {
        Pulse();
        game::GameSounds::Play(game::Sound::BlockHit, GetGameObject());
    }
    else
        Break({shot.Position(), true, shot.Forward()});
    SpawnHitEffect(shot.Position());
}

void DestroyableObject::Pulse()
{
    for (zr::RoutineHandle* handle : {&_damageScaleDown, &_damageScaleUp})
        if (handle->IsSet())
        {
            StopRoutine(*handle);
            *handle = {};
        }
    zr::Transform& transform = GetTransform();
    _damageScaleDown =
        StartRoutine(LerpFunctions::LocalScaleWithDelay(0.0f, transform, glm::vec3(kPulseScale), kPulseTime));
    _damageScaleUp =
        StartRoutine(LerpFunctions::LocalScaleWithDelay(kPulseBackDelay, transform, kRestingScale, kPulseTime));
}

void DestroyableObject::SpawnHitEffect(const glm::vec3& bulletPosition)
{
    zr::GameObject& effect = zr::ObjectPool::Spawn(_hitFX);
    float z = GetTransform().Position().z - kHitEffectInFront;
    effect.GetTransform().SetPosition({bulletPosition.x, bulletPosition.y, z});
    zr::ObjectPool::Despawn(effect, kHitEffectLife);
}

void DestroyableObject::BoomDamage(glm::vec3 boomPos)
{
    if (_broken)
        return; // a second collider of this object in the same blast: counted once
    _health = 0.0f;
    ShowHealth();
    Break({boomPos, false, glm::vec3(0.0f)});
}

void DestroyableObject::Break(const Blow& blow)
{
    ZR_ASSERT(!_broken, "a destroyable object breaks once: " + Path());
    _broken = true;
    _healthText->SetText("");
    _healthCollider->SetEnabled(false);
    _healthText->GetGameObject().SetActive(false);
    for (size_t i = 0; i < _cells.size(); ++i)
        FlingCell(i, blow);
    game::GameSounds::Play(game::Sound::BlockBreak, GetGameObject());
    GameController::Instance->DestroyableCount += 1;
}

void DestroyableObject::FlingCell(size_t index, const Blow& blow)
{
    zr::GameObject& cell = *_cells[index];
    zr::Rigidbody& body = *_cellsRb[index];
    body.SetKinematic(false);
    body.SetUseGravity(true);

    glm::vec3 offset = cell.GetTransform().Position() - blow.point;
    float distanceSquared = glm::dot(offset, offset);
    glm::vec3 fallback = blow.alongShot ? blow.heading : kWorldUp;
    glm::vec3 u = distanceSquared > 1e-12f ? offset / std::sqrt(distanceSquared) : fallback;
    glm::vec3 pushDirection = blow.alongShot ? blow.heading : u;
    float pushFalloff = std::max(distanceSquared, kMinPushDistanceSquared);
    body.SetVelocity(kCellSpeed * u + kPushStrength * pushDirection / pushFalloff);
    body.SetAngularVelocity(u);

    StartRoutine(
        LerpFunctions::LocalScaleWithDelay(kCellShrinkDelay, cell.GetTransform(), glm::vec3(0.0f), kCellShrinkTime));
    StartRoutine(LerpFunctions::Deactivate(cell, kCellHideTime));
}

void DestroyableObject::Describe(zr::ComponentType<DestroyableObject>& type)
{
    type.Field("_health", &DestroyableObject::_health);
    type.Field("_healthCollider", &DestroyableObject::_healthCollider);
    type.Field("_cells", &DestroyableObject::_cells);
    type.Field("_cellsRb", &DestroyableObject::_cellsRb).AsLongAs("_cells"); // a body for every cell
    type.Field("_hitFX", &DestroyableObject::_hitFX);
    type.Field("_healthText", &DestroyableObject::_healthText);
}
} // namespace game
