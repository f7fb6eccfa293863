/*
 * Simulates an ad service: requests are logged, checked against a few state flags and answered by
 * work posted to the main-thread queue. A load waits its configured time, then a random draw
 * decides between ready and no fill. A show claims the single full-screen slot at once; queued
 * work then covers the World, raises the opening events and gives the presenter callbacks that
 * raise the rest. Flags change before the matching event, so a handler that calls back in sees the
 * new state.
 */
#include "services/AdMediationStandIn.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "services/detail/MainThreadQueue.h"

#include <utility>

namespace services
{
namespace
{
const AdError kUnitOff{508, "the ad unit was not initialized"};
const AdError kNoFill{509, "no fill"};
const AdError kNotLoaded{AdError::kNotLoadedCode, "no ad is loaded"};
const AdError kBusy{521, "another full-screen ad is showing"};

zr::EventValues ErrorValues(const AdError& error)
{
    return zr::EventValues().Add("code", error.code).Add("message", error.message);
}

zr::EventValues PlacementValues(std::string_view placement) { return zr::EventValues().Add("placement", placement); }
} // namespace

// settings_ is declared before random_, so the seed is read from the member already filled; the
// parameter has been moved from by then.
AdMediationStandIn::AdMediationStandIn(ServiceLog log, AdMediationSettings settings,
                                       std::unique_ptr<AdPresenter> presenter)
    : log_(std::move(log)), settings_(std::move(settings)), presenter_(std::move(presenter)), random_(settings_.seed)
{
    ZR_ASSERT(presenter_ != nullptr, "the ad service needs a presenter");
}

AdMediationStandIn::~AdMediationStandIn()
{
    if (covering_)
        UncoverWorld();
}

void AdMediationStandIn::SetPresenter(std::unique_ptr<AdPresenter> presenter)
{
    ZR_ASSERT(presenter != nullptr, "the ad service needs a presenter");
    ZR_ASSERT(!fullScreenUp_, "the presenter cannot change while an ad is up");
    presenter_ = std::move(presenter);
    // A presenter arriving after Init has missed the Prepare call made there and has not been
    // given the banner, so both are caught up here.
    if (initCalled_)
        presenter_->Prepare();
    ShowBannerIfWanted();
}

template <class Work>
void AdMediationStandIn::Later(double seconds, Work work)
{
    // The weak pointer expires with life_, so `this` is touched only while the object exists.
    MainThreadQueue::PostToCurrent(seconds, [life = std::weak_ptr<int>(life_), work = std::move(work)] {
        if (!life.expired())
            work();
    });
}

template <class RaiseNow>
void AdMediationStandIn::Raise(std::string_view name, const zr::EventValues& values, const RaiseNow& raise)
{
    // Logged first, so requests made by an event handler appear in the log after the event that
    // caused them.
    log_.Record(name, values);
    raise();
}

bool AdMediationStandIn::Filled(double rate)
{
    if (rate >= 1.0)
        return true;
    if (rate <= 0.0)
        return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

AdPlacementInfo AdMediationStandIn::Placement(const std::string& name) const
{
    return {name, settings_.rewardName, settings_.rewardAmount};
}

void AdMediationStandIn::Init(std::string_view appKey, const AdUnits& units, std::function<void()> initialized)
{
    if (initCalled_)
        return;
    initCalled_ = true;
    units_ = units;
    presenter_->Prepare();
    log_.Record("init", zr::EventValues()
                            .Add("appKey", ServiceLog::Marker(appKey))
                            .Add("banner", units.banner)
                            .Add("interstitial", units.interstitial)
                            .Add("rewardedVideo", units.rewardedVideo)
                            .Add("offerwall", units.offerwall));
    Later(settings_.initSeconds, [this, initialized = std::move(initialized)] {
        // Set before the callback runs, so IsInitialized() is already true inside it. The first
        // rewarded load is scheduled only after the callback returns.
        initialized_ = true;
        log_.Record("initialized");
        if (initialized)
            initialized();
        if (units_.rewardedVideo)
            LoadRewardedVideo(settings_.rewardedLoadSeconds);
    });
}

void AdMediationStandIn::LoadInterstitial()
{
    // The gate is the Init call, not its completion, so requests made during the start-up delay
    // are accepted.
    if (!initCalled_)
        return;
    log_.Record("loadInterstitial");
    if (!units_.interstitial)
    {
        Later(0, [this] {
            Raise("interstitialLoadFailed", ErrorValues(kUnitOff),
                  [this] { events_.interstitialLoadFailed.Raise(kUnitOff); });
        });
        return;
    }
    if (interstitial_ != Interstitial::Idle)
        return; // already loading or loaded
    interstitial_ = Interstitial::Loading;
    Later(settings_.interstitialLoadSeconds, [this] {
        if (Filled(settings_.interstitialFillRate))
        {
            // Ready before the event, so a handler may show the ad straight away; likewise Idle
            // below lets a failure handler ask for another load.
            interstitial_ = Interstitial::Ready;
            Raise("interstitialReady", zr::EventValues(), [this] { events_.interstitialReady.Raise(); });
            return;
        }
        interstitial_ = Interstitial::Idle;
        Raise("interstitialLoadFailed", ErrorValues(kNoFill),
              [this] { events_.interstitialLoadFailed.Raise(kNoFill); });
    });
}

void AdMediationStandIn::ShowInterstitial(std::string_view placement)
{
    if (!initCalled_)
        return;
    log_.Record("showInterstitial", PlacementValues(placement));
    const AdError* error = nullptr; // one of the constants above
    // The first matching reason wins: an interstitial that is not loaded, asked for while a video
    // is up, fails with 521 rather than 520.
    if (!units_.interstitial)
        error = &kUnitOff;
    else if (fullScreenUp_)
        error = &kBusy;
    else if (interstitial_ != Interstitial::Ready)
        error = &kNotLoaded;
    if (error)
    {
        Later(0, [this, error] {
            Raise("interstitialShowFailed", ErrorValues(*error), [&] { events_.interstitialShowFailed.Raise(*error); });
        });
        return;
    }
    // The ad is spent and the slot taken at the request, so a second show before the queued
    // presentation fails as busy. The placement is copied because the view may not outlive this
    // call.
    interstitial_ = Interstitial::Idle;
    fullScreenUp_ = true;
    Later(0, [this, placement = std::string(placement)] { PresentInterstitial(placement); });
}

void AdMediationStandIn::CoverWorld()
{
    covering_ = zr::World::HasCurrent();
    if (covering_)
        zr::World::Current().Cover([this, life = std::weak_ptr<int>(life_)] {
            if (!life.expired())
                presenter_->Back();
        });
}

void AdMediationStandIn::UncoverWorld()
{
    // Clearing the flag in the same step makes a second call do nothing, and the World is looked
    // up again because it may have gone since the cover began.
    if (std::exchange(covering_, false) && zr::World::HasCurrent())
        zr::World::Current().Uncover();
}

// Both opening events are raised before the presenter gets the ad, so even one that closes at once
// cannot put closed ahead of opened. `completed` stays empty for this kind, and calling an empty
// std::function throws.
void AdMediationStandIn::PresentInterstitial(std::string placement)
{
    CoverWorld();
    Raise("interstitialOpened", PlacementValues(placement), [this] { events_.interstitialOpened.Raise(); });
    Raise("interstitialShowSucceeded", PlacementValues(placement),
          [this] { events_.interstitialShowSucceeded.Raise(); });
    AdPresenter::Callbacks callbacks;
    callbacks.clicked = [this, placement] {
        Raise("interstitialClicked", PlacementValues(placement), [this] { events_.interstitialClicked.Raise(); });
    };
    callbacks.closed = [this, placement] {
        // The slot and the World are released before the event, so a closed handler can already
        // ask for another ad.
        fullScreenUp_ = false;
        UncoverWorld();
        Raise("interstitialClosed", PlacementValues(placement), [this] { events_.interstitialClosed.Raise(); });
    };
    presenter_->PresentFullScreen(FullScreenAd::Interstitial, placement, std::move(callbacks));
}

// Keeps at most one load pending and one video in stock. With the default settings the delay is 2
// seconds at start-up and after a close, 10 after a no-fill.
void AdMediationStandIn::LoadRewardedVideo(double delaySeconds)
{
    if (rewardedLoading_ || rewardedAvailable_)
        return;
    rewardedLoading_ = true;
    Later(delaySeconds, [this] { RewardedVideoLoaded(); });
}

void AdMediationStandIn::RewardedVideoLoaded()
{
    // Must be cleared before the retry below, or LoadRewardedVideo() would return at its guard and
    // loading would stop for good. A no-fill is logged but raises no event.
    rewardedLoading_ = false;
    if (!Filled(settings_.rewardedFillRate))
    {
        log_.Record("rewardedVideoNoFill");
        LoadRewardedVideo(settings_.rewardedRetrySeconds);
        return;
    }
    rewardedAvailable_ = true;
    Raise("rewardedVideoAvailabilityChanged", zr::EventValues().Add("available", true),
          [this] { events_.rewardedVideoAvailabilityChanged.Raise(true); });
}

void AdMediationStandIn::ShowRewardedVideo(std::string_view placement)
{
    if (!initCalled_)
        return;
    log_.Record("showRewardedVideo", PlacementValues(placement));
    const AdError* error = nullptr; // one of the constants above
    if (!units_.rewardedVideo)
        error = &kUnitOff;
    else if (fullScreenUp_)
        error = &kBusy;
    else if (!rewardedAvailable_)
        error = &kNotLoaded;
    if (error)
    {
        Later(0, [this, error] {
            Raise("rewardedVideoShowFailed", ErrorValues(*error),
                  [&] { events_.rewardedVideoShowFailed.Raise(*error); });
        });
        return;
    }
    // IsRewardedVideoAvailable() turns false here at once, while the matching event waits for the
    // queued presentation.
    rewardedAvailable_ = false;
    fullScreenUp_ = true;
    Later(0, [this, placement = std::string(placement)] { PresentRewardedVideo(placement); });
}

void AdMediationStandIn::PresentRewardedVideo(std::string placement)
{
    AdPlacementInfo info = Placement(placement);
    CoverWorld();
    Raise("rewardedVideoOpened", PlacementValues(placement), [this] { events_.rewardedVideoOpened.Raise(); });
    Raise("rewardedVideoAvailabilityChanged", zr::EventValues().Add("available", false),
          [this] { events_.rewardedVideoAvailabilityChanged.Raise(false); });
    Raise("rewardedVideoStarted", PlacementValues(placement), [this] { events_.rewardedVideoStarted.Raise(); });
    AdPresenter::Callbacks callbacks;
    callbacks.clicked = [this, info] {
        Raise("rewardedVideoClicked", PlacementValues(info.placementName),
              [&] { events_.rewardedVideoClicked.Raise(info); });
    };
    callbacks.completed = [this, info] {
        Raise("rewardedVideoEnded", PlacementValues(info.placementName),
              [this] { events_.rewardedVideoEnded.Raise(); });
        Raise("rewardedVideoRewarded",
              zr::EventValues()
                  .Add("placement", info.placementName)
                  .Add("reward", info.rewardName)
                  .Add("amount", info.rewardAmount),
              [&] { events_.rewardedVideoRewarded.Raise(info); });
    };
    callbacks.closed = [this, placement] {
        fullScreenUp_ = false;
        UncoverWorld();
        Raise("rewardedVideoClosed", PlacementValues(placement), [this] { events_.rewardedVideoClosed.Raise(); });
        // Scheduled after the closed event, so a handler that asks for another video at once is
        // told that none is loaded.
        LoadRewardedVideo(settings_.rewardedLoadSeconds);
    };
    presenter_->PresentFullScreen(FullScreenAd::RewardedVideo, placement, std::move(callbacks));
}

void AdMediationStandIn::LoadBanner(const AdBannerSize& size, AdBannerPosition position)
{
    if (!initCalled_)
        return;
    log_.Record("loadBanner", zr::EventValues()
                                  .Add("size", size.description)
                                  .Add("width", size.width)
                                  .Add("height", size.height)
                                  .Add("position", AdBannerPositionName(position)));
    // Taken over even while a load is pending, so that load ends up showing the latest size and
    // position.
    bannerSize_ = size;
    bannerPosition_ = position;
    if (!units_.banner)
    {
        Later(0, [this] {
            Raise("bannerLoadFailed", ErrorValues(kUnitOff), [this] { events_.bannerLoadFailed.Raise(kUnitOff); });
        });
        return;
    }
    if (bannerLoading_)
        return;
    bannerLoading_ = true;
    bannerLoaded_ = false;
    Later(settings_.bannerLoadSeconds, [this] { BannerLoaded(); });
}

void AdMediationStandIn::BannerLoaded()
{
    bannerLoading_ = false;
    if (!Filled(settings_.bannerFillRate))
    {
        Raise("bannerLoadFailed", ErrorValues(kNoFill), [this] { events_.bannerLoadFailed.Raise(kNoFill); });
        return;
    }
    bannerLoaded_ = true;
    Raise("bannerLoaded", zr::EventValues().Add("position", AdBannerPositionName(bannerPosition_)),
          [this] { events_.bannerLoaded.Raise(); });
    ShowBannerIfWanted();
}

void AdMediationStandIn::DisplayBanner()
{
    if (!initCalled_)
        return;
    log_.Record("displayBanner");
    // Never reset, so one DisplayBanner() call also covers banners loaded later.
    bannerWanted_ = true;
    ShowBannerIfWanted();
}

// Called when a banner loads, when one is asked for and when the presenter changes, so load and
// display may come in either order; the later one shows the banner.
void AdMediationStandIn::ShowBannerIfWanted()
{
    if (!bannerLoaded_ || !bannerWanted_)
        return;
    presenter_->ShowBanner(bannerSize_, bannerPosition_, [this] {
        Raise("bannerClicked", zr::EventValues(), [this] { events_.bannerClicked.Raise(); });
    });
}
} // namespace services
