// WinMoneyLabel. Invariant: the counted total starts at the total when play began and
// ends exactly on the total, whatever the frame time.
#include "game/flow/WinMoneyLabel.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/UpgradeShop.h"

#include <algorithm>
#include <cmath>

namespace game
{
void WinMoneyLabel::Start()
{
    // Takes a first total at once, in case play is already running when this component starts.
    NotePlayStart();
    _label->SetText("");
    _buysLabel->SetText("");
}

// Until play begins the total moves only by purchases; from then on only by pickups.
void WinMoneyLabel::NotePlayStart()
{
    // Until playing_ is set each call overwrites the start total, which then freezes. With 50
    // coins, a purchase for 9 moves the start to 41; picking up 4 later counts as a gain of 4, not
    // a loss of 5.
    if (playing_ || !GlobalGameManager::Instance)
        return;
    moneyAtStart_ = GlobalGameManager::Instance->Money;
    playing_ = GameController::Instance && GameController::Instance->IsGame;
}

void WinMoneyLabel::Update()
{
    // Must come before the visibility test, or the start total would not be followed while the
    // label is hidden.
    NotePlayStart();
    if (written_ || !_label->GetGameObject().ActiveInHierarchy())
        return;
    // Set ahead of the store check, so the result is handled once and the labels stay empty when
    // there is no store.
    written_ = true;
    if (!GlobalGameManager::Instance)
        return;
    const GlobalGameManager& progress = *GlobalGameManager::Instance;
    _buysLabel->SetText(BuysLine(progress.Upgrades, progress.Money));
    StartRoutine(CountUp(progress.Money - moneyAtStart_, progress.Money));
}

zr::Routine WinMoneyLabel::CountUp(int32_t gained, int32_t total)
{
    // The first pass has time 0 and shows the starting total. With 10 gained and a total of 50,
    // halfway through counted is 5 and the label shows 45.
    for (float time = 0.0f; time < kCountTime; time += zr::Time::DeltaTime())
    {
        const int32_t counted = int32_t(std::floor(float(gained) * time / kCountTime));
        _label->SetText(MoneyLine(gained, total - gained + counted));
        co_await zr::NextFrame{};
    }
    // The loop can step past kCountTime without showing the full gain, so the exact total is
    // written here.
    _label->SetText(MoneyLine(gained, total));
}

std::string WinMoneyLabel::MoneyLine(int32_t gained, int32_t total)
{
    return "+" + zr::NumberFormat::Integer(gained) + "   TOTAL " + zr::NumberFormat::Integer(total);
}

std::string WinMoneyLabel::BuysLine(const UpgradeTiers& tiers, int32_t money)
{
    const std::optional<Upgrade> next = UpgradeShop::Cheapest(tiers);
    if (!next)
        return "EVERY UPGRADE BOUGHT";
    // This is either empty or the same upgrade as next, so kind is the cheapest one in both cases
    // and only the wording differs.
    const std::optional<Upgrade> affordable = UpgradeShop::CheapestAffordable(tiers, money);
    const Upgrade kind = affordable.value_or(*next);
    // Cheapest returns only upgrades that have a next price, so the dereference holds.
    const int32_t price = *UpgradeShop::Price(kind, tiers[kind]);
    const std::string tier =
        std::string(UpgradeShop::Name(kind)) + " TIER " + zr::NumberFormat::Integer(tiers[kind] + 1);
    if (affordable)
        return "NOW BUYS " + tier + " (" + zr::NumberFormat::Integer(price) + " COINS)";
    // Above 0 here because the price was not covered: with no tiers and 5 coins it reads "BULLET
    // SPEED TIER 1 IN 3 MORE COINS".
    return tier + " IN " + zr::NumberFormat::Integer(price - money) + " MORE COINS";
}

void WinMoneyLabel::Describe(zr::ComponentType<WinMoneyLabel>& type)
{
    type.Field("_label", &WinMoneyLabel::_label);
    type.Field("_buysLabel", &WinMoneyLabel::_buysLabel);
}
} // namespace game
