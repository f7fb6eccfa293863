// Weapon: the data of one gun model under the rig's hands (damage per bullet, time
// between shots, muzzle point, kind) and its muzzle flash, played on each shot.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/WeaponState.h"

namespace game
{
class Weapon final : public zr::Component
{
    ZR_COMPONENT(Weapon)
public:
    float Damage = 1.0f;
    float FireRate = 0.25f;
    zr::Ref<zr::Transform> ShotPoint;
    WeaponState Type = WeaponState::Pistol;

    // Plays the muzzle flash from its start, if there is one.
    void Shot();

    static void Describe(zr::ComponentType<Weapon>& type);

private:
    zr::Ref<zr::ParticleSystem> _shotFx;
};
} // namespace game
