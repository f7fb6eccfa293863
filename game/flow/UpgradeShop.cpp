// UpgradeShop: prices, effects and the one-transaction purchase.
// Invariants: prices rise with the tier; tier 0 leaves the gun's values exactly as they
// are (factors of 1, no damage added); Buy writes
// "Money" and the tier key together or not at all and never lets money go below 0.
#include "game/flow/UpgradeShop.h"

#include "engine/core/Assert.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

#include <algorithm>

namespace game
{
namespace
{
constexpr const char* kMoneyKey = "Money";
constexpr int32_t kPercent = 100;

struct UpgradeRule
{
    std::string_view key;
    std::string_view name;
    int32_t tiers;                                       // 1 … kMostTiers
    std::array<int32_t, UpgradeShop::kMostTiers> prices; // coins for tier 1 … `tiers`
    int32_t stepPerTier;                                 // effect of one tier, in `unit`
    std::string_view unit;                               // "%" of the gun's value, or "" for points
    std::string_view effect;                             // what the step changes
    std::string_view sign;
};

// Prices: a player who wins every level picks up about 4 coins a level (52 over the
// twelve first levels in the bot's reports, more early on), so the cheapest next tier
// costs two to three levels' coins. Damage grows by whole points, so that bullets keep
// whole damage values; a point is a big step (the guns carry 1), so it has fewer, dearer
// tiers.
constexpr std::array<UpgradeRule, kUpgradeCount> kRules{{
    {"UpgradeFireRate", "FIRE RATE", 5, {9, 11, 13, 15, 17}, 8, "%", "time between volleys", "-"},
    {"UpgradeDamage", "DAMAGE", 3, {16, 24, 32, 0, 0}, 1, "", "bullet damage", "+"},
    {"UpgradeBulletSpeed", "BULLET SPEED", 5, {8, 10, 12, 14, 16}, 15, "%", "bullet speed", "+"},
}};

const UpgradeRule& RuleOf(Upgrade kind)
{
    ZR_ASSERT(size_t(kind) < kRules.size(), "an upgrade kind has a rule");
    return kRules[size_t(kind)];
}

// The share of the gun's value that `tier` adds (a percentage rule).
float Share(Upgrade kind, int32_t tier) { return float(RuleOf(kind).stepPerTier * tier) / float(kPercent); }
} // namespace

std::string_view UpgradeShop::Key(Upgrade kind) { return RuleOf(kind).key; }

std::string_view UpgradeShop::Name(Upgrade kind) { return RuleOf(kind).name; }

int32_t UpgradeShop::MaxTier(Upgrade kind) { return RuleOf(kind).tiers; }

std::optional<int32_t> UpgradeShop::Price(Upgrade kind, int32_t owned)
{
    if (owned < 0 || owned >= MaxTier(kind))
        return std::nullopt;
    return RuleOf(kind).prices[size_t(owned)];
}

bool UpgradeShop::CanBuy(const UpgradeTiers& tiers, int32_t money, Upgrade kind)
{
    std::optional<int32_t> price = Price(kind, tiers[kind]);
    return price && *price <= money;
}

std::optional<Upgrade> UpgradeShop::Cheapest(const UpgradeTiers& tiers)
{
    std::optional<Upgrade> cheapest;
    for (Upgrade kind : kUpgrades)
    {
        std::optional<int32_t> price = Price(kind, tiers[kind]);
        if (price && (!cheapest || *price < *Price(*cheapest, tiers[*cheapest])))
            cheapest = kind;
    }
    return cheapest;
}

std::optional<Upgrade> UpgradeShop::CheapestAffordable(const UpgradeTiers& tiers, int32_t money)
{
    std::optional<Upgrade> cheapest = Cheapest(tiers);
    return cheapest && CanBuy(tiers, money, *cheapest) ? cheapest : std::nullopt;
}

std::string UpgradeShop::Effect(Upgrade kind, int32_t tier)
{
    const UpgradeRule& rule = RuleOf(kind);
    return std::string(rule.effect) + (tier <= 0 ? std::string(" as it is") : " " + Change(kind, tier));
}

std::string UpgradeShop::Change(Upgrade kind, int32_t tier)
{
    const UpgradeRule& rule = RuleOf(kind);
    return std::string(rule.sign) + zr::NumberFormat::Integer(rule.stepPerTier * std::clamp(tier, 0, rule.tiers)) +
           std::string(rule.unit);
}

GunUpgrade UpgradeShop::GunValues(const UpgradeTiers& tiers)
{
    GunUpgrade gun;
    gun.fireRate = 1.0f - Share(Upgrade::FireRate, tiers[Upgrade::FireRate]);
    gun.damage = float(RuleOf(Upgrade::Damage).stepPerTier * tiers[Upgrade::Damage]);
    gun.bulletSpeed = 1.0f + Share(Upgrade::BulletSpeed, tiers[Upgrade::BulletSpeed]);
    return gun;
}

int32_t UpgradeShop::Spent(const UpgradeTiers& from, const UpgradeTiers& to)
{
    int32_t spent = 0;
    for (Upgrade kind : kUpgrades)
        for (int32_t owned = std::max(from[kind], 0); owned < std::min(to[kind], MaxTier(kind)); ++owned)
            spent += *Price(kind, owned);
    return spent;
}

UpgradeTiers UpgradeShop::Read(const zr::KeyValueStore& store)
{
    UpgradeTiers tiers;
    for (Upgrade kind : kUpgrades)
    {
        int32_t stored = store.Get(Key(kind));
        tiers[kind] = std::clamp(stored, 0, MaxTier(kind));
        if (tiers[kind] != stored)
            zr::Log::Warning("UpgradeShop: stored \"" + std::string(Key(kind)) + "\" " +
                             zr::NumberFormat::Integer(stored) + " is no tier (0 to " +
                             zr::NumberFormat::Integer(MaxTier(kind)) + "); playing tier " +
                             zr::NumberFormat::Integer(tiers[kind]));
    }
    return tiers;
}

bool UpgradeShop::Buy(zr::KeyValueStore& store, int32_t& money, UpgradeTiers& tiers, Upgrade kind)
{
    if (!CanBuy(tiers, money, kind))
        return false;
    const int32_t left = money - *Price(kind, tiers[kind]);
    const int32_t tier = tiers[kind] + 1;
    // One whole: the money is never spent on disk without the tier, nor the reverse.
    if (!store.SetAll({{kMoneyKey, left}, {Key(kind), tier}}))
        return false;
    money = left;
    tiers[kind] = tier;
    return true;
}
} // namespace game
