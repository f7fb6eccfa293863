// EnemyHealthbar: an enemy's bar, showing only what its enemy tells it. The filling's
// local x scale is the health fraction; a 3D label shows the health number and a second
// one pops up with each hit's damage, rises by `kPopUpRise`, shrinks and hides
// `kPopUpHideTime` later.
// The bar grows into view at scene start and shrinks away at the enemy's death.
// Each animation that a later call may restart keeps its routine handle, so the next
// call stops it first and the new routine goes on from wherever the old one left off.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/RoutineHandle.h"

#include <glm/glm.hpp>

#include <string>

namespace zr
{
class TextLabel;
}

namespace game
{
class EnemyHealthbar final : public zr::Component
{
    ZR_COMPONENT(EnemyHealthbar)
public:
    // `value` is the health fraction (0..1) for the filling; `healthCounter` the number.
    void UpdateValue(float value, float healthCounter);
    void ShowDamage(float damage);
    void ShowHealthbar();
    void HideHealthbar();

    void Start() override;

    // The health text: a whole number without decimals, else one decimal ("F1");
    // empty at 0 or below. In the device's decimal separator.
    static std::string HealthText(float healthCounter);
    // The damage pop-up's text: "-" and the damage, one decimal if it has a fraction.
    static std::string DamageText(float damage);

    static void Describe(zr::ComponentType<EnemyHealthbar>& type);

private:
    void StopIfRunning(zr::RoutineHandle& handle);

    zr::Ref<zr::Transform> _healthBarFiller;
    zr::Ref<zr::TextLabel> _healthText;
    zr::Ref<zr::TextLabel> _damageText;
    zr::RoutineHandle _healthBarCoroutine;
    zr::RoutineHandle _damageMoveCoroutine;
    zr::RoutineHandle _damageScaleCoroutine;
    zr::RoutineHandle _damageActivateCoroutine;
    glm::vec3 _defaultScale{1.0f};
    glm::vec3 _damageTextPos{0.0f};
};
} // namespace game
