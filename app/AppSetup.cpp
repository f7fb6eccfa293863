#include "AppSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"

namespace ziprun
{
void RegisterAllComponents()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
}
} // namespace ziprun
