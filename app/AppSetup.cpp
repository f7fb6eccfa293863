#include "AppSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/sdk/SdkComponents.h"
#include "services/ServiceComponents.h"

namespace ziprun
{
void RegisterAllComponents()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    services::RegisterServiceComponents(registry);
    RegisterGameComponents(registry);
    Vornik::RegisterSdkComponents(registry);
}
} // namespace ziprun
