// VornikSDK: the static facade of the publisher SDK layer. `Tracking` reports level
// progress, general events and ad events to the analytics and marketing services;
// `Monetization` offers interstitials and rewarded videos. The active test group is read
// from the live SDK component: 0 and no record while none exists (before the bootstrap).
#pragma once

#include <cstdint>
#include <memory>

namespace game
{
namespace Vornik
{
class VornikSDKBehavior;
class VornikJusttrackIronsourceSettings;
} // namespace Vornik

class VornikSDK
{
public:
    class Tracking;
    class Monetization;

    VornikSDK() = delete;

    static int32_t ActiveTestGroupIndex();
    static std::shared_ptr<Vornik::VornikJusttrackIronsourceSettings> ActiveTestGroupSettings();
};

} // namespace game

// The nested classes, so that including this header gives the whole facade.
#include "game/sdk/VornikSDKMonetization.h"
#include "game/sdk/VornikSDKTracking.h"
