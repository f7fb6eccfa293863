/*
 * Looks up the service set at the moment the component wakes, so a set must be installed before
 * then to be the one started.
 */
#include "services/MarketingComponent.h"

#include "services/OutsideServices.h"

namespace services
{
void MarketingComponent::Awake() { OutsideServices::Current().GetMarketing().Start(); }
} // namespace services
