/*
 * Replaces the screen with a delayed task on the main thread queue that ends the ad and reports
 * it. The presenting flag spans the time between the two and admits one ad at a time.
 */
#include "services/detail/HeadlessAdPresenter.h"

#include "engine/core/Assert.h"
#include "services/detail/MainThreadQueue.h"

namespace services
{
void HeadlessAdPresenter::PresentFullScreen(FullScreenAd, std::string_view, Callbacks callbacks)
{
    ZR_ASSERT(!presenting_, "one full-screen ad at a time");
    presenting_ = true;
    MainThreadQueue::PostToCurrent(closeAfterSeconds_, [this, life = std::weak_ptr<int>(life_), callbacks] {
        if (life.expired())
            return;
        // Cleared before the callbacks, so either may present the next ad. The callbacks are
        // captured by value, so that new ad cannot disturb them.
        presenting_ = false;
        if (callbacks.completed)
            callbacks.completed();
        if (callbacks.closed)
            callbacks.closed();
    });
}

void HeadlessAdPresenter::ShowBanner(const AdBannerSize&, AdBannerPosition position, std::function<void()>)
{
    banner_ = position;
}
} // namespace services
