// ExplosiveObject: set off by the first bullet, then inert for the rest of the scene.
// The blast list is taken once, before any BoomDamage runs: a target switching its
// colliders off during the blast still gets the calls its colliders earned, and a
// collider tagged "Enemy" is never tested as a destroyable object. Which tags a blast
// reaches, and as what, is the TouchTable's.
#include "game/combat/ExplosiveObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/GameSounds.h"
#include "game/combat/DestroyableObject.h"
#include "game/combat/Enemy.h"
#include "game/player/TouchTable.h"
#include "game/tween/LerpFunctions.h"

namespace game
{
namespace
{
constexpr float kModelShrinkTime = 0.2f;
constexpr float kModelHideTime = 0.3f;
constexpr size_t kFoundMade = 64; // colliders a blast meets, room made at load
} // namespace

void ExplosiveObject::Prepare() { _found.reserve(kFoundMade); }

void ExplosiveObject::OnTriggerEnter(zr::Collider& other)
{
    if (_isActivated || !other.GetGameObject().CompareTag("Bullet"))
        return;
    _isActivated = true;
    Explode();
}

void ExplosiveObject::Explode()
{
    StartRoutine(LerpFunctions::LocalScale(_model->GetTransform(), glm::vec3(0.0f), kModelShrinkTime));
    StartRoutine(LerpFunctions::Deactivate(_model, kModelHideTime));
    if (_boomFx)
        _boomFx->Play();
    game::GameSounds::Play(game::Sound::Explosion, GetGameObject());
    Blast(GetTransform().Position());
}

void ExplosiveObject::Blast(const glm::vec3& center)
{
    zr::Physics::OverlapSphere(center, _boomRadius, _found);
    for (zr::Collider* collider : _found)
        if (Strike(*collider, center))
            ++_blastHits;
    _found.clear();
}

bool ExplosiveObject::Strike(zr::Collider& collider, const glm::vec3& center)
{
    zr::GameObject& target = collider.GetGameObject();
    const TouchRow* row = TouchTable::Of(target);
    const BlastReach reach = row != nullptr ? row->blast : BlastReach::None;
    if (reach == BlastReach::Enemy)
    {
        Enemy* enemy = target.GetComponent<Enemy>();
        if (enemy != nullptr)
            enemy->BoomDamage(center);
        return enemy != nullptr;
    }
    if (reach == BlastReach::Block)
    {
        DestroyableObject* destroyable = target.GetComponent<DestroyableObject>();
        if (destroyable != nullptr)
            destroyable->BoomDamage(center);
        return destroyable != nullptr;
    }
    return false;
}

void ExplosiveObject::Describe(zr::ComponentType<ExplosiveObject>& type)
{
    type.Field("_boomRadius", &ExplosiveObject::_boomRadius);
    type.Field("_model", &ExplosiveObject::_model);
    type.Field("_boomFx", &ExplosiveObject::_boomFx).Optional();
}
} // namespace game
