// The player subsystem's component classes that scene files may name: the rig and the
// traversal elements it reads, and the deadly volumes that bound a course.
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/DeathZone.h"
#include "game/player/Player.h"
#include "game/player/TraversalComponents.h"

void RegisterPlayerComponents(zr::ComponentRegistry& registry)
{
    registry.Register<Player>();
    registry.Register<game::DeathZone>();
    RegisterTraversalComponents(registry);
}
