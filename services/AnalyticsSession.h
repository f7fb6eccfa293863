// AnalyticsSession: the analytics service's main component. A session starts when its
// object starts and ends when the component goes away (at the latest when the app ends).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace services
{
class AnalyticsSession final : public zr::Component
{
    ZR_COMPONENT(AnalyticsSession)
public:
    static void Describe(zr::ComponentType<AnalyticsSession>&) {}

    void Start() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};
} // namespace services
