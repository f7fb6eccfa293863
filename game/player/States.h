// States: the player rig's state. In the active set (Walk, Jump, SlidingTackle,
// FinishZipLine) the rig turns toward its aim and may fire; Parkour and Idle do neither.
#pragma once

#include "engine/core/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace game
{
enum class States : int32_t
{
    Walk = 0,
    Jump = 1,
    Parkour = 2,
    Idle = 3,
    SlidingTackle = 4,
    FinishZipLine = 5
};
} // namespace game

template <>
struct zr::EnumNames<game::States>
{
    static constexpr std::array<std::string_view, 6> names{"Walk", "Jump",          "Parkour",
                                                           "Idle", "SlidingTackle", "FinishZipLine"};
};

namespace game
{
constexpr bool IsActiveState(States state)
{
    return state == States::Walk || state == States::Jump || state == States::SlidingTackle ||
           state == States::FinishZipLine;
}
} // namespace game
