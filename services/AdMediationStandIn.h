// AdMediationStandIn: the local ad-mediation service. After Init (kept in the event log,
// service "ads", with the app key only as "set" or "empty") it loads with the latencies and
// fill rates of its settings and answers every request with events on the main thread, in
// the order a mediation service raises them. Rewarded videos load by themselves and again
// after each close (retrying after a no-fill); interstitials load on request. One
// full-screen ad is up at a time; a request it cannot serve raises its failure event.
// Requests made before Init are dropped. Every accepted request and raised event is kept.
// From the open of a full-screen ad to its close the current World is covered (World::Cover):
// the game's time stands still and the back key reaches only the ad. A stand-in that goes
// away with its ad up ends its cover, as the ad's close would: the World never stays held.
#pragma once

#include "services/AdMediation.h"
#include "services/AdMediationSettings.h"
#include "services/AdPresenter.h"
#include "services/ServiceLog.h"

#include <memory>
#include <random>

namespace services
{
class AdMediationStandIn final : public AdMediation
{
public:
    AdMediationStandIn(ServiceLog log, AdMediationSettings settings, std::unique_ptr<AdPresenter> presenter);
    ~AdMediationStandIn() override;
    AdMediationStandIn(const AdMediationStandIn&) = delete;
    AdMediationStandIn& operator=(const AdMediationStandIn&) = delete;

    // A window presenter replaces the headless one; not while an ad is up.
    void SetPresenter(std::unique_ptr<AdPresenter> presenter);
    AdPresenter& Presenter() { return *presenter_; }

    void Init(std::string_view appKey, const AdUnits& units, std::function<void()> initialized) override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial() override;
    void ShowInterstitial(std::string_view placement) override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void ShowRewardedVideo(std::string_view placement) override;
    void LoadBanner(const AdBannerSize& size, AdBannerPosition position) override;
    void DisplayBanner() override;
    AdEvents& Events() override { return events_; }

private:
    enum class Interstitial
    {
        Idle,
        Loading,
        Ready
    };

    // Runs `work` on the main thread `seconds` later, unless this stand-in is gone by then.
    template <class Work>
    void Later(double seconds, Work work);
    // Keeps the event, then raises it: `raise` is called at once, never stored.
    template <class RaiseNow>
    void Raise(std::string_view name, const zr::EventValues& values, const RaiseNow& raise);
    bool Filled(double rate);
    void LoadRewardedVideo(double delaySeconds);
    void RewardedVideoLoaded();
    void PresentInterstitial(std::string placement);
    void PresentRewardedVideo(std::string placement);
    void CoverWorld();
    void UncoverWorld();
    void BannerLoaded();
    void ShowBannerIfWanted();
    AdPlacementInfo Placement(const std::string& name) const;

    ServiceLog log_;
    AdMediationSettings settings_;
    std::unique_ptr<AdPresenter> presenter_;
    std::mt19937 random_;
    AdEvents events_;
    AdUnits units_;
    bool initCalled_ = false;
    bool initialized_ = false;
    bool fullScreenUp_ = false;
    bool covering_ = false; // this stand-in's ad covers the current World
    Interstitial interstitial_ = Interstitial::Idle;
    bool rewardedAvailable_ = false;
    bool rewardedLoading_ = false;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    AdBannerSize bannerSize_;
    AdBannerPosition bannerPosition_ = AdBannerPosition::BOTTOM;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // guards posted callbacks
};
} // namespace services
