// WinMoneyLabel: the win panel's money lines. The first shows this level's takings
// counting up into the total ("+12   TOTAL 128" rising to "+12   TOTAL 140" over
// `kCountTime`), the second what the total can now buy in the shop: the cheapest next
// tier it pays for, or else the cheapest next tier and how many coins it still needs.
// The takings are counted from the total when play begins, so coins spent in the shop on
// the start screen are not taken for a loss. The lines are written the first time the
// panel shows, so the money label of the screen, which the game's rules keep unrefreshed
// during a level, is left alone. Without a progress store both lines stay empty.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>

namespace zr
{
class Text;
}

namespace game
{
struct UpgradeTiers;

class WinMoneyLabel final : public zr::Component
{
    ZR_COMPONENT(WinMoneyLabel)
public:
    static constexpr float kCountTime = 1.0f; // seconds for the total to count up

    void Start() override;
    void Update() override;

    // "+7   TOTAL 127".
    static std::string MoneyLine(int32_t gained, int32_t total);
    // "NOW BUYS FIRE RATE TIER 2 (11 COINS)", "DAMAGE TIER 1 IN 4 MORE COINS", or
    // "EVERY UPGRADE BOUGHT".
    static std::string BuysLine(const UpgradeTiers& tiers, int32_t money);

    static void Describe(zr::ComponentType<WinMoneyLabel>& type);

private:
    void NotePlayStart();
    zr::Routine CountUp(int32_t gained, int32_t total);

    zr::Ref<zr::Text> _label;     // inside the win panel
    zr::Ref<zr::Text> _buysLabel; // below it
    int32_t moneyAtStart_ = 0;
    bool playing_ = false;
    bool written_ = false;
};
} // namespace game
