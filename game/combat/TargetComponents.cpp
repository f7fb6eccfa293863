/*
 * Passes the four target classes to the caller's registry, one templated call each.
 */
#include "game/combat/TargetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/DestroyableObject.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyHealthbar.h"
#include "game/combat/ExplosiveObject.h"

void RegisterTargetComponents(zr::ComponentRegistry& registry)
{
    // Enemy's Start calls through its `_healthbar` reference to this class unchecked.
    registry.Register<EnemyHealthbar>();
    registry.Register<Enemy>();
    registry.Register<DestroyableObject>();
    registry.Register<ExplosiveObject>();
}
