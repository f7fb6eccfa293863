// MarketingComponent: the marketing service's component. Its creation starts the current
// marketing service, which then starts the ad service.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace services
{
class MarketingComponent final : public zr::Component
{
    ZR_COMPONENT(MarketingComponent)
public:
    static void Describe(zr::ComponentType<MarketingComponent>&) {}

    void Awake() override;
};
} // namespace services
