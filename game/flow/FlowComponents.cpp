// The game flow's component classes that scene files may name.
#include "game/flow/FlowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/FinishZone.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUI.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsPanel.h"
#include "game/flow/WinMoneyLabel.h"

// The function sits at global scope and its header only forward-declares the registry, so a caller
// pulls in no component headers. A new flow component needs its include above and a line here,
// even when it describes no fields.
void RegisterFlowComponents(zr::ComponentRegistry& registry)
{
    registry.Register<GlobalGameManager>();
    registry.Register<GameController>();
    registry.Register<GameUI>();
    registry.Register<FinishZone>();
    registry.Register<game::GameSettings>();
    registry.Register<game::SettingsPanel>();
    registry.Register<game::PauseMenu>();
    registry.Register<game::WinMoneyLabel>();
}
