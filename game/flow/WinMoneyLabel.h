// WinMoneyLabel: the win panel's money line, this level's takings beside the total
// ("+12   TOTAL 140"). It notes the total when the level starts and writes the line the
// first time the panel shows, so the money label of the screen, which the game's rules
// keep unrefreshed during a level, is left alone. Without a progress store the line
// stays empty.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace zr
{
class Text;
}

namespace game
{
class WinMoneyLabel final : public zr::Component
{
    ZR_COMPONENT(WinMoneyLabel)
public:
    void Start() override;
    void Update() override;

    static void Describe(zr::ComponentType<WinMoneyLabel>& type);

private:
    zr::Ref<zr::Text> _label; // inside the win panel
    int32_t moneyAtStart_ = 0;
    bool written_ = false;
};
} // namespace game
