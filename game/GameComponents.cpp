// The one list of the game's component classes that scene files may name, one
// registration function per subsystem folder.
#include "game/GameComponents.h"

#include "game/combat/CombatComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/player/PlayerComponents.h"

void RegisterGameComponents(zr::ComponentRegistry& registry)
{
    RegisterFlowComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterCombatComponents(registry);
}
