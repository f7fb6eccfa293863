/*
 * Start notes the money total and blanks the label; Update then waits for the label to become
 * active and writes once.
 */
#include "game/flow/WinMoneyLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalGameManager.h"

namespace game
{
void WinMoneyLabel::Start()
{
    if (GlobalGameManager::Instance)
        moneyAtStart_ = GlobalGameManager::Instance->Money;
    _label->SetText("");
}

void WinMoneyLabel::Update()
{
    if (written_ || !_label->GetGameObject().ActiveInHierarchy())
        return;
    // Set before the store is checked, so a missing store ends the polling too.
    written_ = true;
    if (!GlobalGameManager::Instance)
        return;
    const int32_t total = GlobalGameManager::Instance->Money;
    // Started at 128, now 140: "+12   TOTAL 140".
    _label->SetText("+" + zr::NumberFormat::Integer(total - moneyAtStart_) + "   TOTAL " +
                    zr::NumberFormat::Integer(total));
}

void WinMoneyLabel::Describe(zr::ComponentType<WinMoneyLabel>& type) { type.Field("_label", &WinMoneyLabel::_label); }
} // namespace game
