// The game flow's component classes that scene files may name.
#include "game/flow/FlowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/FinishZone.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUI.h"
#include "game/flow/GlobalGameManager.h"

void RegisterFlowComponents(zr::ComponentRegistry& registry)
{
    registry.Register<GlobalGameManager>();
    registry.Register<GameController>();
    registry.Register<GameUI>();
    registry.Register<FinishZone>();
}
