// Upgrade: the lasting upgrades money buys, and the tiers the player owns. Each acts
// only through the gun's values: `FireRate` shortens the time between volleys, `Damage`
// adds whole points to what each bullet carries, `BulletSpeed` makes the bullets fly
// faster. Tier 0 is the gun as the level data has it; the tiers only grow, up to
// UpgradeShop::MaxTier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game
{
enum class Upgrade : int32_t
{
    FireRate = 0,
    Damage = 1,
    BulletSpeed = 2
};

inline constexpr size_t kUpgradeCount = 3;
inline constexpr std::array<Upgrade, kUpgradeCount> kUpgrades{Upgrade::FireRate, Upgrade::Damage, Upgrade::BulletSpeed};

struct UpgradeTiers
{
    std::array<int32_t, kUpgradeCount> owned{}; // indexed by Upgrade

    int32_t operator[](Upgrade kind) const { return owned[size_t(kind)]; }
    int32_t& operator[](Upgrade kind) { return owned[size_t(kind)]; }
    bool operator==(const UpgradeTiers&) const = default;
};

// What the upgrades do to the gun's values; without upgrades the gun is exactly the level's.
struct GunUpgrade
{
    float fireRate = 1.0f;    // factor on the seconds between volleys
    float damage = 0.0f;      // whole points added to the gun's damage per bullet
    float bulletSpeed = 1.0f; // factor on each bullet's speed
};
} // namespace game
