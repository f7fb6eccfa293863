// Every service component class a scene file may name. A new one is added here.
#include "services/ServiceRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "services/AnalyticsFrameRateReporter.h"
#include "services/AnalyticsSession.h"
#include "services/MarketingComponent.h"

namespace services
{
void RegisterServiceComponents(zr::ComponentRegistry& registry)
{
    registry.Register<AnalyticsFrameRateReporter>();
    registry.Register<AnalyticsSession>();
    registry.Register<MarketingComponent>();
}
} // namespace services
