/*
 * Puts the service component classes into the caller's registry in one call; each class listed
 * needs its header included here.
 */
#include "services/ServiceComponents.h"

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
