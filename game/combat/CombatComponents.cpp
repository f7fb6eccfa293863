#include "game/combat/CombatComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterCombatComponents(zr::ComponentRegistry& registry)
{
    (void)registry;
}
