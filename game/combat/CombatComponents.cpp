/*
 * Makes Weapon and Bullet known to the registry passed in, and nothing else.
 */
#include "game/combat/CombatComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/Bullet.h"
#include "game/combat/Weapon.h"

void RegisterCombatComponents(zr::ComponentRegistry& registry)
{
    registry.Register<Weapon>();
    registry.Register<Bullet>();
}
