/*
 * Update passes the unscaled delta on unfiltered; AnalyticsStandIn::AddFrameTime itself skips zero
 * and negative lengths.
 */
#include "services/AnalyticsFrameRateReporter.h"

#include "engine/core/World.h"
#include "services/OutsideServices.h"

namespace services
{
void AnalyticsFrameRateReporter::Update()
{
    OutsideServices::Current().GetAnalytics().AddFrameTime(GetWorld().Clock().unscaledDeltaTime);
}
} // namespace services
