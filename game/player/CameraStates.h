// CameraStates: the camera views of a level. Each name is also the name of a state of the
// camera-switching animation controller, so a view is selected by playing its name.
#pragma once

#include "engine/core/Assert.h"
#include "engine/core/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace game
{
enum class CameraStates : int32_t
{
    GameCamera = 0,
    FinishCamera = 1,
    GameOverCamera = 2,
    BallCamera = 3
};
} // namespace game

template <>
struct zr::EnumNames<game::CameraStates>
{
    static constexpr std::array<std::string_view, 4> names{"GameCamera", "FinishCamera", "GameOverCamera",
                                                           "BallCamera"};
};

namespace game
{
// The enumeration name, which is also the animation state that shows the view.
inline std::string_view CameraStatesName(CameraStates state)
{
    const auto& names = zr::EnumNames<CameraStates>::names;
    ZR_ASSERT(size_t(state) < names.size(), "CameraStates value outside the enumeration");
    return names[size_t(state)];
}
} // namespace game
