/*
 * Start and OnDestroy bracket one session; started_ keeps a component destroyed before Start from
 * recording an end without a beginning.
 */
#include "services/AnalyticsSession.h"

#include "services/OutsideServices.h"

namespace services
{
void AnalyticsSession::Start()
{
    started_ = true;
    OutsideServices::Current().GetAnalytics().StartSession();
}

void AnalyticsSession::OnDestroy()
{
    if (started_)
        OutsideServices::Current().GetAnalytics().EndSession();
}
} // namespace services
