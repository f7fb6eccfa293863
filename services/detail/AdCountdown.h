// AdCountdown: counts a rewarded video down in unscaled time, so a paused game (time scale
// 0) still plays the ad through. Each frame it shows the whole seconds left in its label;
// when the time is up it calls `finished` once and then stays quiet.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace services
{
class AdCountdown final : public zr::Component
{
    ZR_COMPONENT(AdCountdown)
public:
    static void Describe(zr::ComponentType<AdCountdown>&) {}

    // Starts over with `seconds` (> 0) left.
    void Begin(double seconds, zr::Ref<zr::Text> label, std::function<void()> finished);
    double Remaining() const { return remaining_; }

    void Update() override;

private:
    void ShowRemaining();

    double remaining_ = 0.0;
    zr::Ref<zr::Text> label_;
    std::function<void()> finished_;
};
} // namespace services
