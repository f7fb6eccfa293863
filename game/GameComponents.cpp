// The one list of the game's component classes that scene files may name, one
// registration function per group of components.
#include "game/GameComponents.h"

#include "game/combat/CombatComponents.h"
#include "game/combat/PickupComponents.h"
#include "game/combat/TargetComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/player/CameraComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/tween/TweenComponents.h"

void RegisterGameComponents(zr::ComponentRegistry& registry)
{
    RegisterFlowComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterCameraDirectorComponents(registry);
    RegisterCombatComponents(registry);
    RegisterTargetComponents(registry);
    RegisterPickupComponents(registry);
    RegisterTweenComponents(registry);
}
