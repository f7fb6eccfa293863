// Weapon: the gun's level data is read by the rig; the only behaviour is the muzzle
// flash. It is optional: a gun without one shoots on silently.
#include "game/combat/Weapon.h"

namespace game
{
void Weapon::Shot()
{
    if (zr::ParticleSystem* flash = _shotFx.get())
        flash->Play(); // Play restarts: a flash still showing begins again
}

void Weapon::Describe(zr::ComponentType<Weapon>& type)
{
    type.Field("Damage", &Weapon::Damage);
    type.Field("FireRate", &Weapon::FireRate);
    type.Field("ShotPoint", &Weapon::ShotPoint);
    type.Field("Type", &Weapon::Type);
    type.Field("_shotFx", &Weapon::_shotFx).Optional();
}
} // namespace game
