// WeaponState: the gun kinds. The value indexes the rig's gun models and a weapon box's
// models; the name followed by "Shot" names the rig's shot animation state.
#pragma once

#include "engine/core/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game
{
enum class WeaponState : int32_t
{
    Pistol = 0,
    Shotgun = 1,
    UZI = 2,
    Auto = 3
};
} // namespace game

template <>
struct zr::EnumNames<game::WeaponState>
{
    static constexpr std::array<std::string_view, 4> names{"Pistol", "Shotgun", "UZI", "Auto"};
};

namespace game
{
inline std::string_view WeaponStateName(WeaponState state) { return zr::EnumNames<WeaponState>::names[size_t(state)]; }
} // namespace game
