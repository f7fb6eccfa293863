// ShopPanel: the start screen's shop. A button beside the settings button opens it; one
// row per upgrade (in kUpgrades order) shows the upgrade's name, the tier owned, what it
// does and what the next tier would, and the next tier's price, greyed when the
// money total does not pay for it (or "MAX" at the last tier). Tapping a row buys its
// next tier through the progress store (GlobalGameManager::BuyUpgrade); the screen's money
// label then shows the new total at once: the purchase comes before the level plays, so
// the label's rule of showing the total of the level's start is kept. Without a progress
// store (a level opened on its own) the rows show tier 0, greyed, and buy nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/flow/Upgrade.h"

#include <vector>

namespace zr
{
class Image;
class Text;
} // namespace zr

namespace game
{
class ShopPanel final : public zr::Component
{
    ZR_COMPONENT(ShopPanel)
public:
    void OpenShop();
    void CloseShop();
    void BuyFireRate() { Buy(Upgrade::FireRate); }
    void BuyDamage() { Buy(Upgrade::Damage); }
    void BuyBulletSpeed() { Buy(Upgrade::BulletSpeed); }

    static void Describe(zr::ComponentType<ShopPanel>& type);

private:
    void Buy(Upgrade kind);
    void ShowRows();
    void ShowRow(Upgrade kind, const UpgradeTiers& tiers, int32_t money, bool store);

    zr::Ref<zr::GameObject> _panel;
    zr::Ref<zr::Text> _moneyText; // the screen's money label
    zr::Ref<zr::Text> _coinsText; // the total, on the shop's card
    // One entry per upgrade, in kUpgrades order.
    std::vector<zr::Ref<zr::Image>> _rows;
    std::vector<zr::Ref<zr::Text>> _titles;
    std::vector<zr::Ref<zr::Text>> _effects;
    std::vector<zr::Ref<zr::Text>> _prices;
};
} // namespace game
