// ShopPanel: rows drawn from the shop's rules and the progress store's totals.
// Invariant: every row shows the tiers and money as they are after the last tap, and a
// row is shown in its buyable colours only when UpgradeShop::CanBuy says so.
#include "game/flow/ShopPanel.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSounds.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/UpgradeShop.h"

#include <string>

namespace game
{
namespace
{
constexpr glm::vec4 kBuyable{0.23f, 0.44f, 0.85f, 1.0f}; // the settings buttons' blue
constexpr glm::vec4 kGreyed{0.72f, 0.74f, 0.78f, 1.0f};
constexpr glm::vec4 kTextOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kTextGreyed{0.35f, 0.37f, 0.42f, 1.0f};
constexpr const char* kTierOf = " / ";

// What the tier owned does and what the next would: "time between volleys -16%, next -24%".
std::string EffectLine(Upgrade kind, int32_t owned)
{
    // At the last tier there is no next one to announce, so the line is the present effect alone.
    if (owned >= UpgradeShop::MaxTier(kind))
        return UpgradeShop::Effect(kind, owned);
    // Effect at tier 0 would only say the value is as it is, so the first tier is described
    // instead: "next: bullet damage +1".
    if (owned <= 0)
        return "next: " + UpgradeShop::Effect(kind, 1);
    // Effect names the value once and Change adds the bare figure; damage at tier 1 reads "bullet
    // damage +1, next +2".
    return UpgradeShop::Effect(kind, owned) + ", next " + UpgradeShop::Change(kind, owned + 1);
}
} // namespace

void ShopPanel::OpenShop()
{
    GameSounds::Play(Sound::UiTap);
    // Filled before the panel is shown, so it opens with the present tiers and money instead of
    // those from the last visit.
    ShowRows();
    _panel->SetActive(true);
}

void ShopPanel::CloseShop()
{
    GameSounds::Play(Sound::UiTap);
    _panel->SetActive(false);
}

void ShopPanel::Buy(Upgrade kind)
{
    // Sounds before any check, so a tap that buys nothing is still heard.
    GameSounds::Play(Sound::UiTap);
    if (!GlobalGameManager::Instance)
        return;
    GlobalGameManager& progress = *GlobalGameManager::Instance;
    if (!progress.BuyUpgrade(kind))
        return; // not affordable, at the last tier, or not stored: nothing changed
    zr::Log::Info("Shop: bought " + std::string(UpgradeShop::Name(kind)) + " tier " +
                  zr::NumberFormat::Integer(progress.Upgrades[kind]) + "; money " +
                  zr::NumberFormat::Integer(progress.Money));
    _moneyText->SetText(zr::NumberFormat::Integer(progress.Money));
    // Every row is redrawn, not just the bought one, since less money can grey the others: with 20
    // coins and no tiers, buying bullet speed for 8 leaves 12, and damage at 16 stops being
    // buyable.
    ShowRows();
}

void ShopPanel::ShowRows()
{
    const bool store = bool(GlobalGameManager::Instance);
    // Without a store the value-initialised tiers are all 0, so the rows can be drawn by the same
    // path.
    const UpgradeTiers tiers = store ? GlobalGameManager::Instance->Upgrades : UpgradeTiers{};
    const int32_t money = store ? GlobalGameManager::Instance->Money : 0;
    _coinsText->SetText("COINS " + zr::NumberFormat::Integer(money));
    for (Upgrade kind : kUpgrades)
        ShowRow(kind, tiers, money, store);
}

void ShopPanel::ShowRow(Upgrade kind, const UpgradeTiers& tiers, int32_t money, bool store)
{
    // The enum value is the row index, so the four lists must be laid out in the order of the
    // Upgrade values.
    const size_t i = size_t(kind);
    ZR_ASSERT(i < _rows.size() && i < _titles.size() && i < _effects.size() && i < _prices.size(),
              "the shop has a row for every upgrade: " + Path());
    const int32_t owned = tiers[kind];
    // Empty at the last tier; that gives "MAX" below and also makes CanBuy false, so a finished
    // row is greyed like an unaffordable one.
    const std::optional<int32_t> price = UpgradeShop::Price(kind, owned);
    const bool buyable = store && UpgradeShop::CanBuy(tiers, money, kind);
    _titles[i]->SetText(std::string(UpgradeShop::Name(kind)));
    _effects[i]->SetText("tier " + zr::NumberFormat::Integer(owned) + kTierOf +
                         zr::NumberFormat::Integer(UpgradeShop::MaxTier(kind)) + "\n" + EffectLine(kind, owned));
    _prices[i]->SetText(price ? zr::NumberFormat::Integer(*price) + " COINS" : "MAX");
    _rows[i]->SetColor(buyable ? kBuyable : kGreyed);
    for (zr::Text* text : {_titles[i].get(), _effects[i].get(), _prices[i].get()})
        text->SetColor(buyable ? kTextOn : kTextGreyed);
}

void ShopPanel::Describe(zr::ComponentType<ShopPanel>& type)
{
    type.Field("_panel", &ShopPanel::_panel);
    type.Field("_moneyText", &ShopPanel::_moneyText);
    type.Field("_coinsText", &ShopPanel::_coinsText);
    // ShowRow indexes these four lists by upgrade and asserts the same minimum; adding an upgrade
    // means adding an entry to each.
    type.Field("_rows", &ShopPanel::_rows).MinItems(kUpgradeCount);
    type.Field("_titles", &ShopPanel::_titles).MinItems(kUpgradeCount);
    type.Field("_effects", &ShopPanel::_effects).MinItems(kUpgradeCount);
    type.Field("_prices", &ShopPanel::_prices).MinItems(kUpgradeCount);
    type.Method<&ShopPanel::OpenShop>("OpenShop");
    type.Method<&ShopPanel::CloseShop>("CloseShop");
    // Buy needs a kind, so each upgrade is registered through a method without arguments that
    // supplies it.
    type.Method<&ShopPanel::BuyFireRate>("BuyFireRate");
    type.Method<&ShopPanel::BuyDamage>("BuyDamage");
    type.Method<&ShopPanel::BuyBulletSpeed>("BuyBulletSpeed");
}
} // namespace game
