/*
 * Enters four component classes into the registry that the caller owns, one Register call per
 * type, and keeps no state itself.
 */
#include "game/combat/PickupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/CloseUpHider.h"
#include "game/combat/MoneyBag.h"
#include "game/combat/Obstacle.h"
#include "game/combat/WeaponBox.h"

void RegisterPickupComponents(zr::ComponentRegistry& registry)
{
    registry.Register<MoneyBag>();
    registry.Register<game::CloseUpHider>();
    registry.Register<Obstacle>();
    registry.Register<WeaponBox>();
}
