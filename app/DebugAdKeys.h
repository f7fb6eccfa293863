// DebugAdKeys: developer shortcuts of `ziprun --debug-ads`, living on an object that
// survives scene loads. Key I shows an interstitial at the placement "debug" (ignoring
// the cooldown, so it can be tried at once): one that is ready shows now; otherwise a load
// is asked for and the ad shows when it arrives. Key R asks for a rewarded video of type
// "debug" at the placement "debug" and logs the reward when it is granted. Whenever an ad
// cannot be shown, one line on stderr says why (no SDK group, ads off for the group, no
// fill, a failed show), so a refused request is not mistaken for a broken overlay.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "services/AdTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace ziprun
{
class DebugAdKeys final : public zr::Component
{
    ZR_COMPONENT(DebugAdKeys)
public:
    static constexpr const char* kPlacement = "debug";
    static constexpr const char* kRewardedType = "debug";

    // `keyPressed(letter)`: the letter key went down this frame (the window's keys).
    explicit DebugAdKeys(std::function<bool(char)> keyPressed) : keyPressed_(std::move(keyPressed)) {}
    static void Describe(zr::ComponentType<DebugAdKeys>&) {}

    void Start() override;
    void Update() override;
    // What key I does, reachable without a window (tests).
    void RequestInterstitial();

private:
    void ListenToAds();
    void ShowFailed(const services::AdError& error);
    static void ShowRewardedVideo();
    static void SayCannotShow(const std::string& why);

    std::function<bool(char)> keyPressed_;
    bool pending_ = false;                                 // key I was pressed and its interstitial has not opened yet
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // guards the ad event handlers
};
} // namespace ziprun
