#include "AppSetup.h"

#include "engine/core/ComponentRegistry.h"

namespace ziprun
{
void RegisterAllComponents()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
}
} // namespace ziprun
