// The tween subsystem's part of the component list.
#include "game/tween/TweenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/tween/ParabolaController.h"

void RegisterTweenComponents(zr::ComponentRegistry& registry) { registry.Register<ParabolaController>(); }
