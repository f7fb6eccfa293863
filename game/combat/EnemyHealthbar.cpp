// EnemyHealthbar: fill animation, health and damage texts, the damage pop-up.
// Invariants: at most one fill routine and one of each pop-up routine run at a time
// (each start first stops the one whose handle is kept); every pop-up starts from the
// label's scene position at full size, so a restart leaves no trace of the last one.
#include "game/combat/EnemyHealthbar.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "game/tween/LerpFunctions.h"

#include <cmath>
#include <cstdint>

namespace game
{
namespace
{
constexpr float kBarTime = 0.3f; // grow, shrink and fill
constexpr float kPopUpShrinkDelay = 0.4f;
constexpr float kPopUpShrinkTime = 0.3f;
constexpr float kPopUpRiseTime = 0.7f;
constexpr float kPopUpHideTime = 0.8f;
constexpr glm::vec3 kPopUpRise{0.0f, 0.5f, 0.0f};

// "F1" of a float as the device shows floats (1.05f gives "1.1").
std::string FixedOneDecimal(float value) { return zr::NumberFormat::Fixed(value, 1); }

std::string WholeNumber(float value) { return zr::NumberFormat::Integer(int64_t(std::trunc(value))); }
} // namespace

std::string EnemyHealthbar::HealthText(float healthCounter)
{
    if (!(healthCounter > 0.0f))
        return {};
    return std::trunc(healthCounter) == healthCounter ? WholeNumber(healthCounter) : FixedOneDecimal(healthCounter);
}

std::string EnemyHealthbar::DamageText(float damage)
{
    bool hasFraction = damage - std::trunc(damage) > 0.0f;
    return "-" + (hasFraction ? FixedOneDecimal(damage) : WholeNumber(damage));
}

void EnemyHealthbar::Start()
{
    zr::Transform& bar = GetTransform();
    _defaultScale = bar.LocalScale();
    _healthBarFiller->SetLocalScale(glm::vec3(1.0f));
    bar.SetLocalScale(glm::vec3(0.0f));
    _damageTextPos = _damageText->GetTransform().LocalPosition();
    _damageText->GetGameObject().SetActive(false);
    ShowHealthbar();
}

void EnemyHealthbar::ShowHealthbar()
{
    StartRoutine(LerpFunctions::LocalScale(GetTransform(), _defaultScale, kBarTime));
}

void EnemyHealthbar::HideHealthbar()
{
    StartRoutine(LerpFunctions::LocalScale(GetTransform(), glm::vec3(0.0f), kBarTime));
}

void EnemyHealthbar::UpdateValue(float value, float healthCounter)
{
    _healthText->SetText(HealthText(healthCounter));
    StopIfRunning(_healthBarCoroutine);
    _healthBarCoroutine =
        StartRoutine(LerpFunctions::LocalScale(_healthBarFiller, glm::vec3(value, 1.0f, 1.0f), kBarTime));
}

void EnemyHealthbar::ShowDamage(float damage)
{
    zr::TextLabel& label = *_damageText;
    zr::Transform& labelTransform = label.GetTransform();
    label.SetText(DamageText(damage));
    labelTransform.SetLocalPosition(_damageTextPos);
    labelTransform.SetLocalScale(glm::vec3(1.0f));
    label.GetGameObject().SetActive(true);

    StopIfRunning(_damageMoveCoroutine);
    StopIfRunning(_damageActivateCoroutine);
    StopIfRunning(_damageScaleCoroutine);
    _damageScaleCoroutine = StartRoutine(
        LerpFunctions::LocalScaleWithDelay(kPopUpShrinkDelay, labelTransform, glm::vec3(0.0f), kPopUpShrinkTime));
    _damageMoveCoroutine =
        StartRoutine(LerpFunctions::LocalLinearMovement(labelTransform, _damageTextPos + kPopUpRise, kPopUpRiseTime));
    _damageActivateCoroutine = StartRoutine(LerpFunctions::Deactivate(label.GetGameObject(), kPopUpHideTime));
}

void EnemyHealthbar::StopIfRunning(zr::RoutineHandle& handle)
{
    if (!handle.IsSet())
        return;
    StopRoutine(handle);
    handle = {};
}

void EnemyHealthbar::Describe(zr::ComponentType<EnemyHealthbar>& type)
{
    type.Field("_healthBarFiller", &EnemyHealthbar::_healthBarFiller);
    type.Field("_healthText", &EnemyHealthbar::_healthText);
    type.Field("_damageText", &EnemyHealthbar::_damageText);
}
} // namespace game
