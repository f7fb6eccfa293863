// HeadlessAdPresenter: presents ads without a screen. A full-screen ad "plays through" and
// is closed `closeAfterSeconds` of real time after it was presented (completed, then
// closed, in the same frame); nobody ever clicks. The banner is only remembered.
#pragma once

#include "services/AdPresenter.h"

#include <memory>
#include <optional>

namespace services
{
class HeadlessAdPresenter final : public AdPresenter
{
public:
    explicit HeadlessAdPresenter(double closeAfterSeconds) : closeAfterSeconds_(closeAfterSeconds) {}

    void PresentFullScreen(FullScreenAd kind, std::string_view placement, Callbacks callbacks) override;
    void ShowBanner(const AdBannerSize& size, AdBannerPosition position, std::function<void()> clicked) override;
    void HideBanner() override { banner_.reset(); }

    bool IsPresenting() const { return presenting_; }
    std::optional<AdBannerPosition> BannerPosition() const { return banner_; }

private:
    double closeAfterSeconds_;
    bool presenting_ = false;
    std::optional<AdBannerPosition> banner_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // guards posted callbacks
};
} // namespace services
