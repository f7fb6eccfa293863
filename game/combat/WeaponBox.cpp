// WeaponBox: the model shown for the box's kind, and the pick-up.
// Invariants: after Start exactly the model at index `Type` is active (none if the list
// is shorter); the scale target of the pick-up is absolute, whatever the box's scale in
// the level; every pick-up routine runs on this component, so hiding the box ends them.
#include "game/combat/WeaponBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/Player.h"
#include "game/tween/LerpFunctions.h"

namespace game
{
namespace
{
constexpr float kSettleTime = 0.1f;
constexpr float kFlyTime = 0.5f;
constexpr glm::vec3 kCollectedScale{0.5f};
constexpr float kHideDelay = 0.6f;
} // namespace

void WeaponBox::Start()
{
    const size_t shown = size_t(Type);
    for (size_t i = 0; i < _weaponModels.size(); ++i)
        _weaponModels[i]->SetActive(i == shown);
}

WeaponState WeaponBox::PlayerGetWeapon()
{
    SettleAnimatedPart();
    FlyIntoRig();
    return Type;
}

void WeaponBox::SettleAnimatedPart()
{
    _boxAnimator->SetEnabled(false);
    zr::Ref<zr::Transform> part = _boxAnimator->GetTransform();
    StartRoutine(LerpFunctions::LocalLinearMovement(part, glm::vec3(0.0f), kSettleTime));
    StartRoutine(LerpFunctions::RotateLocalEuler(part, glm::vec3(0.0f), kSettleTime));
}

void WeaponBox::FlyIntoRig()
{
    zr::Ref<zr::Transform> box = GetTransform();
    StartRoutine(LerpFunctions::SmoothMovementUpdated(box, Player::Instance->GetTransform(), kFlyTime));
    StartRoutine(LerpFunctions::LocalScale(box, kCollectedScale, kFlyTime));
    StartRoutine(LerpFunctions::Deactivate(GetGameObject(), kHideDelay));
}

void WeaponBox::Describe(zr::ComponentType<WeaponBox>& type)
{
    type.Field("Type", &WeaponBox::Type);
    type.Field("_weaponModels", &WeaponBox::_weaponModels);
    type.Field("_boxAnimator", &WeaponBox::_boxAnimator);
}
} // namespace game
