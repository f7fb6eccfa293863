#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterPlayerComponents(zr::ComponentRegistry& registry)
{
    (void)registry;
}
