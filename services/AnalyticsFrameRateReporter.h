// AnalyticsFrameRateReporter: the analytics service's frame-rate reporting component. It
// hands every frame's real (unscaled) length to the current analytics service, which
// averages them and reports a frame rate now and then.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace services
{
class AnalyticsFrameRateReporter final : public zr::Component
{
    ZR_COMPONENT(AnalyticsFrameRateReporter)
public:
    static void Describe(zr::ComponentType<AnalyticsFrameRateReporter>&) {}

    void Update() override;
};
} // namespace services
