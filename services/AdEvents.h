// AdEvents: every event the ad-mediation service raises, always on the main thread. A
// shown interstitial raises opened, show succeeded, then closed when the player closes it;
// a shown rewarded video raises opened, availability false, started, then ended and
// rewarded when it has played through, and closed.
#pragma once

#include "services/AdTypes.h"
#include "services/EventSignal.h"

namespace services
{
struct AdEvents
{
    EventSignal<> interstitialReady;
    EventSignal<const AdError&> interstitialLoadFailed;
    EventSignal<> interstitialShowSucceeded;
    EventSignal<const AdError&> interstitialShowFailed;
    EventSignal<> interstitialClicked;
    EventSignal<> interstitialOpened;
    EventSignal<> interstitialClosed;

    EventSignal<> rewardedVideoOpened;
    EventSignal<const AdPlacementInfo&> rewardedVideoClicked;
    EventSignal<> rewardedVideoClosed;
    EventSignal<bool> rewardedVideoAvailabilityChanged;
    EventSignal<> rewardedVideoStarted;
    EventSignal<> rewardedVideoEnded;
    EventSignal<const AdPlacementInfo&> rewardedVideoRewarded;
    EventSignal<const AdError&> rewardedVideoShowFailed;

    EventSignal<> bannerClicked;
    EventSignal<> bannerLoaded;
    EventSignal<const AdError&> bannerLoadFailed;
};
} // namespace services
