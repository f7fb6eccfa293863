// The player subsystem's component classes that scene files may name: the rig and the
// traversal elements it reads.
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/Player.h"
#include "game/player/TraversalComponents.h"

void RegisterPlayerComponents(zr::ComponentRegistry& registry)
{
    registry.Register<Player>();
    RegisterTraversalComponents(registry);
}
