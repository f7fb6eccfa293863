// DebugAdKeys: developer shortcuts of `ziprun --debug-ads`, living on an object that
// survives scene loads. Key I asks the monetization facade for an interstitial at the
// placement "debug" (ignoring the cooldown, so it can be tried at once); key R asks for a
// rewarded video of type "debug" at the placement "debug" and logs the reward when it is
// granted. Each request is logged with whether the SDK said it could serve it, so a
// refused or unfilled request is not mistaken for a broken overlay.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace zr
{
class Window;
}

namespace ziprun
{
class DebugAdKeys final : public zr::Component
{
    ZR_COMPONENT(DebugAdKeys)
public:
    static constexpr const char* kPlacement = "debug";
    static constexpr const char* kRewardedType = "debug";

    explicit DebugAdKeys(const zr::Window& window) : window_(window) {}
    static void Describe(zr::ComponentType<DebugAdKeys>&) {}

    void Update() override;

private:
    static void ShowInterstitial();
    static void ShowRewardedVideo();

    const zr::Window& window_;
};
} // namespace ziprun
