/*
 * Fills the process-wide component registry, engine first, then services, then game;
 * GameSession::Open and RunLint call it before they touch any scene.
 */
#include "AppSetup.h"

#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "services/ServiceRegistration.h"

namespace ziprun
{
void RegisterAllComponents()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    services::RegisterServiceComponents(registry);
    game::RegisterGameComponents(registry);
}
} // namespace ziprun
