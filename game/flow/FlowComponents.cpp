#include "game/flow/FlowComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterFlowComponents(zr::ComponentRegistry& registry)
{
    (void)registry;
}
