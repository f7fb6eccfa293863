// WeaponBox: a pickup along the level (tag "WeaponBox") that shows the model of the gun
// it gives and waits with an idle animation. When the rig runs into it the rig's contact
// handling calls PlayerGetWeapon: the animated part settles onto the box's centre, the
// box flies into the rig while shrinking to local scale `kCollectedScale`, is hidden
// `kHideDelay` later, and its kind is returned. The box's own routines run beside any the
// rig starts on it.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "game/combat/WeaponState.h"

#include <vector>

namespace game
{
class WeaponBox final : public zr::Component
{
    ZR_COMPONENT(WeaponBox)
public:
    WeaponState Type = WeaponState::Pistol;

    // Starts the pick-up animation and returns `Type`, also when the rig already carries it.
    WeaponState PlayerGetWeapon();

    void Start() override;

    static void Describe(zr::ComponentType<WeaponBox>& type);

private:
    // Stops the waiting animation where it is and brings its part back to rest.
    void SettleAnimatedPart();
    // Flies into the rig, shrinks and is hidden.
    void FlyIntoRig();

    std::vector<zr::Ref<zr::GameObject>> _weaponModels; // one per kind, at the kind's value
    zr::Ref<zr::Animator> _boxAnimator;                 // its object is the part that moves
};
} // namespace game
