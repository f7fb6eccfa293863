// UpgradeShop: the rules of the shop. Each upgrade has MaxTier tiers at rising prices
// (Price) and a fixed step of effect per tier (GunValues, Effect): fire rate and bullet
// speed by a share of the gun's value, damage by whole points, so bullets keep whole
// damage values. Tiers are kept in the
// progress store under keys of their own ("UpgradeFireRate", "UpgradeDamage",
// "UpgradeBulletSpeed"); an absent key is tier 0, so a store without purchases plays the
// gun exactly as the level data has it. A stored tier outside 0 … MaxTier is foreign and
// read as the nearest tier, with a warning.
//
// Buy is the one writer of those keys: it writes the new money total and the new tier in
// one SetAll, so after a crash the store holds both or neither, and it changes the
// caller's money and tiers only once the store says they are stored. A failed write
// changes nothing, so no later write (a win stores "Money") can make the spent money
// durable without its tier.
#pragma once

#include "game/flow/Upgrade.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr
{
class KeyValueStore;
}

namespace game
{
class UpgradeShop
{
public:
    static constexpr int32_t kMostTiers = 5;

    // The last tier of `kind`, at most kMostTiers.
    static int32_t MaxTier(Upgrade kind);
    static std::string_view Key(Upgrade kind);
    // Upper-case caption: "FIRE RATE".
    static std::string_view Name(Upgrade kind);
    // The price of the tier after `owned`; empty once `owned` is the last tier.
    static std::optional<int32_t> Price(Upgrade kind, int32_t owned);
    static bool CanBuy(const UpgradeTiers& tiers, int32_t money, Upgrade kind);
    // The next tier with the lowest price (the first in kUpgrades on a tie), affordable
    // or not; empty when every upgrade is at its last tier.
    static std::optional<Upgrade> Cheapest(const UpgradeTiers& tiers);
    // The same among those `money` pays for.
    static std::optional<Upgrade> CheapestAffordable(const UpgradeTiers& tiers, int32_t money);
    // What `tier` of the upgrade does, in words: "time between volleys -16%", "bullet
    // damage +2" (tier 0: "time between volleys as it is"), and the change alone: "-16%".
    static std::string Effect(Upgrade kind, int32_t tier);
    static std::string Change(Upgrade kind, int32_t tier);
    static GunUpgrade GunValues(const UpgradeTiers& tiers);
    // The coins the tiers from `from` up to `to` cost (0 where `to` owns no more).
    static int32_t Spent(const UpgradeTiers& from, const UpgradeTiers& to);

    static UpgradeTiers Read(const zr::KeyValueStore& store);
    // Buys the next tier of `kind` with `money`: true when it was affordable and stored,
    // and then `money` and `tiers` hold the new values.
    static bool Buy(zr::KeyValueStore& store, int32_t& money, UpgradeTiers& tiers, Upgrade kind);
};
} // namespace game
