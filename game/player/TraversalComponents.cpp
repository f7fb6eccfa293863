/*
 * Enters the jump and slide triggers and the two settings classes in the caller's registry;
 * RegisterPlayerComponents calls it after its own two classes.
 */
#include "game/player/TraversalComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/JumpElement.h"
#include "game/player/JumpSettings.h"
#include "game/player/ParkourSettings.h"
#include "game/player/SlidingTackleElement.h"

void RegisterTraversalComponents(zr::ComponentRegistry& registry)
{
    registry.Register<JumpElement>();
    registry.Register<SlidingTackleElement>();
    registry.Register<JumpSettings>();
    registry.Register<ParkourSettings>();
}
